#include "form1.h"

#include "runtime/application.h"

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    runtime::Application application(argc, argv,
                                      { .name = u"skyvolo"_s,
                                        .displayName = u"Skyvolo!"_s,
                                        .version = QStringLiteral(SKYVOLO_VERSION),
                                        .iconFiles = { u":/assets/icon-16.png"_s, u":/assets/icon-32.png"_s,
                                                       u":/assets/icon-48.png"_s } });
    Form1 form;
    return application.run(form);
}
