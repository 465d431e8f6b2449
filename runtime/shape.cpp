#include "shape.h"

#include "form.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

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
    if (box == m_box)
        return;
    if (box.width != m_box.width || box.height != m_box.height)
        m_circle = QPixmap();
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
    restyle();
}

void Shape::setBorderColor(Color color)
{
    m_borderColor = color;
    restyle();
}

void Shape::setFilled(bool filled)
{
    m_filled = filled;
    restyle();
}

void Shape::restyle()
{
    m_circle = QPixmap();
    repaint(area());
}

QRectF Shape::circle() const
{
    const QRectF box = m_box.inPixels();
    const double side = std::min(box.width(), box.height());
    return QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
}

QRect Shape::area() const
{
    // The whole pixels that the circle touches hold it wherever it is
    // rounded to; only the part on the client area matters, wherever the
    // ball has flown.
    const QRectF client(QPointF(0, 0), form()->clientPixelSize());
    return circle().intersected(client).toAlignedRect();
}

QPixmap Shape::drawCircle(qreal devicePixelRatio) const
{
    const QSizeF size = circle().size();
    QPixmap pixmap((size * devicePixelRatio).toSize().expandedTo(QSize(1, 1)));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);

    const QPalette &palette = form()->palette();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(m_borderColor, palette), 1));
    painter.setBrush(m_filled ? QBrush(toQColor(m_fillColor, palette)) : QBrush());
    // Inset by half the pen so that the border stays inside.
    painter.drawEllipse(QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5));
    return pixmap;
}

void Shape::paint(QPainter &painter) const
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    if (m_circle.isNull() || m_circle.devicePixelRatio() != ratio)
        m_circle = drawCircle(ratio);
    // To the nearest whole pixel of the screen, so that one drawing serves.
    const QPointF topLeft = circle().topLeft() * ratio;
    painter.drawPixmap(QPointF(std::round(topLeft.x()), std::round(topLeft.y())) / ratio, m_circle);
}

} // namespace runtime
