// The window as it is painted tick by tick equals a full repaint of the same
// state, at whatever scale the screen has: run with QT_SCALE_FACTOR set.

#include "game.h"

using namespace Qt::StringLiterals;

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
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<Qt::Key>("push");
        QTest::addColumn<double>("hitAt");

        // Thrown to the right off its left edge: over the floor line, into
        // the right wall and back over the field.
        QTest::newRow("purple, white ball, normal walls") << QStringList() << Qt::Key_unknown << 50.0;
        // Pushed left, past the wall and over the strip below the picture.
        QTest::newRow("sunrise, black ball, springy walls")
            << QStringList { u"&Options > &Backround > &Sunrise"_s, u"&Options > B&all > &Black"_s,
                             u"&Options > &Walls > &Springy"_s }
            << Qt::Key_A << 900.0;
    }

    void playedFramesEqualAFullRepaint()
    {
        QFETCH(QStringList, options);
        QFETCH(Qt::Key, push);
        QFETCH(double, hitAt);

        Game game;
        for (const QString &option : options)
            QVERIFY2(game.choose(option), qPrintable(option));
        game.key(Qt::Key_Space);
        for (int i = 0; i < 6 && push != Qt::Key_unknown; ++i)
            game.key(push);

        // Two seconds, a frame after every tick: a fall, a hit, a flight
        // across the field and floor contacts.
        for (int tick = 0; tick < 2 * runtime::Clock::TicksPerSecond; ++tick) {
            if (tick == 30)
                game.press(game.form.shpBall.left() + hitAt, game.form.shpBall.top() + 400);
            game.tick();
            QCoreApplication::processEvents();
        }
        QVERIFY(game.form.Lives < 10);
        QVERIFY(game.form.Score > 0);

        QCOMPARE(game.stalePixels(), QRect());
    }

    void lettersOverTheMovingBallAreDrawnOnce()
    {
        // GO! and the lives stand in front of the ball, their letters
        // smoothed over what lies behind them. The ball rises behind them a
        // twip a frame for 8 pixels of the form, so that the edges of the
        // repaints cross the letters at every part of a device pixel.
        Game game;
        game.form.shpBall.setLeft(1195);
        const float bottom = game.form.lblGo.box().top + 100;
        for (float top = bottom + 120 - BallHeight; top >= bottom - BallHeight; --top) {
            game.form.shpBall.setTop(top);
            QCoreApplication::processEvents();
            QCOMPARE(game.stalePixels(), QRect());
        }
    }

    void linesAreOnePixelOfTheFormWide()
    {
        Game game;
        const QImage shown = game.shown();
        const qreal ratio = shown.devicePixelRatio();

        // Down a column through the floor line, midway between the walls.
        const int x = qRound(runtime::toPixels(5000) * ratio);
        const int floor = qRound(runtime::toPixels(FloorLine) * ratio);
        int white = 0;
        for (int y = floor - 4; y <= floor + 4; ++y)
            white += shown.pixel(x, y) == qRgb(255, 255, 255);
        QCOMPARE(white, std::max(1, qRound(ratio)));
    }
};

QTEST_MAIN(FramesTest)
#include "tst_frames.moc"
