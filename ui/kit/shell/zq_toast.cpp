/*
 * Shows a message card in the window's toast layer and closes it on a click or after kDuration.
 * show() wraps a copy of the toast in a ZQToastEntry, which adds the click, while build() draws
 * just the card. The entry and show() share one ToastHandle, through which the click closes the
 * toast.
 */
#include "ui/kit/shell/zq_toast.h"

#include <memory>

#include "core/extensions/color_extension.h"
#include "engine/view/layout_views.h"
#include "ui/kit/shell/zq_card.h"
#include "ui/kit/shell/zq_clickable.h"

namespace tavrix {
namespace {

namespace view = engine::view;

// The text colour on a tinted card: black at 87 %.
const Color kTintedText = colorFromArgb32(0xDD000000);

// The shown toast: the card, closing its entry when clicked.
class ZQToastEntry final : public view::StatelessView {
 public:
  ZQToastEntry(std::shared_ptr<const ZQToast> toast, std::shared_ptr<view::ToastHandle> handle)
      : toast(std::move(toast)), handle(std::move(handle)) {}
  view::ViewPtr build(view::BuildContext&) const override {
    return shell::ZQClickable::make({.onPressed = [handle = handle] { handle->close(); },
                                     .mouseCursor = view::CursorShape::Default,
                                     .child = toast});
  }
  const std::shared_ptr<const ZQToast> toast;
  const std::shared_ptr<view::ToastHandle> handle;
};

}  // namespace

std::optional<Color> ZQToast::fillOf(ErrorSeverity severity) {
  if (severity == ErrorSeverity::none) return std::nullopt;
  return ColorExtension::lighten(color(severity), 250);
}

view::ToastHandle ZQToast::show(view::BuildContext& context, ErrorSeverity shownSeverity) const {
  // The copy takes the severity passed to show(), not the toast's own, and lets show() be called
  // on a temporary, since the layer holds the copy.
  auto toast = std::make_shared<const ZQToast>(params, shownSeverity);
  // The entry needs the handle before showToast has returned one, so an empty handle is shared
  // first and filled by the assignment below.
  auto handle = std::make_shared<view::ToastHandle>();
  *handle = view::showToast(context, {.content = std::make_shared<const ZQToastEntry>(toast, handle),
                                      .duration = kDuration,
                                      .plain = true});
  return *handle;
}

view::ViewPtr ZQToast::build(view::BuildContext&) const {
  const std::optional<Color> fill = fillOf(severity);
  view::ViewPtr lines = view::Column({.children = {params.title, params.text},
                                      .spacing = 4,
                                      .crossAlign = params.alignment});
  if (!fill) {
    // Unfilled: the kit's own card on the page's colours.
    return ZQCard::make({.child = std::move(lines)});
  }
  // The border repeats the fill, so no edge shows. Fill and text are fixed colour values rather
  // than palette names, so the dark text stays on its light tint in dark mode too.
  return ZQCard::make({.child = std::move(lines),
                       .color = view::ColorRef(*fill),
                       .foreground = view::ColorRef(kTintedText),
                       .borderColor = view::ColorRef(*fill)});
}

}  // namespace tavrix
