/*
 * Keeps a line's two ends in pixels, converted from the twips given to setEnds. deviceArea and
 * paint both take the device pixel of each end as the top-left pixel of a square the size of the
 * grid's line width. So the rectangle that deviceArea reports covers what paint draws.
 */
#include "line.h"

#include "form.h"
#include "twips.h"

#include <QPainter>

#include <algorithm>

namespace runtime {

Line::Line(Form *form)
    : DrawnControl(form)
{
}

void Line::setEnds(float x1, float y1, float x2, float y2)
{
    change(m_ends, QLineF(toPixels(x1), toPixels(y1), toPixels(x2), toPixels(y2)));
}

void Line::setBorderColor(Color color)
{
    change(m_borderColor, color);
}

QRect Line::deviceArea(const DeviceGrid &grid) const
{
    // Each end is a whole pixel of the line's width, down and to the right of its point.
    const QPoint from = grid.toDevice(m_ends.p1());
    const QPoint to = grid.toDevice(m_ends.p2());
    // A QRect built from two points includes both of them, so this adds lineWidth - 1. With ends
    // at device (10, 5) and (10, 20) and a width of 2, the area runs over x 10..11 and y 5..21.
    const QPoint width(grid.lineWidth() - 1, grid.lineWidth() - 1);
    return QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                 QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())) + width);
}

void Line::paint(QPainter &painter, const DeviceGrid &grid) const
{
    const QColor color = toQColor(m_borderColor, form()->palette());
    // A level or upright line fills exactly the rectangle that deviceArea reports.
    if (m_ends.dx() == 0 || m_ends.dy() == 0) {
        painter.fillRect(deviceArea(grid), color);
        return;
    }
    // The pen is centred on its path, so each end moves by half a width. With width 1, the point
    // (3, 4) becomes (3.5, 4.5), the centre of pixel (3, 4).
    const double half = grid.lineWidth() / 2.0;
    painter.setPen(QPen(color, grid.lineWidth(), Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(QPointF(grid.toDevice(m_ends.p1())) + QPointF(half, half),
                     QPointF(grid.toDevice(m_ends.p2())) + QPointF(half, half));
}

} // namespace runtime
