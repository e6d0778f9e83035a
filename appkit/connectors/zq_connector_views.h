#pragma once

// What the connector slide-outs show alike: the search field above the
// two-list chooser with the filter it delivered last, the caption of the
// slide-out, and the progress of a batch run ("3 / 10" under a bar).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/view/view.h"
#include "lists/filters/zq_list_filter_simple.h"
#include "ui/components/picklist/zq_listbox.h"

namespace engine::log {
class Logger;
}

namespace tavrix {

class ZQConnectorSearch {
 public:
  engine::view::ViewPtr field(ZQListFilterLabelProvider labels,
                              std::function<void(ZQListFilterSimpleFilter)> onFilter) const;
  // Keeps the filter, with the trace and log line of the slide-out's logger.
  void set(ZQListFilterSimpleFilter filter, const engine::log::Logger& logger);
  // For both lists of the chooser; none before the first search.
  std::function<ZQRecordItems(const ZQRecordItems&)> filter() const;

 private:
  std::optional<ZQListFilterSimpleFilter> filter_;
};

engine::view::ViewPtr zqConnectorCaption(const std::string& componentId);
engine::view::ViewPtr zqConnectorProgress(std::size_t done, std::size_t total);

}  // namespace tavrix
