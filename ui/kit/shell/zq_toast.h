#pragma once

// The shop shell's toast: a short message card (a title above a text) shown
// in the window's toast layer, at the bottom right, for five seconds. A
// click anywhere on it closes it at once. The card is filled with the
// severity's colour lightened by 250 (a very light tint), except for the
// severity none, whose card is not filled.
//
//   ZQToast({.title = ZQText::make("Information"), .text = ZQText::make("Password copied")})
//       .show(context, ErrorSeverity::info);

#include <chrono>

#include "core/types/error_severity.h"
#include "engine/view/overlay.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQToastParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr title{};
  // The message below the title.
  engine::view::ViewPtr text{};
  // Where the title and the text lie across the card.
  engine::view::CrossAlign alignment = engine::view::CrossAlign::Start;
};

class ZQToast final : public engine::view::StatelessView {
 public:
  static constexpr std::chrono::milliseconds kDuration{5000};

  explicit ZQToast(ZQToastParams params, ErrorSeverity severity = ErrorSeverity::none)
      : StatelessView(params.key), params(std::move(params)), severity(severity) {}

  // Shows the toast of the severity in the toast layer of context's window
  // (the nearest overlay; throws std::logic_error without one). The handle
  // closes it early.
  engine::view::ToastHandle show(engine::view::BuildContext& context, ErrorSeverity severity) const;

  // The card's fill: the severity's colour lightened by 250; nothing for none.
  static std::optional<Color> fillOf(ErrorSeverity severity);

  // The card, as the toast layer shows it (without closing on a click).
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  const ZQToastParams params;
  const ErrorSeverity severity;
};

}  // namespace tavrix
