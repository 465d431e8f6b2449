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
    const QRect area = deviceArea(grid);
    const QPixmap &pixmap = m_picture.pixmap(form()->clientPixelSize().toSize());
    if (!pixmap.isNull())
        painter.drawPixmap(area, pixmap, pixmap.rect());
    if (m_bordered)
        qDrawPlainRect(&painter, area, Qt::black, grid.lineWidth());
}

} // namespace runtime
