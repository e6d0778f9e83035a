#pragma once

// The component registry: component tags ("zq-file-system-app") to the
// functions that create their components. The table is shared by every
// ZQWidgetFactory and built once, on first use, from the registrations that
// the components' own files make when the library is loaded; only the known
// tags of the system can be registered, and nothing changes the table
// afterwards. A known tag whose component is not built yet creates a
// ZQNotBuiltComponent, which says so in the component's place.
//
//   // in a component's .cpp:
//   static const ZQWidgetFactory::Registration reg("zq-user-info", &ZQUserInfo::create);

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/reactive/i_widget_factory.h"

namespace tavrix {

class ZQWidgetFactory final : public IWidgetFactory {
 public:
  ZQWidgetFactory() = default;

  // The component made by the tag's create function from the key and the
  // parameters, or nullptr when the tag is not one of the system's (a
  // non-empty unknown tag logs "No component for <tag>" at SEVERE).
  engine::view::ViewPtr create(const std::string& componentTag, const engine::view::KeyPtr& key = {},
                               const ValueMapPtr& parameters = {}) const override;
  // The tag's create function; absent (and logged as above) otherwise.
  std::optional<Builder> factory(const std::string& componentTag) const override;

  // Every tag of the system, in registration order.
  static std::span<const std::string_view> knownTags();
  // The tags whose components are built (registered).
  static std::size_t registeredCount();

  // Adds a create function for a known tag. Throws std::logic_error for an
  // unknown tag, for a tag registered twice, and once the table has been
  // used.
  struct Registration {
    Registration(std::string_view tag, Builder create);
  };
};

}  // namespace tavrix
