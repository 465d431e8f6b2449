#pragma once

#include "runtime/application.h"

// What the desktop knows of the game: its name, version and icon.
runtime::ApplicationInfo gameInfo();
