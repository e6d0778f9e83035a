#pragma once

// The system's component registry, except that the tags the scaffold's tests
// open as plain applications and slide-outs make the "not built yet" page, so
// that a tab shows a page of its own whatever is built.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/reactive/i_widget_factory.h"
#include "ui/components/registry/zq_not_built_component.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix::testing {

inline constexpr std::array<std::string_view, 6> kStandInTags{
    "zq-customers-app", "zq-metrics-machine-app", "zq-simple-order-processor-app", "zq-json-import-app",
    "zq-test-app",      "zq-user-connector-slideout"};

class StandInWidgetFactory : public IWidgetFactory {
 public:
  engine::view::ViewPtr create(const std::string& componentTag, const engine::view::KeyPtr& key = {},
                               const ValueMapPtr& parameters = {}) const override {
    auto builder = factory(componentTag);
    return builder ? (*builder)(key, parameters) : nullptr;
  }
  std::optional<Builder> factory(const std::string& componentTag) const override {
    for (auto tag : kStandInTags) {
      if (tag != componentTag) continue;
      return [componentTag](const engine::view::KeyPtr& key, const ValueMapPtr& parameters) -> engine::view::ViewPtr {
        return std::make_shared<const ZQNotBuiltComponent>(componentTag, key, parameters);
      };
    }
    return system_.factory(componentTag);
  }

 private:
  ZQWidgetFactory system_;
};

}  // namespace tavrix::testing
