#include "image.h"

#include "form.h"

#include <QPainter>

namespace runtime {

Image::Image(Form *form)
    : DrawnControl(form)
{
}

void Image::setPicture(const Picture &picture)
{
    m_picture = picture;
    if (visible())
        repaint(area());
}

QRect Image::area() const
{
    return m_box.inPixels().toAlignedRect();
}

void Image::paint(QPainter &painter) const
{
    const QRectF box = m_box.inPixels();
    const QPixmap &pixmap = m_picture.pixmap(form()->clientPixelSize().toSize());
    if (!pixmap.isNull())
        painter.drawPixmap(box, pixmap, pixmap.rect());
    if (m_bordered) {
        painter.setPen(QPen(Qt::black, 0));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
}

} // namespace runtime
