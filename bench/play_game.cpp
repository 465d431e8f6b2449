// The game exactly as it starts, with a recorder of the moments at which
// tmrGravity ticks: at exit it writes the intervals between them, in
// nanoseconds, one a line, to the file named by SKYVOLO_TICK_LOG, after a
// first line with the lives and score the game ended with.

#include "form1.h"
#include "gameinfo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <vector>

int main(int argc, char *argv[])
{
    runtime::Application application(argc, argv, gameInfo());
    Form1 form;

    QElapsedTimer sinceStart;
    sinceStart.start();
    std::vector<qint64> ticks;
    ticks.reserve(64 * 600);
    QObject::connect(&form.tmrGravity, &runtime::Timer::tick, &form,
                     [&] { ticks.push_back(sinceStart.nsecsElapsed()); });

    const int status = application.run(form);

    QFile log(qEnvironmentVariable("SKYVOLO_TICK_LOG"));
    if (!log.fileName().isEmpty() && log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        QTextStream out(&log);
        out << "# lives " << int(form.Lives) << " score " << int(form.Score) << '\n';
        for (std::size_t i = 1; i < ticks.size(); ++i)
            out << ticks[i] - ticks[i - 1] << '\n';
    }
    return status;
}
