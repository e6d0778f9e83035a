#pragma once

// The message dialog of the desktop: a title row (the severity's icon and the
// title in the severity's colour, and a copy button for a detail), the
// message and, when there is one, the detail in a scrolling area. It has no
// close control of its own; whoever shows it decides how it closes (the
// error handler's pop-up closes on a click outside):
//
//   ZQPopup::show(context, {.title = "Error", .message = "Saving failed",
//                           .detail = trace, .severity = ErrorSeverity::error});
//
// The copy button puts the detail on the clipboard and fires SimpleOkEvent
// "Copied" / "Gekopieerd" on the event bus the pop-up is given.

#include <memory>
#include <optional>
#include <string>

#include "core/types/error_severity.h"
#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

class EventBus;
class TavrixText;

struct ZQPopupParams {
  engine::view::KeyPtr key{};
  std::string title{};
  std::string message{};
  std::optional<std::string> detail{};
  ErrorSeverity severity = ErrorSeverity::none;
  // Where "Copied" goes, and the catalogue it is told in: those of the view
  // that shows the pop-up when not given (a dialog does not see the
  // providers of the view that opened it).
  std::shared_ptr<EventBus> bus{};
  const TavrixText* texts = nullptr;
};

class ZQPopup final : public engine::view::ParamsView<ZQPopup, ZQPopupParams> {
 public:
  static constexpr double kWidth = 560;
  static constexpr double kLineHeight = 22;
  static constexpr double kMaximumDetailHeight = 220;

  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  // Whether the detail is shown (and can be copied): it holds more than line
  // breaks.
  static bool showsDetail(const std::optional<std::string>& detail);
  // The detail area's height: 22 per line, at most 220.
  static double detailHeight(const std::string& detail);
  static material::ZQIcons icon(ErrorSeverity severity);

  // Shows the pop-up as a modal dialog over a half-black barrier; a click on
  // the barrier closes it when `dismissible`. Completes when it closes. The
  // bus and language are taken from `context` when the params have none.
  static engine::async::Future<std::optional<bool>> show(engine::view::BuildContext& context, ZQPopupParams params,
                                                         bool dismissible = true);
};

}  // namespace tavrix
