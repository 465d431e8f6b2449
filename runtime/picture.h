#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

#include <memory>

namespace runtime {

// A picture carried in the program. Copies share one picture. It is decoded
// the first time it is drawn, and only as much of it as the window can show.
class Picture
{
public:
    Picture() = default;
    static Picture fromFile(const QString &path);

    bool isNull() const { return !m_data; }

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
    };

    std::shared_ptr<Data> m_data;
};

} // namespace runtime
