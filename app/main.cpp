/*
 * Parses the command line, then runs the application unless parsing returns an exit code.
 */
#include "app/AppOptions.h"
#include "app/Application.h"

int main(int argc, char** argv) {
  app::AppOptions options;
  if (auto exitCode = app::ParseCommandLine(argc, argv, options)) return *exitCode;
  return app::Run(options, argv[0]);
}
