#include "runner/my_application.h"

int main(int argc, char** argv) {
  auto application = tavrix::runner::MyApplication::create();
  const int status = application->run(argc, argv);
  const int result = application->requestedExit().value_or(status);
  application.reset();
  return result;
}
