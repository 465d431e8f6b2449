// The game exactly as it starts, ending after the client area's first frame.

#include "firstpaint.h"
#include "form1.h"
#include "gameinfo.h"

int main(int argc, char *argv[])
{
    runtime::Application application(argc, argv, gameInfo());
    Form1 form;
    QuitAfterFirstPaint quit(form.clientArea());
    return application.run(form);
}
