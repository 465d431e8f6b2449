#pragma once

#include "control.h"
#include "picture.h"
#include "twips.h"

namespace runtime {

// A box that holds a picture and, when visible, shows it as the form shows
// its own: the top-left corner at its own size, cut off at the box's edges,
// and never more of it than the client area's size.
class Image : public DrawnControl
{
    Q_OBJECT

public:
    explicit Image(Form *form);

    Picture picture() const { return m_picture; }
    void setPicture(const Picture &picture);

    void setBox(const Box &box);
    void setBordered(bool bordered);

    QRect deviceArea(const DeviceGrid &grid) const override;
    void paint(QPainter &painter, const DeviceGrid &grid) const override;

private:
    Picture m_picture;
    Box m_box;
    bool m_bordered = false;
};

} // namespace runtime
