/*
 * A Label repaints through change() on each property change and paints its box, filled with the
 * palette's window colour unless transparent, then one line of caption at its top left.
 */
#include "label.h"

#include "form.h"

#include <QPainter>

namespace runtime {

Label::Label(Form *form)
    : DrawnControl(form)
{
}

void Label::setCaption(const QString &caption)
{
    change(m_caption, caption);
}

void Label::setBox(const Box &box)
{
    change(m_box, box);
}

void Label::setFont(const Font &font)
{
    // Compared after conversion, so a stored font that maps to the same QFont causes no repaint.
    change(m_font, toQFont(font));
}

void Label::setForeColor(Color color)
{
    change(m_foreColor, color);
}

void Label::setTransparent(bool transparent)
{
    change(m_transparent, transparent);
}

QRect Label::deviceArea(const DeviceGrid &grid) const
{
    return grid.toDevice(m_box.inPixels());
}

void Label::paint(QPainter &painter, const DeviceGrid &grid) const
{
    const QRect area = deviceArea(grid);
    const QPalette &palette = form()->palette();
    if (!m_transparent)
        painter.fillRect(area, palette.color(QPalette::Window));
    // The letters scale with the screen; the box's corner stands on a whole device pixel.
    painter.save();
    painter.translate(area.topLeft());
    // Scaling after translating keeps the corner on the device grid while the letters keep their
    // size in form pixels; at a ratio of 1.5 a 150-device-pixel-wide area leaves 100 form pixels
    // for the text.
    painter.scale(grid.ratio(), grid.ratio());
    painter.setFont(m_font);
    painter.setPen(toQColor(m_foreColor, palette));
    painter.drawText(QRectF(QPointF(0, 0), area.size() / grid.ratio()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     m_caption);
    painter.restore();
}

} // namespace runtime
