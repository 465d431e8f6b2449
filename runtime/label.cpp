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
    if (m_caption == caption)
        return;
    m_caption = caption;
    repaint();
}

void Label::setBox(const Box &box)
{
    if (m_box == box)
        return;
    repaint();
    m_box = box;
    repaint();
}

void Label::setFont(const Font &font)
{
    m_font = toQFont(font);
    repaint();
}

void Label::setForeColor(Color color)
{
    m_foreColor = color;
    repaint();
}

void Label::setTransparent(bool transparent)
{
    m_transparent = transparent;
    repaint();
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
    painter.scale(grid.ratio(), grid.ratio());
    painter.setFont(m_font);
    painter.setPen(toQColor(m_foreColor, palette));
    painter.drawText(QRectF(QPointF(0, 0), area.size() / grid.ratio()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     m_caption);
    painter.restore();
}

} // namespace runtime
