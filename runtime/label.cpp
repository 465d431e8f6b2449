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
    if (visible())
        repaint(area());
}

void Label::setFont(const Font &font)
{
    m_font = toQFont(font);
}

QRect Label::area() const
{
    return m_box.inPixels().toAlignedRect();
}

void Label::paint(QPainter &painter) const
{
    const QRectF box = m_box.inPixels();
    const QPalette &palette = form()->palette();
    if (!m_transparent)
        painter.fillRect(box, palette.color(QPalette::Window));
    painter.setFont(m_font);
    painter.setPen(toQColor(m_foreColor, palette));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_caption);
}

} // namespace runtime
