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
    repaint();
    m_from = QPointF(toPixels(x1), toPixels(y1));
    m_to = QPointF(toPixels(x2), toPixels(y2));
    repaint();
}

void Line::setBorderColor(Color color)
{
    m_borderColor = color;
    repaint();
}

QRect Line::deviceArea(const DeviceGrid &grid) const
{
    // Each end is a whole pixel of the line's width, down and to the right of its point.
    const QPoint from = grid.toDevice(m_from);
    const QPoint to = grid.toDevice(m_to);
    const QPoint width(grid.lineWidth() - 1, grid.lineWidth() - 1);
    return QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                 QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())) + width);
}

void Line::paint(QPainter &painter, const DeviceGrid &grid) const
{
    const QColor color = toQColor(m_borderColor, form()->palette());
    if (m_from.x() == m_to.x() || m_from.y() == m_to.y()) {
        painter.fillRect(deviceArea(grid), color);
        return;
    }
    const double half = grid.lineWidth() / 2.0;
    painter.setPen(QPen(color, grid.lineWidth(), Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(QPointF(grid.toDevice(m_from)) + QPointF(half, half),
                     QPointF(grid.toDevice(m_to)) + QPointF(half, half));
}

} // namespace runtime
