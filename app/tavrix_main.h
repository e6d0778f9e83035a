#pragma once

#include <string>
#include <vector>

namespace tavrix {

// Entry point of the application library. The runner hands it the command
// line without the program name.
void tavrixMain(const std::vector<std::string>& args);

}  // namespace tavrix
