#pragma once

// The component factory, provided to the whole view tree as IWidgetFactory:
// creates components from their tags ("zq-file-system-app").

#include <functional>
#include <optional>
#include <string>

#include "core/values/value.h"
#include "engine/view/key.h"
#include "engine/view/view.h"

namespace tavrix {

class IWidgetFactory {
 public:
  // Makes a component from an optional key and optional parameters; may
  // give nothing (nullptr).
  using Builder = std::function<engine::view::ViewPtr(const engine::view::KeyPtr& key, const ValueMapPtr& parameters)>;

  virtual ~IWidgetFactory() = default;

  // The component the tag's builder makes, or nullptr when the tag is not
  // registered or its builder gives nothing.
  virtual engine::view::ViewPtr create(const std::string& componentTag, const engine::view::KeyPtr& key = {},
                                       const ValueMapPtr& parameters = {}) const = 0;
  // The tag's builder; absent when the tag is not registered.
  virtual std::optional<Builder> factory(const std::string& componentTag) const = 0;
};

}  // namespace tavrix
