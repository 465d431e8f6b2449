// The baseline of play: a bare window of the game's client size that
// repaints one ball-sized rectangle (65 by 57 pixels) 64 times a second, on
// the same kind of schedule as the game's clock: each tick is due at a
// whole multiple of 1/64 s from the start, and the wait is rounded up to
// whole milliseconds. Escape closes it; at exit it writes the intervals
// between its ticks, in nanoseconds, one a line, to the file named by
// SKYVOLO_TICK_LOG, after a first comment line.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

class BareWidget : public QWidget
{
public:
    BareWidget()
    {
        setWindowTitle(QStringLiteral("Bare widget"));
        setFixedSize(736, 590);
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_waker.setSingleShot(true);
        m_waker.setTimerType(Qt::PreciseTimer);
        connect(&m_waker, &QTimer::timeout, this, &BareWidget::wake);
        m_sinceStart.start();
        m_ticks.reserve(64 * 600);
        scheduleNext();
    }

    void writeTicks(const QString &fileName) const
    {
        QFile log(fileName);
        if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            return;
        QTextStream out(&log);
        out << "# bare widget\n";
        for (std::size_t i = 1; i < m_ticks.size(); ++i)
            out << m_ticks[i] - m_ticks[i - 1] << '\n';
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(0x42, 0x00, 0x01));
        painter.fillRect(Box, m_lit ? Qt::white : Qt::lightGray);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            close();
        else
            QWidget::keyPressEvent(event);
    }

private:
    static constexpr qint64 NanosecondsPerTick = 1'000'000'000 / 64;
    static constexpr QRect Box { 336, 160, 65, 57 };

    void wake()
    {
        const qint64 due = m_sinceStart.nsecsElapsed() / NanosecondsPerTick;
        if (due >= m_nextTick) {
            m_nextTick = due + 1;
            m_ticks.push_back(m_sinceStart.nsecsElapsed());
            m_lit = !m_lit;
            update(Box);
        }
        scheduleNext();
    }

    void scheduleNext()
    {
        const qint64 wait = m_nextTick * NanosecondsPerTick - m_sinceStart.nsecsElapsed();
        m_waker.start(int(std::max<qint64>(0, (wait + 999'999) / 1'000'000)));
    }

    QTimer m_waker;
    QElapsedTimer m_sinceStart;
    qint64 m_nextTick = 1;
    std::vector<qint64> m_ticks;
    bool m_lit = false;
};

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    BareWidget widget;
    widget.move(133, 62);
    widget.show();
    const int status = QApplication::exec();
    if (const QString log = qEnvironmentVariable("SKYVOLO_TICK_LOG"); !log.isEmpty())
        widget.writeTicks(log);
    return status;
}
