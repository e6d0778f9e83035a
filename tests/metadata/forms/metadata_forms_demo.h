#pragma once

// What the settings forms' demonstration page tells a test: the input types
// whose forms called their host back, in order, and the text the "Validate"
// button showed last (the settings and the input-validation fragment).

#include <string>
#include <vector>

namespace demo {

std::vector<std::string>& formChanges();
std::string& shownResult();

}  // namespace demo
