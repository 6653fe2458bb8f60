#pragma once
// One run of the game: engine, content, modules, the first scene, and the main loop.
#include "app/AppOptions.h"

namespace app {

/// Runs the game with the given options; returns the process exit code.
int Run(const AppOptions& options, const char* executablePath);

}  // namespace app
