#pragma once

#include "devicegrid.h"

#include <QObject>
#include <QRect>

class QPainter;

namespace runtime {

class Form;

// A control of a form. Controls are made with their form, in stored order,
// and live as long as it does. A control that the form keeps in a list, to
// draw it or to tick it, leaves that list as it dies: the controls of a
// subclass die before the form itself, which must not hold them dead.
class Control : public QObject
{
    Q_OBJECT

public:
    Form *form() const { return m_form; }

protected:
    explicit Control(Form *form) : m_form(form) {}

private:
    Form *m_form;
};

// A control that the form draws on its client area.
class DrawnControl : public Control
{
    Q_OBJECT

public:
    ~DrawnControl() override;

    bool visible() const { return m_visible; }
    void setVisible(bool visible);

    // The device pixels of the client area that the control paints.
    virtual QRect deviceArea(const DeviceGrid &grid) const = 0;
    // The same, on a screen of one device pixel to a pixel.
    QRect area() const { return deviceArea(DeviceGrid()); }

    // Paints the control with a painter whose units are the device pixels
    // of the client area.
    virtual void paint(QPainter &painter, const DeviceGrid &grid) const = 0;

protected:
    explicit DrawnControl(Form *form);

    // Asks for the pixels that the control paints now to be painted anew.
    void repaint() const;

    // Sets a property that shows on the screen: what the control painted
    // before and what it paints now are both painted anew.
    template<typename T>
    void change(T &property, const T &value)
    {
        if (property == value)
            return;
        repaint();
        property = value;
        repaint();
    }

private:
    bool m_visible = true;
};

} // namespace runtime
