#include "clientarea.h"

#include "control.h"
#include "keys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace runtime {

namespace {

int shiftState(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? ShiftState::Shift : 0)
        | (modifiers & Qt::ControlModifier ? ShiftState::Control : 0)
        | (modifiers & Qt::AltModifier ? ShiftState::Alt : 0);
}

int mouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return 0;
    }
}

// Turns the painter's units into whole device pixels of the client area.
// Within the window the client area may start part of the way into a device
// pixel; its grid starts at the nearest whole one.
void paintInDevicePixels(QPainter &painter)
{
    const QTransform toDevice = painter.deviceTransform();
    const QTransform origin = QTransform::fromTranslate(std::round(toDevice.dx()), std::round(toDevice.dy()));
    painter.setWorldTransform(origin * toDevice.inverted());
}

} // namespace

ClientArea::ClientArea(QWidget *parent)
    : QWidget(parent)
{
    // Every pixel is painted each time: the picture, or the back colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void ClientArea::setSize(QSizeF pixels)
{
    m_pixels = pixels;
    setFixedSize(pixels.toSize());
}

void ClientArea::setPicture(const Picture &picture)
{
    m_picture = picture;
    m_picture.prefetch(m_pixels.toSize());
    update();
}

void ClientArea::setBackColor(Color color)
{
    m_backColor = color;
    // It shows wherever the picture does not reach, which only the decoded
    // picture tells.
    update();
}

void ClientArea::invalidate(const DrawnControl &control)
{
    // Damage that touches the damage already waiting for the next frame
    // joins it in one rectangle, which paints faster than a region.
    const DeviceGrid grid = this->grid();
    QRect damage = grid.toForm(control.deviceArea(grid));
    if (damage.isEmpty())
        return;
    if (damage.intersects(m_damage))
        damage |= m_damage;
    m_damage = damage;
    update(damage);
}

const QPixmap &ClientArea::background(const DeviceGrid &grid)
{
    const QPixmap &picture = m_picture.pixmap(m_pixels.toSize());
    if (grid.ratio() == 1.0 || picture.isNull())
        return picture;
    if (m_scaledPicture != m_picture || m_scaledRatio != grid.ratio()) {
        m_scaledPicture = m_picture;
        m_scaledRatio = grid.ratio();
        m_scaled = picture.scaled(grid.toDevice(QRectF(picture.rect())).size(), Qt::IgnoreAspectRatio,
                                  Qt::SmoothTransformation);
    }
    return m_scaled;
}

void ClientArea::paintEvent(QPaintEvent *event)
{
    m_damage = QRect();
    const DeviceGrid grid = this->grid();
    QRegion dirty;
    for (const QRect &rect : event->region())
        dirty += grid.coverOf(rect);
    const QRect dirtyBounds = dirty.boundingRect();

    QPainter painter(this);
    paintInDevicePixels(painter);

    const QPixmap &picture = background(grid);
    const QRect pictureArea = picture.rect();
    if (!pictureArea.contains(dirtyBounds)) {
        for (const QRect &rect : dirty - QRegion(pictureArea))
            painter.fillRect(rect, toQColor(m_backColor, palette()));
    }
    if (!picture.isNull()) {
        // One copy of the bounding rectangle: the paint event clips it to the region.
        const QRect rect = dirtyBounds & pictureArea;
        painter.drawPixmap(rect.topLeft(), picture, rect);
    }

    // The first control in stored order stands in front, so draw from the last.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        const DrawnControl *control = *it;
        if (control->visible() && dirty.intersects(control->deviceArea(grid)))
            control->paint(painter, grid);
    }
}

void ClientArea::keyPressEvent(QKeyEvent *event)
{
    emit keyDown(keyCode(*event), shiftState(event->modifiers()));
}

void ClientArea::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(mouseButton(event->button()), shiftState(event->modifiers()), event->position());
}

void ClientArea::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseUp(mouseButton(event->button()), event->position());
}

} // namespace runtime
