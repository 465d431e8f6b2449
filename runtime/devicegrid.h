#pragma once

#include <QPoint>
#include <QRect>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace runtime {

// The screen's own pixels under the client area: `ratio` of them to a pixel
// of the form, 1.25 or 1.5 on many laptops. Everything the client area draws
// snaps to whole device pixels, each edge to the nearest, so that any part of
// the window repaints to exactly the pixels that a repaint of the whole window
// gives.
class DeviceGrid
{
public:
    DeviceGrid() = default;
    explicit DeviceGrid(double ratio)
        : m_ratio(ratio)
    {
    }

    double ratio() const { return m_ratio; }

    int toDevice(double pixels) const { return int(std::lround(pixels * m_ratio)); }
    QPoint toDevice(QPointF pixels) const { return { toDevice(pixels.x()), toDevice(pixels.y()) }; }
    QRect toDevice(const QRectF &pixels) const
    {
        return QRect(toDevice(pixels.topLeft()), toDevice(pixels.bottomRight()) - QPoint(1, 1));
    }

    // A line one pixel of the form wide: 2 device pixels at twice the pixels.
    int lineWidth() const { return std::max(1, int(std::lround(m_ratio))); }

    // The pixels of the form that hold a rectangle of device pixels: each
    // edge moves out to a whole pixel of the form. The window system rounds
    // each edge of a repaint to the nearest device pixel, which never takes
    // it back inside the rectangle, so the repaint covers all of it.
    QRect toForm(const QRect &device) const
    {
        if (device.isEmpty())
            return {};
        const QPoint topLeft(int(std::floor(device.left() / m_ratio)), int(std::floor(device.top() / m_ratio)));
        const QPoint end(int(std::ceil((device.right() + 1) / m_ratio)), int(std::ceil((device.bottom() + 1) / m_ratio)));
        return QRect(topLeft, end - QPoint(1, 1));
    }

    // The device pixels that a repaint of some pixels of the form may touch.
    // The window system rounds each edge in the window's grid, the client
    // area's grid starts at the device pixel nearest to its corner: the two
    // may part by one device pixel, and a pixel the repaint touches but the
    // client area does not paint would show a smoothed letter drawn twice.
    QRect coverOf(const QRect &pixels) const
    {
        const int slack = isWhole() ? 0 : 1;
        return toDevice(QRectF(pixels)).adjusted(-slack, -slack, slack, slack);
    }

private:
    bool isWhole() const { return m_ratio == std::floor(m_ratio); }

    double m_ratio = 1;
};

} // namespace runtime
