// What one frame of the game costs to paint: the whole client area, and
// what one clock tick of play repaints (the ball's old and new boxes). Both
// go the way the game's frames go: the area is invalidated, then the event
// loop paints it and flushes it to the screen. For reference, the same two
// frames of a bare widget that only fills what it is asked to: the least
// any widget pays for a frame. Runs on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.

#include "form1.h"

#include "runtime/messagebox.h"

#include <QApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// Counts the client area's paint events and the pixels they cover, so that
// a benchmark shows that it measured real painting. At the top of its
// flight the ball stands still for a tick, and nothing is painted then.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *area) { area->installEventFilter(this); }

    long long paints = 0;
    long long pixels = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
                pixels += qint64(rect.width()) * rect.height();
        }
        return false;
    }
};

class BareWidget : public QWidget
{
public:
    BareWidget()
    {
        setFixedSize(736, 590);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(0x42, 0x00, 0x01));
    }
};

void report(benchmark::State &state, const PaintCounter &counter, long long paintsBefore, long long pixelsBefore)
{
    const long long paints = counter.paints - paintsBefore;
    if (paints == 0)
        state.SkipWithError("nothing was painted");
    state.counters["frames_per_iteration"] = double(paints) / double(state.iterations());
    state.counters["px_per_frame"] = double(counter.pixels - pixelsBefore) / double(std::max(1LL, paints));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication application(argc, argv);

    // Boxes are never shown: the ball is kept off the floor anyway.
    runtime::setMessageBoxPresenter([](const runtime::MessageBoxRequest &, QWidget *) {});
    Form1 form;
    form.clock().setManual(true);
    form.load();
    form.showAtPlace();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    QWidget *area = form.clientArea();
    PaintCounter counter(area);
    QCoreApplication::processEvents();

    benchmark::RegisterBenchmark("full_window_paint", [&](benchmark::State &state) {
        const long long paints = counter.paints, pixels = counter.pixels;
        for (auto _ : state) {
            area->update();
            QCoreApplication::processEvents();
        }
        report(state, counter, paints, pixels);
    });

    benchmark::RegisterBenchmark("tick_repaint", [&](benchmark::State &state) {
        QTest::keyClick(area, Qt::Key_Space);
        QCoreApplication::processEvents();
        const long long paints = counter.paints, pixels = counter.pixels;
        for (auto _ : state) {
            // Thrown up again well above the floor line, as a hit would.
            if (form.shpBall.top() > 6000)
                form.VelocityY = -100;
            form.clock().advance(1);
            QCoreApplication::processEvents();
        }
        report(state, counter, paints, pixels);
        QTest::keyClick(area, Qt::Key_P);
        QCoreApplication::processEvents();
    });

    // Beside the game's window, so that neither hides the other on a screen.
    BareWidget bare;
    bare.move(form.frameGeometry().topRight() + QPoint(10, 0));
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare))
        return 1;
    PaintCounter bareCounter(&bare);
    const auto bareFrames = [&](benchmark::State &state, const QRect &rect) {
        const long long paints = bareCounter.paints, pixels = bareCounter.pixels;
        for (auto _ : state) {
            bare.update(rect);
            QCoreApplication::processEvents();
        }
        report(state, bareCounter, paints, pixels);
    };
    benchmark::RegisterBenchmark("bare_full_paint", bareFrames, bare.rect());
    // The ball's box and one row more: what a tick of a slowly falling ball repaints.
    benchmark::RegisterBenchmark("bare_ball_repaint", bareFrames, QRect(335, 159, 67, 60));

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
