/*
 * Turns a stored font into a QFont, loading the carried fixed-pitch font the first time Terminal
 * is asked for.
 */
#include "font.h"

#include <QFontDatabase>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

QString fixedPitchFamily()
{
    // Runs once per process; if the font cannot be added, the system's fixed font stands in.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(u":/runtime/fonts/DejaVuSansMono.ttf"_s);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont).family()
                                  : families.constFirst();
    }();
    return family;
}

} // namespace

QFont toQFont(const Font &font)
{
    // The default 8.25 points become 8.25 × 96 / 72 = 11 pixels.
    QFont result(font.name == u"Terminal" ? fixedPitchFamily() : font.name);
    // Points to pixels at 96 dots per inch, as the form's twips are.
    result.setPixelSize(qRound(font.size * 96.0 / 72.0));
    // Weights outside 100 to 900 stop at those ends.
    result.setWeight(QFont::Weight(qBound(100, font.weight, 900)));
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikeout);
    return result;
}

} // namespace runtime
