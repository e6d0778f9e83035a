#pragma once

// What the metadata demonstration's edit page tells a test: the container
// of the template's form (its editors and fetchData), and the fields whose
// editors reported a change, in order.

#include <string>
#include <vector>

#include "engine/view/key.h"

namespace demo {

engine::view::GlobalKey& showcaseContainerKey();
std::vector<std::string>& showcaseChanges();

}  // namespace demo
