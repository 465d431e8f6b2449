#pragma once

#include <QFont>
#include <QString>

namespace runtime {

// A font as the design stores it; the size is in points.
struct Font
{
    QString name;
    double size = 8.25;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    int charset = 0;
};

// The font that draws a stored font here. "Terminal", a fixed-pitch raster
// font that this platform lacks, is drawn with the fixed-pitch font that the
// program carries, so that every machine shows the same text.
QFont toQFont(const Font &font);

} // namespace runtime
