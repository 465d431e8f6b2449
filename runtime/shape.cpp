#include "shape.h"

#include "form.h"

#include <QPainter>

#include <algorithm>

namespace runtime {

Shape::Shape(Form *form)
    : DrawnControl(form)
{
}

void Shape::setLeft(float left)
{
    Box moved = m_box;
    moved.left = left;
    moveTo(moved);
}

void Shape::setTop(float top)
{
    Box moved = m_box;
    moved.top = top;
    moveTo(moved);
}

void Shape::setBox(const Box &box)
{
    moveTo(box);
}

void Shape::moveTo(const Box &box)
{
    if (box.left == m_box.left && box.top == m_box.top && box.width == m_box.width
        && box.height == m_box.height)
        return;
    const QRect before = area();
    m_box = box;
    if (visible()) {
        repaint(before);
        repaint(area());
    }
}

void Shape::setFillColor(Color color)
{
    m_fillColor = color;
    repaint(area());
}

void Shape::setBorderColor(Color color)
{
    m_borderColor = color;
    repaint(area());
}

void Shape::setFilled(bool filled)
{
    m_filled = filled;
    repaint(area());
}

QRect Shape::area() const
{
    // One pixel round the box for the border's smoothing; only the part on
    // the client area matters, wherever the ball has flown.
    const QRectF client(QPointF(0, 0), form()->clientPixelSize());
    return m_box.inPixels().adjusted(-1, -1, 1, 1).intersected(client).toAlignedRect();
}

void Shape::paint(QPainter &painter) const
{
    const QRectF box = m_box.inPixels();
    const double side = std::min(box.width(), box.height());
    const QRectF circle(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    const QPalette &palette = form()->palette();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(m_borderColor, palette), 1));
    painter.setBrush(m_filled ? QBrush(toQColor(m_fillColor, palette)) : QBrush());
    // Inset by half the pen so that the border stays inside the box.
    painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

} // namespace runtime
