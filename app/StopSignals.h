#pragma once
// SIGINT and SIGTERM ask the main loop to stop at the end of the current frame, so
// that the frame's save is written before the process ends.
namespace app {

/// Installs the handlers (before the window library, which keeps handlers it finds).
void InstallStopSignals();
/// Restores the default handlers.
void RemoveStopSignals();
/// The number of the signal that asked to stop, or 0.
int StopSignal();

}  // namespace app
