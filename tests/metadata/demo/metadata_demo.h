#pragma once

// What the metadata demonstration's pages tell a test: the container of the
// edit page's template form (its editors and fetchData), the fields whose
// editors reported a change, in order, and what the views page's editing
// order line reported ("tap 77", "amount 77 3", "delete 77").

#include <string>
#include <vector>

#include "engine/view/key.h"

namespace demo {

engine::view::GlobalKey& showcaseContainerKey();
std::vector<std::string>& showcaseChanges();
std::vector<std::string>& orderLineCalls();
// Seeds the demo content into the frame's service, once.
void seedMetadataDemoContent();

}  // namespace demo
