#include "application.h"

#include "form.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

namespace runtime {

namespace {

// While the connection to the display opens, Qt's own messages are held
// back: without a display it ends the program with a fatal message, which
// becomes one clear line and exit status 1 instead of an abort.
QByteArray programName;
QList<std::pair<QtMsgType, QString>> heldMessages;

void holdStartUpMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtFatalMsg) {
        heldMessages.append({ type, message });
        return;
    }
    std::fprintf(stderr, "%s: cannot open the game window: no display could be opened (is DISPLAY set?)\n",
                 programName.constData());
    std::_Exit(1);
}

} // namespace

Application::Application(int &argc, char **argv, const ApplicationInfo &info)
{
    programName = info.name.toLocal8Bit();
    const QtMessageHandler previous = qInstallMessageHandler(holdStartUpMessage);
    m_application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const auto &[type, message] : std::as_const(heldMessages))
        qt_message_output(type, QMessageLogContext(), message);
    heldMessages.clear();

    QApplication::setApplicationName(info.name);
    QApplication::setApplicationDisplayName(info.displayName);
    QApplication::setApplicationVersion(info.version);
    QApplication::setDesktopFileName(info.name);
    QIcon icon;
    for (const QString &file : info.iconFiles)
        icon.addFile(file);
    QApplication::setWindowIcon(icon);
}

Application::~Application() = default;

int Application::run(Form &startupForm)
{
    startupForm.load();
    startupForm.showAtPlace();
    return QApplication::exec();
}

} // namespace runtime
