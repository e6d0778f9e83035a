#include "app/tavrix_main.h"

namespace tavrix {

void tavrixMain(const std::vector<std::string>& args) {
  (void)args;
}

}  // namespace tavrix
