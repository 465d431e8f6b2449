#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <future>
#include <memory>

namespace runtime {

// A picture carried in the program. Copies share one picture. It is decoded
// once, and only as much of it as the window can show: in the background from
// the moment a window is given it, or else the first time it is drawn.
class Picture
{
public:
    Picture() = default;
    static Picture fromFile(const QString &path);

    // Starts decoding the top-left part, at most `shown` in size, on
    // another thread, while the window is still being made.
    void prefetch(QSize shown) const;

    // The top-left part of the picture, at most `shown` in size. A picture
    // that cannot be decoded gives a null pixmap.
    const QPixmap &pixmap(QSize shown) const;

    friend bool operator==(const Picture &a, const Picture &b) { return a.m_data == b.m_data; }

private:
    struct Data
    {
        QString path;
        QSize decodedFor;
        QPixmap pixmap;
        QSize decodingFor;
        std::future<QImage> decoding;
    };

    std::shared_ptr<Data> m_data;
};

} // namespace runtime
