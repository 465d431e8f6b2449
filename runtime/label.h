#pragma once

#include "color.h"
#include "control.h"
#include "font.h"
#include "twips.h"

#include <QFont>
#include <QString>

namespace runtime {

// A line of text in a box. A label with a transparent back shows what lies
// behind it around its letters; a hidden label is not drawn and raises no
// click.
class Label : public DrawnControl
{
    Q_OBJECT

public:
    explicit Label(Form *form);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    const Box &box() const { return m_box; }
    void setBox(const Box &box);

    void setFont(const Font &font);
    void setForeColor(Color color);
    void setTransparent(bool transparent);

    QRect deviceArea(const DeviceGrid &grid) const override;
    void paint(QPainter &painter, const DeviceGrid &grid) const override;

signals:
    // A press and release of the left button on the visible label.
    void click();

private:
    QString m_caption;
    Box m_box;
    QFont m_font;
    Color m_foreColor = systemColor(SystemColor::WindowText);
    bool m_transparent = false;
};

} // namespace runtime
