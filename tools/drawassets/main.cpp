// Draws Skyvolo!'s background pictures and its icon into the folder given
// on the command line. Every run gives the same bytes: all randomness comes
// from fixed seeds.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTextStream>

#include <cmath>
#include <numbers>

namespace {

// Wraps one QRandomGenerator seeded once, so every draw advances a single shared sequence. The
// order of calls across the drawing functions therefore fixes the picture: adding, removing or
// reordering any draw changes everything drawn after it.
class Dice
{
public:
    explicit Dice(quint32 seed) : m_generator(seed) {}

    // generateDouble is in [0, 1), so the result lies in [low, high); for example real(-4, 4) with
    // a draw of 0.5 gives 0.
    double real(double low, double high) { return low + m_generator.generateDouble() * (high - low); }
    // QRandomGenerator::bounded excludes its upper bound, so the +1 makes high inclusive:
    // integer(6, 10) yields 6, 7, 8, 9 or 10.
    int integer(int low, int high) { return m_generator.bounded(low, high + 1); }
    // True with probability p; p of 0 is never true and p of 1 or more is always true.
    bool chance(double p) { return m_generator.generateDouble() < p; }
    QPointF around(QPointF centre, double spread)
    {
        // The offset is spread over a square of side 2 * spread, not a circle, so corners reach
        // about 1.41 * spread from the centre.
        return centre + QPointF(real(-spread, spread), real(-spread, spread));
    }

private:
    QRandomGenerator m_generator;
};

// The colour is taken by value, so the caller's colour keeps its alpha.
QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

QImage canvas(int width, int height, const QColor &fill = Qt::black)
{
    // Premultiplied ARGB is the format QPainter draws into fastest; save converts it before
    // writing.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// The gradient is the full colour at the centre, a third of its alpha at 40% of the radius, and
// transparent at the edge. With alpha 110 that gives 36 at the 0.4 stop. It leaves the pen off and
// the brush set to the gradient, so callers must set their own brush before filling anything else.
void glow(QPainter &painter, QPointF centre, double radius, const QColor &colour)
{
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, colour);
    gradient.setColorAt(0.4, withAlpha(colour, colour.alpha() / 3));
    gradient.setColorAt(1, withAlpha(colour, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
}

// A stroke drawn wide and faint, then narrow and bright, so it seems to shine.
void glowingStroke(QPainter &painter, const QPainterPath &path, const QColor &colour, double width)
{
    painter.setBrush(Qt::NoBrush);
    const struct { double widthFactor; int alphaPercent; } layers[] = {
        { 7.0, 6 }, { 3.5, 14 }, { 1.6, 40 }, { 0.7, 100 },
    };
    // Layers go widest and faintest first, so the bright thin core lands on top. Width 2 and alpha
    // 200 give pens of 14, 7, 3.2 and 1.4 pixels with alphas 12, 28, 80 and 200; integer division
    // truncates the alphas.
    for (const auto &layer : layers) {
        painter.setPen(QPen(withAlpha(colour, colour.alpha() * layer.alphaPercent / 100),
                            width * layer.widthFactor, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    }
}

void starField(QPainter &painter, Dice &dice, const QRectF &area, int count)
{
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // Each star takes four draws in a fixed order: x, y, brightness, then tint.
        const QPointF where(dice.real(area.left(), area.right()), dice.real(area.top(), area.bottom()));
        // Most stars are faint; a few are bright enough to glow.
        const double brightness = std::pow(dice.real(0, 1), 3.0);
        // Value runs from 50 to 255: a draw of 0.5 cubes to 0.125 and gives 75.
        const int value = 50 + int(205 * brightness);
        const int tint = dice.integer(-25, 25);
        // The tint pushes red and blue in opposite directions while green stays put. With value
        // 255 and tint 25, red clamps from 280 to 255 and blue becomes 230.
        const QColor colour(qBound(0, value + tint, 255), value, qBound(0, value - tint, 255));
        // Brightness exceeds 0.55 only when the uniform draw exceeds about 0.82, so roughly one
        // star in six gets a halo of radius 6.3 to 9. The halo is drawn first so the dot sits on
        // top.
        if (brightness > 0.55)
            glow(painter, where, 3 + 6 * brightness, withAlpha(colour, 110));
        painter.setBrush(colour);
        const double radius = 0.5 + 1.0 * brightness;
        painter.drawEllipse(where, radius, radius);
    }
}

// --- purple: tangled ribbons and a slanting row of squares -------------------

// Points wandering round and round a centre, like a loosely wound thread.
QList<QPointF> windings(Dice &dice, QPointF centre, double spread)
{
    // Each point lies on an ellipse flattened by squash and rotated by tilt, at a random fraction
    // of spread from the centre. Because the angle advances by 0.9 to 2.4 radians per point, 6 to
    // 10 points go round the centre one to several times.
    QList<QPointF> points;
    double angle = dice.real(0, 2 * std::numbers::pi);
    const double squash = dice.real(0.5, 1.0);
    const double tilt = dice.real(0, std::numbers::pi);
    const int count = dice.integer(6, 10);
    for (int i = 0; i < count; ++i) {
        const double r = spread * dice.real(0.15, 1.0);
        const QPointF p(r * std::cos(angle), r * squash * std::sin(angle));
        // This is the standard 2D rotation of p by tilt before it is shifted to the centre.
        points.append(centre + QPointF(p.x() * std::cos(tilt) - p.y() * std::sin(tilt),
                                       p.x() * std::sin(tilt) + p.y() * std::cos(tilt)));
        angle += dice.real(0.9, 2.4);
    }
    return points;
}

// A smooth curve through the points (Catmull-Rom turned into cubic Beziers).
QPainterPath smoothThrough(const QList<QPointF> &points)
{
    // The list must not be empty. Every caller passes the 6 to 10 points built from windings.
    QPainterPath path(points.first());
    const qsizetype last = points.size() - 1;
    for (qsizetype i = 0; i < last; ++i) {
        // At the ends the neighbours are clamped to the end points themselves. For (0,0), (6,0),
        // (12,0), the first segment gets controls (1,0) and (4,0): each control is one sixth of
        // the way along the neighbour-to-neighbour chord.
        const QPointF before = points[qMax<qsizetype>(i - 1, 0)];
        const QPointF after = points[qMin(i + 2, last)];
        path.cubicTo(points[i] + (points[i + 1] - before) / 6, points[i + 1] - (after - points[i]) / 6,
                     points[i + 1]);
    }
    return path;
}

// Many thin strands that part and meet again read as one silky, twisting
// ribbon.
void ribbon(QPainter &painter, Dice &dice, QPointF centre, double spread, const QColor &colour)
{
    // The spine and its per-point drift are drawn once and shared by every strand. Strands
    // therefore fan apart where the drift is large and bunch where it is small.
    const QList<QPointF> spine = windings(dice, centre, spread);
    QList<QPointF> drift;
    for (qsizetype i = 0; i < spine.size(); ++i)
        drift.append(QPointF(dice.real(-4, 4), dice.real(-4, 4)));
    const int strands = dice.integer(10, 18);

    painter.setBrush(Qt::NoBrush);
    for (int s = 0; s < strands; ++s) {
        // With 10 strands, k runs from -5 to 4, so the offsets are not symmetric about the spine.
        const double k = s - strands / 2.0;
        QList<QPointF> points;
        for (qsizetype i = 0; i < spine.size(); ++i)
            points.append(spine[i] + drift[i] * k);
        // Edge is 1 for the outermost strand and 0 at the middle. The outermost strand keeps 40%
        // of the alpha, and the middle strand keeps all of it.
        const double edge = std::abs(k) / (strands / 2.0);
        painter.setPen(QPen(withAlpha(colour, int(colour.alpha() * (1.0 - 0.6 * edge))), 1.0));
        painter.drawPath(smoothThrough(points));
    }
}

// Strength scales every alpha here: 1.0 is full, 0.3 is faint. Layers are painted back glow, six
// veils, nine ribbons, then twelve shining strands, each layer over the one before.
void tangle(QPainter &painter, Dice &dice, QPointF centre, double spread, double strength)
{
    glow(painter, centre, spread * 1.6, QColor(70, 20, 110, int(90 * strength)));

    for (int i = 0; i < 6; ++i) {
        QPainterPath veil = smoothThrough(windings(dice, centre, spread));
        // Closing the path joins the last winding point straight back to the first, so the veil
        // can be filled.
        veil.closeSubpath();
        QRadialGradient fill(dice.around(centre, spread * 0.5), spread);
        fill.setColorAt(0, QColor(150, 70, 210, int(50 * strength)));
        fill.setColorAt(1, QColor(60, 20, 100, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPath(veil);
    }

    for (int i = 0; i < 9; ++i) {
        const bool pale = dice.chance(0.4);
        // Only one branch of the conditional runs, so pale and coloured ribbons consume different
        // numbers of draws. Pale colours are near-white; the others are purples with hue 265 to
        // 295.
        const QColor colour = pale ? QColor::fromHsv(270, dice.integer(0, 30), dice.integer(200, 240))
                                   : QColor::fromHsv(dice.integer(265, 295), dice.integer(150, 220),
                                                     dice.integer(180, 255));
        // For example, a drawn alpha of 150 at strength 0.4 becomes 60.
        ribbon(painter, dice, centre, spread, withAlpha(colour, int(dice.integer(90, 170) * strength)));
    }

    for (int i = 0; i < 12; ++i) {
        const bool pale = dice.chance(0.4);
        const QColor colour = pale ? QColor(225, 220, 235) : QColor::fromHsv(dice.integer(268, 292), 190, 255);
        glowingStroke(painter, smoothThrough(windings(dice, centre, spread)),
                      withAlpha(colour, int(dice.integer(120, 230) * strength)), dice.real(0.8, 2.2));
    }
}

void squareRow(QPainter &painter, QPointF from, QPointF to, int count)
{
    const QLineF line(from, to);
    for (int i = 0; i < count; ++i) {
        // The count must be at least 2, because the step divides by count - 1. The first square
        // sits on `from` and the last on `to`.
        const QPointF at = line.pointAt(double(i) / (count - 1));
        // The side swings between 7 and 12 as sin² rises and falls: i = 0 gives 7, and i = 2 gives
        // about 11.7.
        const double side = 7 + 5 * std::sin(i * 0.9) * std::sin(i * 0.9);
        glow(painter, at, side * 2.2, QColor(200, 170, 255, 70));
        painter.save();
        painter.translate(at);
        // QLineF::angle is measured counter-clockwise, while QPainter::rotate turns clockwise on
        // screen. Negating it lines each square up with the row.
        painter.rotate(-line.angle());
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(238, 232, 255));
        painter.drawRect(QRectF(-side / 2, -side / 2, side, side));
        // Restoring drops the translate and rotate, so each square starts from the unrotated
        // canvas.
        painter.restore();
    }
}

QImage purple()
{
    QImage image = canvas(1280, 1024);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Dice dice(0x5c7901);

    // The two weak tangles are drawn first; the full-strength one and then the squares land over
    // them.
    tangle(painter, dice, QPointF(1010, 800), 190, 0.4);
    tangle(painter, dice, QPointF(1060, 260), 140, 0.3);
    tangle(painter, dice, QPointF(470, 330), 230, 1.0);
    squareRow(painter, QPointF(110, 505), QPointF(700, 215), 17);
    return image;
}

// --- flare: an orange star erupting against a starry sky ---------------------

QImage flare()
{
    QImage image = canvas(2000, 1355);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Dice dice(0xf1a4e2);

    QLinearGradient sky(0, 0, 2000, 1355);
    sky.setColorAt(0, QColor(2, 2, 8));
    sky.setColorAt(1, QColor(6, 3, 12));
    // The sky, the two haze glows and the 3200 stars are all drawn before the star so that it
    // covers them.
    painter.fillRect(image.rect(), sky);
    glow(painter, QPointF(1300, 900), 700, QColor(40, 12, 50, 90));
    glow(painter, QPointF(200, 700), 450, QColor(10, 18, 45, 90));
    starField(painter, dice, image.rect(), 3200);

    const QPointF star(470, 340);
    const double radius = 105;

    glow(painter, star, radius * 4.5, QColor(255, 110, 20, 120));
    glow(painter, star, radius * 1.9, QColor(255, 170, 60, 170));

    // The great flare: tongues of fire leaving the upper-right limb, added
    // on top of each other so their overlap burns brighter.
    const double rootAngle = -36 * std::numbers::pi / 180;
    // Screen y grows downward, so -36 degrees points up and to the right. The root sits just
    // inside the limb, and the disc drawn later hides the tongues' bases.
    const QPointF root = star + radius * 0.95 * QPointF(std::cos(rootAngle), std::sin(rootAngle));
    painter.save();
    // Plus adds colours instead of blending them. The restore at the end of the loop returns to
    // normal blending before the disc is drawn.
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    for (int i = 0; i < 7; ++i) {
        const double angle = rootAngle + dice.real(-0.45, 0.3);
        const QPointF direction(std::cos(angle), std::sin(angle));
        const QPointF normal(-direction.y(), direction.x());
        const double reach = radius * dice.real(1.4, 2.3);
        const double bend = dice.real(-0.35, 0.25);
        const double width = dice.real(25, 60);
        // Bend pushes the tip sideways by up to 35% of the reach, and the middle by a fifth of
        // that, so each tongue curls.
        const QPointF tip = root + direction * reach + normal * bend * reach;
        const QPointF middle = root + direction * reach * 0.55 + normal * bend * reach * 0.2;
        const QPointF ahead = direction * reach * 0.25;
        // Nested, ever thinner copies fake a soft edge.
        painter.setPen(Qt::NoPen);
        for (int layer = 5; layer > 0; --layer) {
            // The five layers have widths 1.0, 0.8, 0.6, 0.4 and 0.2 of the tongue width. Under
            // Plus the narrow core collects all five gradients and the rim only one.
            const double w = width * layer / 5;
            // The outline runs from one side of the root out to the tip and back along the other
            // side.
            QPainterPath tongue(root + normal * w * 0.5);
            tongue.cubicTo(middle + normal * w, middle + normal * w * 0.6 + ahead, tip);
            tongue.cubicTo(middle - normal * w * 0.6 + ahead, middle - normal * w, root - normal * w * 0.5);
            tongue.closeSubpath();
            // The gradient is centred on the root and fades to nothing just past the farthest tip.
            QRadialGradient fire(root, reach * 1.05);
            fire.setColorAt(0, QColor(255, 220, 150, 45));
            fire.setColorAt(0.5, QColor(230, 110, 30, 24));
            fire.setColorAt(1, QColor(160, 40, 0, 0));
            painter.setBrush(fire);
            painter.drawPath(tongue);
        }

        for (int f = 0; f < 2; ++f) {
            const double offset = dice.real(-0.4, 0.4) * width;
            QPainterPath filament(root + normal * offset * 0.3);
            filament.cubicTo(middle + normal * offset, middle + normal * offset * 0.5 + ahead,
                             tip + dice.around(QPointF(), 15));
            glowingStroke(painter, filament, QColor(255, 200, 120, dice.integer(40, 90)), dice.real(0.6, 1.4));
        }
    }
    painter.restore();

    // An arch of glowing gas standing on the opposite limb.
    for (int i = 0; i < 20; ++i) {
        const double a1 = (185 + dice.real(-5, 5)) * std::numbers::pi / 180;
        const double a2 = (225 + dice.real(-5, 5)) * std::numbers::pi / 180;
        const QPointF out1(std::cos(a1), std::sin(a1));
        const QPointF out2(std::cos(a2), std::sin(a2));
        const double lift = radius * dice.real(0.3, 0.85);
        QPainterPath arch(star + radius * 0.97 * out1);
        // Both endpoints sit at 0.97 of the radius, inside the disc drawn next, so the arch's feet
        // are hidden. Its control points are lifted 0.3 to 0.85 radius beyond the limb.
        arch.cubicTo(star + (radius + lift) * out1, star + (radius + lift) * out2, star + radius * 0.97 * out2);
        glowingStroke(painter, arch, QColor(255, 130, 40, dice.integer(25, 60)), dice.real(2.0, 4.0));
    }

    // The centre is offset up and left for a highlight. Disc points farther than 1.1 radius from
    // that centre take the last stop colour, because Qt's default spread pads.
    QRadialGradient surface(star - QPointF(radius * 0.2, radius * 0.2), radius * 1.1);
    surface.setColorAt(0, QColor(255, 245, 200));
    surface.setColorAt(0.45, QColor(255, 200, 90));
    surface.setColorAt(0.85, QColor(245, 130, 30));
    surface.setColorAt(1, QColor(210, 75, 10));
    painter.setPen(Qt::NoPen);
    painter.setBrush(surface);
    painter.drawEllipse(star, radius, radius);

    // Boiling cells give the disc some texture.
    QPainterPath disc;
    disc.addEllipse(star, radius, radius);
    painter.save();
    // Cell centres come from a square around the star and can fall outside the disc; the clip
    // trims them to the disc.
    painter.setClipPath(disc);
    for (int i = 0; i < 420; ++i) {
        const QPointF at = dice.around(star, radius);
        const bool hot = dice.chance(0.5);
        glow(painter, at, dice.real(5, 16), hot ? QColor(255, 240, 170, 55) : QColor(200, 70, 10, 45));
    }
    painter.restore();

    glow(painter, root, 70, QColor(255, 250, 220, 190));
    // The two glows at the root go on top of the finished disc, so the flare's foot shines over
    // its edge.
    glow(painter, root, 18, QColor(255, 255, 245, 255));
    return image;
}

// --- sunrise: the sun on the sea's horizon ----------------------------------

void cloud(QPainter &painter, QPointF centre, double width, double height, const QColor &colour)
{
    painter.save();
    painter.translate(centre);
    // The circle of radius height is stretched horizontally into an ellipse width wide on each
    // side. Width 160 and height 5 give an ellipse 320 wide and 10 tall.
    painter.scale(width / height, 1);
    glow(painter, QPointF(), height, colour);
    painter.restore();
}

QImage sunrise()
{
    QImage image = canvas(737, 553);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Dice dice(0x5a4b1e);

    constexpr double horizon = 330;
    // The sun's centre lies 10 below the horizon, and the sky clip cuts off its lower part.
    const QPointF sun(470, horizon + 10);
    const QRectF skyRect(0, 0, 737, horizon);
    const QRectF seaRect(0, horizon, 737, 553 - horizon);

    // Dark at the top so the white labels stay readable.
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(40, 12, 24));
    sky.setColorAt(0.35, QColor(105, 32, 28));
    sky.setColorAt(0.7, QColor(200, 80, 25));
    sky.setColorAt(0.92, QColor(245, 145, 45));
    sky.setColorAt(1, QColor(255, 185, 85));
    painter.fillRect(skyRect, sky);

    painter.save();
    painter.setClipRect(skyRect);
    glow(painter, sun, 280, QColor(255, 190, 100, 150));
    for (int i = 0; i < 14; ++i) {
        // The x range extends beyond the 737-pixel width, so some clouds are cut off at the
        // picture's edges.
        const QPointF at(dice.real(-40, 780), dice.real(150, 300));
        const double width = dice.real(80, 260);
        cloud(painter, at, width, dice.real(4, 9), QColor(70, 20, 30, dice.integer(110, 180)));
        // A thin warm streak 3 pixels lower gives each dark cloud a lit underside.
        cloud(painter, at + QPointF(0, 3), width * 0.8, 2.5, QColor(255, 170, 80, dice.integer(40, 90)));
    }
    QRadialGradient disc(sun - QPointF(0, 10), 46);
    disc.setColorAt(0, QColor(255, 252, 230));
    disc.setColorAt(0.8, QColor(255, 235, 170));
    disc.setColorAt(1, QColor(255, 205, 120));
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(sun, 46, 46);
    painter.restore();

    QLinearGradient sea(0, horizon, 0, 553);
    sea.setColorAt(0, QColor(110, 45, 30));
    sea.setColorAt(0.25, QColor(35, 16, 20));
    sea.setColorAt(1, QColor(8, 5, 10));
    painter.fillRect(seaRect, sea);

    painter.save();
    painter.setClipRect(seaRect);
    // The glow is centred on the horizon, and the sea clip shows only its lower half.
    glow(painter, QPointF(sun.x(), horizon), 170, QColor(255, 150, 60, 90));
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    // Glitter on the waves: the path widens and fades towards the viewer.
    for (double y = horizon + 1.5; y < 553; y += 1.0 + (y - horizon) * 0.035) {
        const double depth = (y - horizon) / (553 - horizon);
        // Depth stays below 1, so each row has between 3 and 8 dashes.
        const int dashes = 3 + int(depth * 6);
        for (int d = 0; d < dashes; ++d) {
            const double spread = 40 + depth * 110;
            // Multiplying two draws pulls dashes towards the sun's column; the farthest reach is
            // 150 pixels at the bottom.
            const double x = sun.x() + dice.real(-spread, spread) * dice.real(0.3, 1.0);
            const double length = dice.real(6, 30) * (0.5 + depth);
            // Alpha ranges from 80 to 200 at the horizon and falls to 16 to 40 at the bottom edge.
            const int alpha = int(200 * (1 - depth * 0.8) * dice.real(0.4, 1.0));
            painter.setPen(QPen(QColor(255, 175, 80, alpha), 1 + depth * 1.5, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(x - length / 2, y), QPointF(x + length / 2, y));
        }
    }
    painter.restore();
    return image;
}

// --- icon: a little application window holding the ball ---------------------

QImage icon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // The transparent fill keeps everything outside the rounded window clear, including one empty
    // row above and below it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 16-unit grid so edges fall on whole pixels at 16, 32 and 48.
    painter.scale(size / 16.0, size / 16.0);

    const QRectF frame(0, 1, 16, 14);
    QPainterPath outline;
    outline.addRoundedRect(frame, 1.5, 1.5);
    painter.fillPath(outline, QColor(40, 60, 110));

    QLinearGradient titleBar(0, 1, 0, 4);
    titleBar.setColorAt(0, QColor(110, 160, 240));
    titleBar.setColorAt(1, QColor(60, 110, 210));
    QPainterPath title;
    title.addRect(0, 1, 16, 3);
    // Intersecting with the outline keeps the title bar's rounded top corners.
    painter.fillPath(title.intersected(outline), titleBar);
    painter.fillRect(QRectF(13, 2, 2, 1), QColor(240, 240, 250));

    // The body is inset one unit on the left, right and bottom, so the dark frame shows as a
    // border there.
    const QRectF body(1, 4, 14, 10);
    QLinearGradient sky(0, body.top(), 0, body.bottom());
    sky.setColorAt(0, QColor(30, 20, 70));
    sky.setColorAt(1, QColor(100, 40, 120));
    painter.fillRect(body, sky);

    // The gradient centre is up and left of the ball's centre at (8, 8.5), which places the
    // highlight there.
    QRadialGradient ball(QPointF(7.2, 7.6), 2.6);
    ball.setColorAt(0, Qt::white);
    ball.setColorAt(1, QColor(215, 215, 230));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ball);
    painter.drawEllipse(QPointF(8, 8.5), 2.5, 2.5);
    painter.fillRect(QRectF(3, 12, 10, 1), QColor(235, 235, 245));
    return image;
}

bool save(const QImage &image, const QDir &folder, const QString &name)
{
    // Only names ending in ".jpg" are written as JPEG; every other name becomes PNG.
    const bool jpeg = name.endsWith(QLatin1String(".jpg"));
    QImageWriter writer(folder.filePath(name), jpeg ? "jpeg" : "png");
    if (jpeg)
        writer.setQuality(88);
    // JPEG has no alpha, so the image is flattened to RGB32. PNG gets straight, non-premultiplied
    // ARGB32.
    const QImage out = jpeg ? image.convertToFormat(QImage::Format_RGB32)
                            : image.convertToFormat(QImage::Format_ARGB32);
    if (writer.write(out))
        return true;
    // On failure the file name and Qt's error text go to stderr, and the caller decides the exit
    // code.
    QTextStream(stderr) << "drawassets: cannot write " << writer.fileName() << ": "
                        << writer.errorString() << '\n';
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // Image format plugins are found through the application object.
    QCoreApplication app(argc, argv);
    // Exit code 2 means wrong usage; 1 means the folder or some image could not be written.
    if (argc != 2) {
        QTextStream(stderr) << "usage: drawassets FOLDER\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") creates the folder itself along with any missing parents, and succeeds if it
    // already exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "drawassets: cannot create " << folder.path() << '\n';
        return 1;
    }

    bool ok = save(purple(), folder, QStringLiteral("purple.jpg"));
    // Calling save before `&& ok` means every image is still attempted after an earlier failure.
    // Swapping the operands would short-circuit and skip the remaining writes.
    ok = save(flare(), folder, QStringLiteral("flare.jpg")) && ok;
    ok = save(sunrise(), folder, QStringLiteral("sunrise.jpg")) && ok;
    // A plain black canvas with nothing drawn on it.
    ok = save(canvas(757, 595), folder, QStringLiteral("black.jpg")) && ok;
    for (int size : { 16, 32, 48 })
        ok = save(icon(size), folder, QStringLiteral("icon-%1.png").arg(size)) && ok;
    return ok ? 0 : 1;
}
