/*
 * An Image repaints through change() whenever its picture, box or border changes, and paints the
 * picture's top-left part clipped to its box, snapped to device pixels.
 */
#include "image.h"

#include "form.h"

#include <QPainter>
#include <qdrawutil.h>

namespace runtime {

Image::Image(Form *form)
    : DrawnControl(form)
{
}

void Image::setPicture(const Picture &picture)
{
    change(m_picture, picture);
}

void Image::setBox(const Box &box)
{
    change(m_box, box);
}

void Image::setBordered(bool bordered)
{
    change(m_bordered, bordered);
}

QRect Image::deviceArea(const DeviceGrid &grid) const
{
    return grid.toDevice(m_box.inPixels());
}

void Image::paint(QPainter &painter, const DeviceGrid &grid) const
{
    // The part of the picture decoded for the client area, which the form's
    // own picture may share.
    const QPixmap &pixmap = m_picture.pixmap(form()->clientPixelSize().toSize());
    const QRectF box = m_box.inPixels();
    // The part reaches neither past the box nor past the pixmap: a 100 × 50 box on a 60 × 80
    // pixmap draws 60 × 50.
    const QRectF part = QRectF(QPointF(0, 0), box.size()) & QRectF(pixmap.rect());
    if (!part.isEmpty())
        painter.drawPixmap(QRectF(grid.toDevice(part.translated(box.topLeft()))), pixmap, part);
    if (m_bordered)
        qDrawPlainRect(&painter, deviceArea(grid), Qt::black, grid.lineWidth());
}

} // namespace runtime
