#include "form.h"

#include "conversions.h"
#include "keys.h"
#include "label.h"
#include "twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace runtime {

Form::Form()
    : m_clientArea(new ClientArea(this))
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setCentralWidget(m_clientArea);
    connect(m_clientArea, &ClientArea::keyDown, this, &Form::keyDown);
    connect(m_clientArea, &ClientArea::mouseDown, this, &Form::mouseDown);
    connect(m_clientArea, &ClientArea::mouseUp, this, &Form::mouseUp);
    menuBar(); // the bar stands above the client area even before its first menu
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

Form::~Form() = default;

void Form::setClientSize(float width, float height)
{
    m_clientArea->setSize(QSizeF(toPixels(width), toPixels(height)));
}

void Form::load()
{
    Form_Load();
}

void Form::showAtPlace()
{
    layout()->activate(); // gives the window its fixed size
    setGeometry(place());
    // A window manager frames the window before it first shows on the
    // screen; by then the frame is known, and must lie on the screen too.
    create();
    windowHandle()->installEventFilter(this);
    show();
    m_clientArea->setFocus();
}

QRect Form::place() const
{
    // The stored place is the client area's; the window begins a menu bar
    // higher, and a window manager's frame reaches beyond it.
    const QPoint client(qRound(toPixels(m_place.x())), qRound(toPixels(m_place.y())));
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QRect framed = QRect(client - QPoint(0, menuBar()->sizeHint().height()), size()) + frame;

    // Where the frame does not fit on the screen's free area at its place,
    // it moves only as far as it must; where it is larger than that area,
    // its top-left corner, with the title or the menu bar, stays on it.
    const QScreen *screen = QGuiApplication::screenAt(client);
    const QRect area = (screen ? screen : this->screen())->availableGeometry();
    const auto onArea = [](int at, int length, int areaStart, int areaLength) {
        return std::max(areaStart, std::min(at, areaStart + areaLength - length));
    };
    const QPoint corner(onArea(framed.x(), framed.width(), area.x(), area.width()),
                        onArea(framed.y(), framed.height(), area.y(), area.height()));
    return QRect(corner + QPoint(frame.left(), frame.top()), size());
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        // Moves only where the frame would lie off the screen's free area.
        if (const QRect framed = place(); framed != geometry())
            setGeometry(framed);
    }
    return QMainWindow::eventFilter(watched, event);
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
    for (DrawnControl *control : m_clientArea->controls()) {
        auto *label = qobject_cast<Label *>(control);
        if (label && label->visible() && label->box().inPixels().contains(pixels))
            return label;
    }
    return nullptr;
}

} // namespace runtime
