#include "picture.h"

#include <QImageReader>

namespace runtime {

Picture Picture::fromFile(const QString &path)
{
    Picture picture;
    picture.m_data = std::make_shared<Data>();
    picture.m_data->path = path;
    return picture;
}

const QPixmap &Picture::pixmap(QSize shown) const
{
    static const QPixmap none;
    if (!m_data)
        return none;
    Data &data = *m_data;
    if (data.decodedFor != shown) {
        data.decodedFor = shown;
        QImageReader reader(data.path);
        const QRect wanted(QPoint(0, 0), shown);
        if (reader.size().isValid())
            reader.setClipRect(wanted.intersected(QRect(QPoint(0, 0), reader.size())));
        data.pixmap = QPixmap::fromImage(reader.read());
    }
    return data.pixmap;
}

} // namespace runtime
