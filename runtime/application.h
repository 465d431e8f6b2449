#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QApplication;

namespace runtime {

class Form;

struct ApplicationInfo
{
    QString name; // the program's name, as its file is called
    QString version;
    QStringList iconFiles; // one picture of the icon for each size
};

// The program's run time: opens the connection to the display, then shows
// the start-up form and runs the message loop until the program ends.
class Application
{
public:
    // Without a display to open the window on, says so in one line and
    // ends the program with status 1.
    Application(int &argc, char **argv, const ApplicationInfo &info);
    ~Application();

    // Raises the form's Load, shows it and runs the message loop.
    int run(Form &startupForm);

private:
    std::unique_ptr<QApplication> m_application;
};

} // namespace runtime
