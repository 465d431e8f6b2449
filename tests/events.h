#pragma once

// What a player does to a form, sent as the window system sends it: keys,
// presses of the mouse, and the answer to a message box.

#include "runtime/messagebox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

// A key pressed and released, with the text that it types.
inline void typeKey(QWidget *widget, Qt::Key key, const QString &text, Qt::KeyboardModifiers modifiers = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// A press or a release of a mouse button at a point given in pixels.
inline void sendMouse(QWidget *widget, QEvent::Type type, QPointF pixels, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers = {})
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, pixels, widget->mapToGlobal(pixels), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// A press and release at one point.
inline void click(QWidget *widget, QPointF pixels, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = {})
{
    sendMouse(widget, QEvent::MouseButtonPress, pixels, button, modifiers);
    sendMouse(widget, QEvent::MouseButtonRelease, pixels, button, modifiers);
}

// Shows message boxes through `presenter` for as long as it lives, then puts
// back the presenter that was in place before, whatever happened.
class PresenterInPlace
{
public:
    explicit PresenterInPlace(runtime::MessageBoxPresenter presenter)
        : m_previous(runtime::setMessageBoxPresenter(std::move(presenter)))
    {
    }
    ~PresenterInPlace() { runtime::setMessageBoxPresenter(std::move(m_previous)); }
    PresenterInPlace(const PresenterInPlace &) = delete;
    PresenterInPlace &operator=(const PresenterInPlace &) = delete;

private:
    runtime::MessageBoxPresenter m_previous;
};
