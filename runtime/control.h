#pragma once

#include <QObject>
#include <QRect>

class QPainter;

namespace runtime {

class Form;

// A control of a form. Controls are made with their form, in stored order,
// and live as long as it does.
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
    bool visible() const { return m_visible; }
    void setVisible(bool visible);

    // The pixels of the client area that the control paints.
    virtual QRect area() const = 0;
    virtual void paint(QPainter &painter) const = 0;

protected:
    explicit DrawnControl(Form *form);

    // Asks the form to repaint part of the client area, given in pixels.
    void repaint(const QRectF &pixels) const;

private:
    bool m_visible = true;
};

} // namespace runtime
