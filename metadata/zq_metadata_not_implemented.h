#pragma once

// What a field shows whose component the registry does not hold: the red
// label "Not implemented yet (1): <tag>(<view type>)", the same text as its
// tooltip, laid out for the view type. The drawn tables paint its display.

#include <string>

#include "core/types/view_type.h"
#include "engine/view/view.h"
#include "metadata/input_types/i_metadata_components.h"

namespace tavrix {

class ZQMetadataNotImplemented final : public engine::view::StatelessView, public IMetadataDisplaySource {
 public:
  ZQMetadataNotImplemented(std::string tag, ViewType viewType, bool fullWidth);
  static engine::view::ViewPtr make(std::string tag, ViewType viewType, bool fullWidth);

  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override { return display_; }
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  const std::string& text() const { return display_.text; }
  static std::string textFor(std::string_view tag, ViewType viewType);
  static constexpr engine::view::Color kColor = engine::view::Color::rgb(0xDC3545);

 private:
  MetadataDisplay display_;
  ViewType viewType_;
  bool fullWidth_;
};

}  // namespace tavrix
