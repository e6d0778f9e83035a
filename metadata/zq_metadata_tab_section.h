#pragma once

// One box of fields on a DNA key tab page: without caption the fields in a
// column; with one, a bordered box with a caption bar coloured by the state
// of its fields (red while the validation report names its key; green, red,
// amber or blue by the history operations under it; else the theme's
// primary colour), the fields and an optional footnote in italics. A
// captioned section that comes to no more than its caption bar (42 pixels:
// its fields are all hidden) is kept, laid out, but not shown.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/reactive/zq_change_notifier.h"
#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix {

// Whether a captioned section is hidden; notifies only on a change.
class ZQMetadataTabSectionModel : public ZQChangeNotifier {
 public:
  bool hidden() const { return hidden_; }
  void setHidden(bool hidden);

 private:
  bool hidden_ = false;
};

struct ZQMetadataTabSectionParams {
  engine::view::KeyPtr key{};
  std::optional<std::string> caption{};
  std::optional<std::string> footnote{};
  std::vector<engine::view::ViewPtr> items{};
  double width = 0;
  std::optional<std::string> validationKey{};
};

class ZQMetadataTabSection final
    : public engine::view::ParamsView<ZQMetadataTabSection, ZQMetadataTabSectionParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The caption bar's colour: the fields' state colour, else none (the
  // theme's primary colour).
  static std::optional<engine::view::Color> captionColor(const std::optional<std::string>& validationKey,
                                                         const nlohmann::ordered_json* report,
                                                         const nlohmann::ordered_json* diff);
  // The weight of a section in the newspaper columns: its items, and one more
  // for a caption.
  static std::int64_t chunkWeight(const engine::view::ViewPtr& section);

  static constexpr double kCaptionHeight = 42;
  static constexpr engine::view::Color kBorder = engine::view::Color::rgb(0xEAEAEA);
};

}  // namespace tavrix
