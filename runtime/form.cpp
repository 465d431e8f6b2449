#include "form.h"

#include "clientarea.h"
#include "conversions.h"
#include "keys.h"
#include "control.h"
#include "label.h"
#include "twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

namespace runtime {

Form::Form()
    : m_clientArea(new ClientArea(this))
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setCentralWidget(m_clientArea);
    menuBar(); // the bar stands above the client area even before its first menu
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

Form::~Form() = default;

QWidget *Form::clientArea() const
{
    return m_clientArea;
}

void Form::setClientSize(float width, float height)
{
    m_clientPixels = QSizeF(toPixels(width), toPixels(height));
    m_clientArea->setFixedSize(m_clientPixels.toSize());
}

void Form::setPicture(const Picture &picture)
{
    m_picture = picture;
    m_picture.prefetch(m_clientPixels.toSize());
    m_clientArea->update();
}

void Form::load()
{
    Form_Load();
}

void Form::showAtPlace()
{
    // The stored place is the client area's; the window begins a menu bar
    // higher.
    const QPoint client(qRound(toPixels(m_place.x())), qRound(toPixels(m_place.y())));
    const QPoint corner = client - QPoint(0, menuBar()->sizeHint().height());
    layout()->activate(); // gives the window its fixed size

    // Where the window does not fit on the screen's free area at its place,
    // it moves only as far as it must; where it is larger than that area,
    // its top-left corner, with the menu bar, stays on it.
    const QScreen *screen = QGuiApplication::screenAt(client);
    const QRect area = (screen ? screen : this->screen())->availableGeometry();
    const auto onArea = [](int at, int length, int areaStart, int areaLength) {
        return std::max(areaStart, std::min(at, areaStart + areaLength - length));
    };
    move(onArea(corner.x(), width(), area.x(), area.width()), onArea(corner.y(), height(), area.y(), area.height()));
    show();
    m_clientArea->setFocus();
}

void Form::msgBox(const QString &text, MsgBoxStyle style, const QString &title)
{
    m_clock.hold();
    ++m_modal;
    presentMessageBox({ text, title, style }, this);
    --m_modal;
    m_clock.release();
}

void Form::end()
{
    m_ended = true;
    m_clock.stop();
    close();
    QCoreApplication::exit(0);
}

void Form::closeEvent(QCloseEvent *event)
{
    m_ended = true;
    m_clock.stop();
    event->accept();
}

void Form::invalidate(const QRectF &pixels)
{
    // Damage that touches the damage already waiting for the next frame
    // joins it in one rectangle, which paints faster than a region.
    QRect damage = pixels.toAlignedRect();
    if (damage.intersects(m_damage))
        damage |= m_damage;
    m_damage = damage;
    m_clientArea->update(damage);
}

void Form::keyDown(int keyCode, int shift)
{
    if (takesInput() && keyCode != 0)
        Form_KeyDown(keyCode, shift);
}

void Form::mouseDown(int button, int shift, QPointF pixels)
{
    if (!takesInput())
        return;
    m_pressedLabel = button == MouseButton::Left ? labelAt(pixels) : nullptr;
    Form_MouseDown(button, shift, toSingle(toTwips(pixels.x())), toSingle(toTwips(pixels.y())));
}

void Form::mouseUp(int button, QPointF pixels)
{
    Label *pressed = std::exchange(m_pressedLabel, nullptr);
    if (takesInput() && button == MouseButton::Left && pressed && pressed == labelAt(pixels))
        emit pressed->click();
}

Label *Form::labelAt(QPointF pixels) const
{
    for (DrawnControl *control : m_controls) {
        if (!control->visible() || !control->area().contains(pixels.toPoint()))
            continue;
        if (auto *label = qobject_cast<Label *>(control))
            return label;
    }
    return nullptr;
}

} // namespace runtime
