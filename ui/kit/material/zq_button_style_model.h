#pragma once

// The interface-wide button look of the desktop kit.

#include <memory>
#include <optional>
#include <string>

#include "core/reactive/zq_change_notifier.h"

namespace tavrix {

enum class ZQButtonStyle { filled, outlined, icon };

// "ZQButtonStyle.icon".
std::string toString(ZQButtonStyle style);

struct ZQButtonStyleModelParams {
  ZQButtonStyle style = ZQButtonStyle::icon;
  bool withAccentColor = true;
};

// How buttons look across the interface. Setters notify only on a change.
class ZQButtonStyleModel : public ZQChangeNotifier {
 public:
  explicit ZQButtonStyleModel(ZQButtonStyleModelParams params = {})
      : style_(params.style), withAccentColor_(params.withAccentColor) {}

  ZQButtonStyle style() const { return style_; }
  bool withAccentColor() const { return withAccentColor_; }
  void setStyle(ZQButtonStyle style);
  void setWithAccentColor(bool value);

  // A new model with the style and the given flag, or this model's flag.
  std::shared_ptr<ZQButtonStyleModel> copyWith(ZQButtonStyle style,
                                               std::optional<bool> withAccentColor = std::nullopt) const;

 private:
  ZQButtonStyle style_;
  bool withAccentColor_;
};

}  // namespace tavrix
