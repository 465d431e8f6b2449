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
QByteArray noDisplayReason;
QList<std::pair<QtMsgType, QString>> heldMessages;

// Why no display could be opened, naming the one that was tried: the one
// given by Qt's own option -display NAME (the last one counts, as for Qt),
// else the one in DISPLAY.
QByteArray whyNoDisplay(int argc, char **argv)
{
    QByteArray option;
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "-display" || argument == "--display")
            option = argv[++i];
    }
    if (!option.isNull())
        return "the display " + option + " named by -display could not be opened";
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return "the display " + qgetenv("DISPLAY") + " named by DISPLAY could not be opened";
    return "no display was named (is DISPLAY set?)";
}

void holdStartUpMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtFatalMsg) {
        heldMessages.append({ type, message });
        return;
    }
    std::fprintf(stderr, "%s: cannot open the game window: %s\n", programName.constData(),
                 noDisplayReason.constData());
    std::_Exit(1);
}

} // namespace

Application::Application(int &argc, char **argv, const ApplicationInfo &info)
{
    programName = info.name.toLocal8Bit();
    noDisplayReason = whyNoDisplay(argc, argv);
    const QtMessageHandler previous = qInstallMessageHandler(holdStartUpMessage);
    m_application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const auto &[type, message] : std::as_const(heldMessages))
        qt_message_output(type, QMessageLogContext(), message);
    heldMessages.clear();

    // A form's design places everything in twips from the left, so every
    // window, menu and box lays out left to right, whatever Qt's option
    // -reverse or the language ask for.
    QApplication::setLayoutDirection(Qt::LeftToRight);

    // No display name is set: Qt would add it to the title of every window
    // that does not end with it, and a window shows its caption alone.
    QApplication::setApplicationName(info.name);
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
