/*
 * Decodes the top-left part of an image file, clipped to a shown size. The work runs on a worker
 * thread through prefetch, or inline through pixmap. Both work through the shared Data, which
 * caches one pixmap and the size it was decoded for.
 */
#include "picture.h"

#include <QImageReader>

namespace runtime {

namespace {

QImage decode(const QString &path, QSize shown)
{
    QImageReader reader(path);
    const QRect wanted(QPoint(0, 0), shown);
    if (reader.size().isValid())
        reader.setClipRect(wanted.intersected(QRect(QPoint(0, 0), reader.size())));
    return reader.read();
}

} // namespace

Picture Picture::fromFile(const QString &path)
{
    Picture picture;
    picture.m_data = std::make_shared<Data>();
    picture.m_data->path = path;
    return picture;
}

void Picture::prefetch(QSize shown) const
{
    // Does nothing for a null picture, an empty size, a size already decoded, or a decode still
    // running.
    if (!m_data || shown.isEmpty() || m_data->decodedFor == shown || m_data->decoding.valid())
        return;
    m_data->decodingFor = shown;
    m_data->decoding = std::async(std::launch::async, decode, m_data->path, shown);
}

const QPixmap &Picture::pixmap(QSize shown) const
{
    static const QPixmap none;
    if (!m_data)
        return none;
    Data &data = *m_data;
    if (data.decodedFor != shown) {
        QImage image;
        if (data.decoding.valid()) {
            // get() waits for the thread and leaves the future invalid, so a later prefetch can
            // start again.
            image = data.decoding.get();
            if (data.decodingFor != shown)
                image = decode(data.path, shown);
        } else {
            image = decode(data.path, shown);
        }
        // This is set even when decoding failed, so a null result is kept rather than retried for
        // the same size.
        data.decodedFor = shown;
        data.pixmap = QPixmap::fromImage(std::move(image));
    }
    return data.pixmap;
}

} // namespace runtime
