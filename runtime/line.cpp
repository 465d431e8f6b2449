#include "line.h"

#include "form.h"
#include "twips.h"

#include <QPainter>

namespace runtime {

Line::Line(Form *form)
    : DrawnControl(form)
{
}

void Line::setEnds(float x1, float y1, float x2, float y2)
{
    m_from = QPointF(toPixels(x1), toPixels(y1));
    m_to = QPointF(toPixels(x2), toPixels(y2));
}

QRect Line::area() const
{
    return QRectF(m_from, m_to).normalized().toAlignedRect().adjusted(0, 0, 1, 1);
}

void Line::paint(QPainter &painter) const
{
    painter.setPen(QPen(toQColor(m_borderColor, form()->palette()), 0));
    painter.drawLine(m_from, m_to);
}

} // namespace runtime
