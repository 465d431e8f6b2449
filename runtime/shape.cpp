/*
 * Draws a circle centred in a box kept in twips. circle() gives the largest square in that box, in
 * pixels. deviceArea clips the square's device pixels to the form's client area. paint keeps a
 * pixmap of the circle, draws it again only when its Look changes, and copies it to the device
 * point of the circle's top left.
 */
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
    change(m_box, moved);
}

void Shape::setTop(float top)
{
    Box moved = m_box;
    moved.top = top;
    change(m_box, moved);
}

void Shape::setBox(const Box &box)
{
    change(m_box, box);
}

void Shape::setFillColor(Color color)
{
    change(m_fillColor, color);
}

void Shape::setBorderColor(Color color)
{
    change(m_borderColor, color);
}

void Shape::setFilled(bool filled)
{
    change(m_filled, filled);
}

QRectF Shape::circle() const
{
    const QRectF box = m_box.inPixels();
    // A 975x855 twip box is 65x57 pixels, so the side is 57 and the circle stands 4 pixels in from
    // the box's left edge, at its top.
    const double side = std::min(box.width(), box.height());
    return QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
}

QRect Shape::deviceArea(const DeviceGrid &grid) const
{
    // Only the part on the client area matters, wherever the ball has flown.
    const QRectF client(QPointF(0, 0), form()->clientPixelSize());
    // A circle wholly off the client area gives an empty rectangle.
    if (!circle().intersects(client))
        return {};
    // This uses circleSize, the size of the pixmap that paint copies, so the area matches what is
    // drawn.
    const QRect drawn(grid.toDevice(circle().topLeft()), circleSize(grid));
    return drawn & grid.toDevice(client);
}

QSize Shape::circleSize(const DeviceGrid &grid) const
{
    // A 57-pixel side at ratio 1.5 gives 85.5, which rounds to 86. An empty box still gets a 1x1
    // pixmap.
    return (circle().size() * grid.ratio()).toSize().expandedTo(QSize(1, 1));
}

QPixmap Shape::drawCircle(const DeviceGrid &grid) const
{
    QPixmap pixmap(circleSize(grid));
    pixmap.fill(Qt::transparent);

    const QPalette &palette = form()->palette();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaling lets the drawing use pixel units while filling every device pixel of the pixmap.
    painter.scale(grid.ratio(), grid.ratio());
    painter.setPen(QPen(toQColor(m_borderColor, palette), 1));
    painter.setBrush(m_filled ? QBrush(toQColor(m_fillColor, palette)) : QBrush());
    // Inset by half the pen so that the border stays inside.
    painter.drawEllipse(QRectF(QPointF(0, 0), circle().size()).adjusted(0.5, 0.5, -0.5, -0.5));
    return pixmap;
}

void Shape::paint(QPainter &painter, const DeviceGrid &grid) const
{
    const Look look { circle().size(), grid.ratio(), m_fillColor, m_borderColor, m_filled };
    // Any change to size, ratio, fill, border or filled state draws the pixmap again.
    if (look != m_circleLook) {
        m_circle = drawCircle(grid);
        m_circleLook = look;
    }
    // Drawn once for each look, then copied to whole device pixels wherever
    // the ball goes.
    painter.drawPixmap(grid.toDevice(circle().topLeft()), m_circle);
}

} // namespace runtime
