/*
 * Supplies runtime::Application with the game's name, its SKYVOLO_VERSION string and three icon
 * sizes.
 */
#include "gameinfo.h"

using namespace Qt::StringLiterals;

runtime::ApplicationInfo gameInfo()
{
    return { .name = u"skyvolo"_s,
             .version = QStringLiteral(SKYVOLO_VERSION),
             .iconFiles = { u":/assets/icon-16.png"_s, u":/assets/icon-32.png"_s, u":/assets/icon-48.png"_s } };
}
