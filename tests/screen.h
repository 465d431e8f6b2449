#pragma once

// What a window really shows, read back pixel by pixel. A frame that nobody
// asked for is missing here: these are the pixels the window last painted,
// not a fresh drawing of its widgets.

#include "runtime/twips.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QHashFunctions>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

// What the window shows of `widget` once its pending repaints are done, read from its backing store, in device pixels.
inline QImage shownOnScreen(const QWidget *widget)
{
    QCoreApplication::processEvents();
    QWidget *window = widget->window();
    const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
    const qreal ratio = window->devicePixelRatioF();
    const QPoint topLeft = (QPointF(place.topLeft()) * ratio).toPoint();
    const QPoint bottomRight = (QPointF(place.topLeft() + QPoint(place.width(), place.height())) * ratio).toPoint();
    const QRect pixels(topLeft, bottomRight - QPoint(1, 1));
    QImage shown = window->screen()->grabWindow(window->winId(), place.x(), place.y(), place.width(), place.height())
                       .toImage();
    if (shown.size() != pixels.size() && window->backingStore()) {
        // The offscreen platform cuts a grab short at the window's size in
        // device-independent pixels; its backing store holds them all.
        const QPaintDevice *store = window->backingStore()->paintDevice();
        if (store && store->devType() == QInternal::Image)
            shown = static_cast<const QImage *>(store)->copy(pixels);
    }
    shown = std::move(shown).convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(ratio);
    return shown;
}

// The device pixels where `widget` shows something other than what a repaint
// of all of it shows: a part that changed without asking for a repaint.
inline QRect stalePixels(QWidget *widget)
{
    // Compared in runs of a few pixels, each held as a hash, so that only one
    // picture of the window is held at a time: the test stays fast.
    static constexpr int Run = 16;
    const auto runs = [](const QImage &shown) {
        std::vector<size_t> hashes;
        hashes.reserve(std::size_t(shown.height()) * (shown.width() / Run + 1));
        for (int y = 0; y < shown.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
            for (int x = 0; x < shown.width(); x += Run)
                hashes.push_back(qHashBits(line + x, std::min(Run, shown.width() - x) * sizeof(QRgb)));
        }
        return hashes;
    };
    const std::vector<size_t> before = runs(shownOnScreen(widget));
    widget->update();
    const QImage repainted = shownOnScreen(widget);
    const std::vector<size_t> after = runs(repainted);
    if (before.size() != after.size())
        return repainted.rect();
    QRect stale;
    const int runsInALine = (repainted.width() + Run - 1) / Run;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (before[i] != after[i])
            stale |= QRect(int(i % runsInALine) * Run, int(i / runsInALine), Run, 1) & repainted.rect();
    }
    return stale;
}

// The device pixels that show a box given in twips, as far as the image holds them.
inline QRect pixelsOf(const QImage &shown, const QRectF &twips)
{
    const qreal ratio = shown.devicePixelRatio();
    const QRectF pixels(runtime::toPixels(twips.left()) * ratio, runtime::toPixels(twips.top()) * ratio,
                        runtime::toPixels(twips.width()) * ratio, runtime::toPixels(twips.height()) * ratio);
    return pixels.toAlignedRect() & shown.rect();
}

inline QRect pixelsOf(const QImage &shown, const runtime::Box &box)
{
    return pixelsOf(shown, QRectF(box.left, box.top, box.width, box.height));
}

// The pixel that shows a point given in twips.
inline QRgb pixelAt(const QImage &shown, QPointF twips)
{
    const qreal ratio = shown.devicePixelRatio();
    return shown.pixel(int(runtime::toPixels(twips.x()) * ratio), int(runtime::toPixels(twips.y()) * ratio));
}

// The pixels within `area`, row by row, leaving out those in `skipped`.
inline QList<QRgb> pixelsIn(const QImage &shown, const QRect &area, const QRegion &skipped = {})
{
    const QRect inside = area & shown.rect();
    QList<QRgb> pixels;
    pixels.reserve(inside.width() * inside.height());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (!skipped.contains(QPoint(x, y)))
                pixels << shown.pixel(x, y);
    return pixels;
}

inline qsizetype countPixels(const QList<QRgb> &pixels, const std::function<bool(QRgb)> &test)
{
    return std::count_if(pixels.cbegin(), pixels.cend(), test);
}

inline qsizetype countPixels(const QImage &shown, const QRect &area, const std::function<bool(QRgb)> &test,
                             const QRegion &skipped = {})
{
    return countPixels(pixelsIn(shown, area, skipped), test);
}

// Tests of a pixel by its brightness.
inline auto brighterThan(int gray)
{
    return [gray](QRgb pixel) { return qGray(pixel) > gray; };
}

inline auto darkerThan(int gray)
{
    return [gray](QRgb pixel) { return qGray(pixel) < gray; };
}

inline auto otherThan(QRgb color)
{
    return [color](QRgb pixel) { return pixel != color; };
}
