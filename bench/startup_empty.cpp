// The baseline of start-up: an empty main window of the game's size with a
// menu bar of three menus, ending after its first frame. With --stay it
// stays open, as the baseline of a waiting window.

#include "firstpaint.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const bool stay = QCoreApplication::arguments().contains(u"--stay");

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Exit"));
    window.menuBar()->addMenu(QStringLiteral("&Options"))->addAction(QStringLiteral("&Walls"));
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
    auto *central = new QWidget;
    central->setFixedSize(736, 590);
    window.setCentralWidget(central);

    std::unique_ptr<QuitAfterFirstPaint> quit;
    if (!stay)
        quit = std::make_unique<QuitAfterFirstPaint>(central);
    window.show();
    return QApplication::exec();
}
