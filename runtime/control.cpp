/*
 * Keeps each drawn control in its form's client-area list for its whole life and turns its changes
 * into repaints of its area.
 */
#include "control.h"

#include "clientarea.h"
#include "form.h"

namespace runtime {

DrawnControl::DrawnControl(Form *form)
    : Control(form)
{
    form->clientArea()->addControl(this);
}

DrawnControl::~DrawnControl()
{
    form()->clientArea()->removeControl(this);
}

void DrawnControl::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    // Hiding repaints too, clearing what it showed.
    form()->clientArea()->invalidate(*this);
}

void DrawnControl::repaint() const
{
    if (m_visible)
        form()->clientArea()->invalidate(*this);
}

} // namespace runtime
