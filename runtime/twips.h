#pragma once

#include <QRectF>

namespace runtime {

// Places and sizes on a form are in twips: 15 to a pixel at 96 dots per inch.
constexpr double TwipsPerPixel = 15.0;

constexpr double toPixels(double twips)
{
    return twips / TwipsPerPixel;
}

constexpr double toTwips(double pixels)
{
    return pixels * TwipsPerPixel;
}

// A box in twips, as single-precision left, top, width and height.
struct Box
{
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;

    bool operator==(const Box &) const = default;

    QRectF inPixels() const
    {
        return { toPixels(left), toPixels(top), toPixels(width), toPixels(height) };
    }
};

} // namespace runtime
