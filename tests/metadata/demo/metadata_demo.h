#pragma once

// What the metadata demonstration's pages tell a test: the container of the
// edit page's template form (its editors and fetchData), the fields whose
// editors reported a change, in order, and what the views page's editing
// order line reported ("tap 77", "amount 77 3", "delete 77"), and the stored
// values of the page over odd values.

#include <string>
#include <utility>
#include <vector>

#include "core/values/value.h"
#include "engine/view/key.h"

namespace demo {

engine::view::GlobalKey& showcaseContainerKey();
std::vector<std::string>& showcaseChanges();
// The fields the page "metadata-edit-stored" stores in its copy of the record.
std::vector<std::pair<std::string, tavrix::Value>>& showcaseStoredValues();
std::vector<std::string>& orderLineCalls();
// Seeds the demo content into the frame's service, once.
void seedMetadataDemoContent();

}  // namespace demo
