#pragma once

#include "clientarea.h"
#include "clock.h"
#include "color.h"
#include "messagebox.h"
#include "picture.h"

#include <QMainWindow>
#include <QPointF>

namespace runtime {

class Label;

// A window built from a stored design: a fixed-size client area in twips
// below a menu bar, with a picture behind drawn controls. The form raises
// its events to the handlers of a subclass, one at a time on the window's
// thread.
class Form : public QMainWindow
{
    Q_OBJECT

public:
    Form();
    ~Form() override;

    void setCaption(const QString &caption) { setWindowTitle(caption); }
    void setClientSize(float width, float height);
    // Where the client area's top-left corner stands on the screen.
    void setPlace(float left, float top) { m_place = QPointF(left, top); }
    void setBackColor(Color color) { m_clientArea->setBackColor(color); }

    Picture picture() const { return m_clientArea->picture(); }
    void setPicture(const Picture &picture) { m_clientArea->setPicture(picture); }

    QSizeF clientPixelSize() const { return m_clientArea->pixelSize(); }
    ClientArea *clientArea() const { return m_clientArea; }
    Clock &clock() { return m_clock; }
    bool hasEnded() const { return m_ended; }

    // Raises Load; the run time calls it once, before the window shows.
    void load();
    // Shows the window at its stored place.
    void showAtPlace();

protected:
    virtual void Form_Load() {}
    virtual void Form_KeyDown(int /*keyCode*/, int /*shift*/) {}
    virtual void Form_MouseDown(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {}

    // A modal box; returns once it is closed. No tick and no input reaches
    // the form meanwhile.
    void msgBox(const QString &text, MsgBoxStyle style, const QString &title);
    // Ends the program at once: no handler runs after it.
    void end();

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window's own place and size (its frame around it): at the stored
    // place, as far as the window and its frame, once known, lie on the
    // screen's free area.
    QRect place() const;
    bool takesInput() const { return !m_ended && m_modal == 0; }
    void keyDown(int keyCode, int shift);
    void mouseDown(int button, int shift, QPointF pixels);
    void mouseUp(int button, QPointF pixels);
    Label *labelAt(QPointF pixels) const;

    ClientArea *m_clientArea;
    Clock m_clock;
    QPointF m_place;
    Label *m_pressedLabel = nullptr;
    int m_modal = 0;
    bool m_ended = false;
};

} // namespace runtime
