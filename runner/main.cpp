#include <string>
#include <vector>

#include "app/tavrix_command_line.h"
#include "app/toolkit_language.h"
#include "runner/my_application.h"
#include "runner/session_bus.h"

int main(int argc, char** argv) {
  // Help and a rejected command line are answered before GTK opens a
  // display: they work where there is none.
  if (auto status = tavrix::commandLineExitStatus(std::vector<std::string>(argv + 1, argv + argc))) return *status;
  // Before GTK starts and reads its translations, and before any thread.
  tavrix::nameToolkitLanguage();
  // Before GTK starts its accessibility bridge, which looks for the bus too.
  tavrix::runner::settleSessionBus();
  auto application = tavrix::runner::MyApplication::create();
  const int status = application->run(argc, argv);
  const int result = application->requestedExit().value_or(status);
  application.reset();
  return result;
}
