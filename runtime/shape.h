#pragma once

#include "color.h"
#include "control.h"
#include "twips.h"

#include <QPixmap>

namespace runtime {

// A filled circle, drawn as large as the smaller side of its box allows and
// centred in it. Moving it repaints its old and its new place only.
class Shape : public DrawnControl
{
    Q_OBJECT

public:
    explicit Shape(Form *form);

    float left() const { return m_box.left; }
    float top() const { return m_box.top; }
    float width() const { return m_box.width; }
    float height() const { return m_box.height; }
    const Box &box() const { return m_box; }

    void setLeft(float left);
    void setTop(float top);
    void setBox(const Box &box);

    Color fillColor() const { return m_fillColor; }
    void setFillColor(Color color);
    Color borderColor() const { return m_borderColor; }
    void setBorderColor(Color color);
    void setFilled(bool filled);

    QRect deviceArea(const DeviceGrid &grid) const override;
    void paint(QPainter &painter, const DeviceGrid &grid) const override;

private:
    // All that the drawn circle depends on: it is drawn anew when any of it
    // changes.
    struct Look
    {
        QSizeF size; // in pixels
        double ratio = 0; // of the grid it was drawn for; 0 before the first
        Color fill = Black;
        Color border = Black;
        bool filled = false;

        bool operator==(const Look &) const = default;
    };

    // Where the circle stands, in pixels: centred in the box.
    QRectF circle() const;
    QSize circleSize(const DeviceGrid &grid) const;
    QPixmap drawCircle(const DeviceGrid &grid) const;

    Box m_box;
    Color m_fillColor = Black;
    Color m_borderColor = systemColor(SystemColor::WindowText);
    bool m_filled = false;
    mutable QPixmap m_circle;
    mutable Look m_circleLook; // what m_circle shows
};

} // namespace runtime
