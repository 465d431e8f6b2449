// The window as it is painted tick by tick equals a full repaint of the same
// state, at whatever scale the screen has: run with QT_SCALE_FACTOR set.

#include "game.h"

#include <QBackingStore>

using namespace Qt::StringLiterals;

namespace {

// The whole window as its backing store holds it, in device pixels.
QImage windowShown(const Game &game)
{
    QCoreApplication::processEvents();
    QPaintDevice *device = game.form.backingStore()->paintDevice();
    if (device->devType() != QInternal::Image)
        return {};
    // A copy of its own: the store's pixels change with the next frame.
    return static_cast<const QImage *>(device)->copy().convertToFormat(QImage::Format_RGB32);
}

int pixelsThatDiffer(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

using Choices = QList<runtime::MenuItem Form1::*>;

} // namespace

Q_DECLARE_METATYPE(Choices)

class FramesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qInfo("%s device pixels to a pixel", qPrintable(QString::number(qApp->devicePixelRatio())));
    }

    void playedFramesEqualAFullRepaint_data()
    {
        QTest::addColumn<Choices>("options");
        QTest::addColumn<Qt::Key>("push");
        QTest::addColumn<double>("hitAt");

        // Thrown to the right off its left edge: over the floor line, into
        // the right wall and back over the field.
        QTest::newRow("purple, white ball, normal walls") << Choices() << Qt::Key_unknown << 50.0;
        // Pushed left, past the wall and over the strip below the picture.
        QTest::newRow("sunrise, black ball, springy walls")
            << Choices { &Form1::mnuOptionsBackroundSun, &Form1::mnuOptionsBallBlack, &Form1::mnuOptionsWallsSpring }
            << Qt::Key_A << 900.0;
    }

    void playedFramesEqualAFullRepaint()
    {
        QFETCH(Choices, options);
        QFETCH(Qt::Key, push);
        QFETCH(double, hitAt);

        Game game;
        QVERIFY(QTest::qWaitForWindowExposed(&game.form));
        for (const auto option : options)
            (game.form.*option).action()->trigger();
        game.key(Qt::Key_Space);
        for (int i = 0; i < 6 && push != Qt::Key_unknown; ++i)
            game.key(push);

        // Two seconds: a fall, a hit, a flight across the field and floor contacts.
        for (int tick = 0; tick < 2 * runtime::Clock::TicksPerSecond; ++tick) {
            if (tick == 30)
                game.press(game.form.shpBall.left() + hitAt, game.form.shpBall.top() + 400);
            game.tick();
            QCoreApplication::processEvents();
        }
        QVERIFY(game.form.Lives < 10);
        QVERIFY(game.form.Score > 0);

        const QImage played = windowShown(game);
        QVERIFY(!played.isNull());
        game.form.clientArea()->repaint();
        const QImage repainted = windowShown(game);
        QCOMPARE(played.size(), repainted.size());
        QCOMPARE(pixelsThatDiffer(played, repainted), 0);
    }

    void linesAreOnePixelOfTheFormWide()
    {
        Game game;
        QVERIFY(QTest::qWaitForWindowExposed(&game.form));
        const QImage shown = windowShown(game);
        const qreal ratio = game.form.devicePixelRatioF();
        const int expected = std::max(1, qRound(ratio));

        // Down a column through the floor line, midway between the walls.
        const QPoint area = game.form.clientArea()->mapTo(&game.form, QPoint(0, 0));
        const int x = qRound((area.x() + runtime::toPixels(5000)) * ratio);
        const int floor = qRound((area.y() + runtime::toPixels(8280)) * ratio);
        int white = 0;
        for (int y = floor - 4; y <= floor + 4; ++y)
            white += shown.pixel(x, y) == qRgb(255, 255, 255);
        QCOMPARE(white, expected);
    }
};

QTEST_MAIN(FramesTest)
#include "tst_frames.moc"
