/*
 * Starts the game: opens the display, then loads, shows and runs Form1.
 */
#include "form1.h"
#include "gameinfo.h"

int main(int argc, char *argv[])
{
    runtime::Application application(argc, argv, gameInfo());
    Form1 form;
    return application.run(form);
}
