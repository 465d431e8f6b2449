#include "control.h"

#include "form.h"

namespace runtime {

DrawnControl::DrawnControl(Form *form)
    : Control(form)
{
    form->addControl(this);
}

void DrawnControl::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    repaint(area());
}

void DrawnControl::repaint(const QRectF &pixels) const
{
    form()->invalidate(pixels);
}

} // namespace runtime
