#pragma once
// What the executable returns; the README lists the same table.
namespace app {

enum ExitCode : int {
  kExitOk = 0,
  /// A content file is broken or missing, or the run could not finish its job (a
  /// screenshot not written); one line on stderr names the file, the JSON path and the fault.
  kExitContentError = 1,
  /// The command line was wrong (unknown flag, value out of range, no content folder).
  kExitUsage = 2,
  /// Ended by SIGINT / SIGTERM after the frame's save was written: 128 + signal number.
  kExitSignalBase = 128,
};

}  // namespace app
