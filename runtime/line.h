#pragma once

#include "color.h"
#include "control.h"

#include <QLineF>

namespace runtime {

// A straight line between two points given in twips, one pixel of the form
// wide.
class Line : public DrawnControl
{
    Q_OBJECT

public:
    explicit Line(Form *form);

    void setEnds(float x1, float y1, float x2, float y2);
    void setBorderColor(Color color);

    QRect deviceArea(const DeviceGrid &grid) const override;
    void paint(QPainter &painter, const DeviceGrid &grid) const override;

private:
    QLineF m_ends; // in pixels
    Color m_borderColor = systemColor(SystemColor::WindowText);
};

} // namespace runtime
