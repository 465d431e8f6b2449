#include "clientarea.h"

#include "control.h"
#include "form.h"
#include "keys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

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

} // namespace

ClientArea::ClientArea(Form *form)
    : QWidget(form)
    , m_form(*form)
{
    // Every pixel is painted each time: the picture, or the back colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

const QPixmap &ClientArea::background()
{
    const QPixmap &picture = m_form.picture().pixmap(m_form.clientPixelSize().toSize());
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1.0 || picture.isNull())
        return picture;
    if (m_scaledPicture != m_form.picture() || m_scaledRatio != ratio) {
        m_scaledPicture = m_form.picture();
        m_scaledRatio = ratio;
        m_scaled = picture.scaled(picture.size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(ratio);
    }
    return m_scaled;
}

void ClientArea::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRegion dirty = event->region();
    m_form.m_damage = QRect();

    const QPixmap &picture = background();
    const QRect pictureArea(QPoint(0, 0), picture.deviceIndependentSize().toSize());
    if (!pictureArea.contains(dirty.boundingRect())) {
        for (const QRect &rect : dirty - QRegion(pictureArea))
            painter.fillRect(rect, toQColor(m_form.m_backColor, palette()));
    }
    if (!picture.isNull()) {
        // One copy of the bounding rectangle: the paint event clips it to the region.
        const QRect rect = dirty.boundingRect() & pictureArea;
        painter.drawPixmap(rect, picture, QRectF(rect.topLeft() * picture.devicePixelRatio(),
                                                 rect.size() * picture.devicePixelRatio()));
    }

    // The first control in stored order stands in front, so draw from the last.
    for (auto it = m_form.m_controls.rbegin(); it != m_form.m_controls.rend(); ++it) {
        const DrawnControl *control = *it;
        if (control->visible() && dirty.intersects(control->area()))
            control->paint(painter);
    }
}

void ClientArea::keyPressEvent(QKeyEvent *event)
{
    m_form.keyDown(keyCode(*event), shiftState(event->modifiers()));
}

void ClientArea::mousePressEvent(QMouseEvent *event)
{
    m_form.mouseDown(mouseButton(event->button()), shiftState(event->modifiers()), event->position());
}

void ClientArea::mouseReleaseEvent(QMouseEvent *event)
{
    m_form.mouseUp(mouseButton(event->button()), event->position());
}

} // namespace runtime
