#include "app/pages/page_controls.h"

#include <utility>

#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "engine/view/pointer_views.h"
#include "core/reactive/zq_consumer.h"
#include "engine/view/input_views.h"
#include "ui/kit/icons/icon_theme.h"
#include "ui/kit/shell/zq_dark_mode_model.h"
#include "ui/kit/shell/zq_locale_model.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix::pages {
namespace {

namespace view = engine::view;
using view::ViewPtr;

ViewPtr icon(shell::ZQIcons which, std::optional<view::ColorRef> color, double size) {
  return std::make_shared<IconTheme>(IconThemeData{.size = size, .color = color}, shell::ZQIcon::make(which));
}

class ButtonBody final : public view::StatelessView {
 public:
  explicit ButtonBody(PageButtonParams p) : params(std::move(p)) {}
  ViewPtr build(view::BuildContext& context) const override {
    const auto& style = ZQShellTheme::of(context);
    const auto& c = style.colors;
    view::ColorRef background = c.primary, foreground = c.primaryForeground;
    std::optional<view::ColorRef> border;
    switch (params.variant) {
      case ButtonVariant::primary:
        break;
      case ButtonVariant::outline:
        background = c.background;
        foreground = c.foreground;
        border = c.input;
        break;
      case ButtonVariant::ghost:
      case ButtonVariant::link:
        background = c.background;
        foreground = params.variant == ButtonVariant::link ? c.primary : c.foreground;
        break;
    }
    view::TextStyle label = params.small ? style.metrics.typography.xSmall : style.metrics.typography.small;
    label.color = foreground;
    label.weight = 500;
    label.italic = params.italic;
    label.underline = params.variant == ButtonVariant::link;
    std::vector<ViewPtr> row;
    if (params.leadingIcon) row.push_back(icon(*params.leadingIcon, foreground, 16));
    if (!params.label.empty()) row.push_back(view::Text(params.label, label));
    const bool link = params.variant == ButtonVariant::link;
    return view::DecoratedBox({
        .color = link ? std::optional<view::ColorRef>{} : std::optional<view::ColorRef>{background},
        .borderColor = border,
        .borderWidth = border ? 1.0 : 0.0,
        .radius = 6,
        .padding = link ? view::EdgeInsets::all(2) : view::EdgeInsets::symmetric(16, 8),
        .child = view::Row({.children = std::move(row),
                            .spacing = 8,
                            .mainAlign = view::MainAlign::Center,
                            .crossAlign = view::CrossAlign::Center}),
    });
  }
  PageButtonParams params;
};

class PasswordField final : public view::StatefulView {
 public:
  explicit PasswordField(PasswordFieldParams p) : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<view::StateBase> createState() const override;
  const PasswordFieldParams params;
};

class PasswordFieldState final : public view::State<PasswordField> {
 public:
  void initState() override { listen(); }
  void didUpdateView(const PasswordField& old) override {
    if (old.params.controller != view().params.controller) listen();
  }
  void dispose() override { text_.reset(); }

  ViewPtr build(view::BuildContext&) override {
    const auto& p = view().params;
    std::vector<FieldFeature> trailing;
    if (p.controller && !p.controller->text().empty()) {
      trailing.push_back({.icon = revealed_ ? shell::ZQIcons::eyeOn : shell::ZQIcons::eyeOff,
                          .onHold = [this](bool held) { setState([this, held] { revealed_ = held; }); }});
    }
    trailing.insert(trailing.end(), p.trailing.begin(), p.trailing.end());
    return pageTextField({.controller = p.controller,
                          .focusNode = p.focusNode,
                          .obscure = !revealed_,
                          .autofocus = p.autofocus,
                          .trailing = std::move(trailing),
                          .onSubmitted = p.onSubmitted,
                          .invalid = p.invalid});
  }

 private:
  void listen() {
    text_.listen(view().params.controller, [this] {
      const bool empty = view().params.controller->text().empty();
      if (empty != empty_) setState([this, empty] { empty_ = empty; });
    });
    empty_ = !view().params.controller || view().params.controller->text().empty();
  }
  view::ListenerBinding<view::TextEditingController> text_;
  bool empty_ = true;
  bool revealed_ = false;
};

std::unique_ptr<view::StateBase> PasswordField::createState() const { return std::make_unique<PasswordFieldState>(); }

class ToastBody final : public view::StatelessView {
 public:
  ToastBody(ToastSeverity severity, std::string title, std::string text)
      : severity(severity), title(std::move(title)), text(std::move(text)) {}
  ViewPtr build(view::BuildContext&) const override {
    // Toasts live in the overlay, above the shell's theme view: they name
    // the shell's palette colours directly.
    const auto& c = ZQShellPalette::namesOf(ZQShellVariant::page);
    const view::ColorRef accent = severity == ToastSeverity::error ? c.destructive
                                  : severity == ToastSeverity::ok  ? c.success
                                                                   : c.primary;
    return view::SizedBox({.width = 360,
                           .child = view::Column({.children = {view::Text(title, {.color = accent, .size = 14, .weight = 600}),
                                                               view::Text({.text = text,
                                                                           .style = {.color = c.foreground, .size = 13},
                                                                           .wrap = true})},
                                                  .spacing = 4})});
  }
  ToastSeverity severity;
  std::string title;
  std::string text;
};

}  // namespace

ViewPtr pageButton(PageButtonParams p) {
  auto key = p.key;
  auto onPressed = p.onPressed;
  auto tooltip = p.tooltip;
  const double width = p.width;
  ViewPtr button = view::Button({.key = key,
                                 .child = std::make_shared<ButtonBody>(std::move(p)),
                                 .onPressed = std::move(onPressed),
                                 .flat = true,
                                 .tooltip = std::move(tooltip)});
  if (width > 0) return view::SizedBox({.width = width, .child = button});
  return button;
}

ViewPtr iconButton(shell::ZQIcons which, std::function<void()> onPressed, std::string tooltip, double size) {
  return view::Button({.child = icon(which, std::nullopt, size),
                       .onPressed = std::move(onPressed),
                       .flat = true,
                       .tooltip = std::move(tooltip)});
}

ViewPtr pageTextField(PageTextFieldParams p) {
  std::vector<ViewPtr> row;
  if (p.leadingIcon) row.push_back(icon(*p.leadingIcon, std::nullopt, 16));
  row.push_back(view::Expanded({.child = view::TextInput({.controller = p.controller,
                                                          .focusNode = p.focusNode,
                                                          .placeholder = p.placeholder,
                                                          .onSubmitted = p.onSubmitted,
                                                          .obscure = p.obscure,
                                                          .autofocus = p.autofocus})}));
  for (const auto& feature : p.trailing) {
    if (feature.onHold) {
      auto hold = feature.onHold;
      row.push_back(view::Cursor({.shape = view::CursorShape::Pointer,
                                  .child = view::Gesture({.child = icon(feature.icon, std::nullopt, 16),
                                                          .onPointerDown = [hold](const view::PointerEvent&) { hold(true); },
                                                          .onPointerUp = [hold](const view::PointerEvent&) { hold(false); },
                                                          .onExit = [hold] { hold(false); }})}));
    } else {
      row.push_back(iconButton(feature.icon, feature.onPressed, feature.tooltip, 16));
    }
  }
  ViewPtr field = view::Row({.children = std::move(row), .spacing = 4, .crossAlign = view::CrossAlign::Center});
  return view::SizedBox({.key = p.key, .width = p.width > 0 ? std::optional<double>(p.width) : std::nullopt, .child = field});
}

ViewPtr passwordField(PasswordFieldParams p) { return std::make_shared<PasswordField>(std::move(p)); }

void showPageToast(view::BuildContext& context, ToastSeverity severity, std::string title, std::string text) {
  view::showToast(context, {.content = std::make_shared<ToastBody>(severity, std::move(title), std::move(text))});
}

ViewPtr pageCard(ViewPtr child, double padding) {
  const auto& c = ZQShellPalette::namesOf(ZQShellVariant::page);
  return view::DecoratedBox({.color = c.card,
                             .borderColor = c.border,
                             .borderWidth = 1,
                             .radius = 8,
                             .padding = view::EdgeInsets::all(padding),
                             .child = std::move(child)});
}

ViewPtr divider(bool vertical) {
  const auto& c = ZQShellPalette::namesOf(ZQShellVariant::page);
  return view::DecoratedBox({.color = c.border,
                             .child = vertical ? view::SizedBox({.width = 1.0}) : view::SizedBox({.height = 1.0})});
}

ViewPtr darkModeToggle() {
  return ZQConsumer<shell::ZQDarkModeModel>({.builder = [](view::BuildContext&, shell::ZQDarkModeModel& model) {
    const bool dark = model.mode() == ThemeMode::dark;
    return iconButton(dark ? shell::ZQIcons::lightMode : shell::ZQIcons::darkMode, [&model] { model.toggleMode(); });
  }});
}

ViewPtr localePicker() {
  return ZQConsumer<shell::ZQLocaleModel>({.builder = [](view::BuildContext&, shell::ZQLocaleModel& model) {
    const bool dutch = model.locale().rfind("nl", 0) == 0;
    return view::Select({.items = {"English", "Nederlands"},
                         .selected = dutch ? 1 : 0,
                         .onChanged = [&model](int i) { model.setLocale(i == 1 ? "nl_NL" : "en_US"); }});
  }});
}

}  // namespace tavrix::pages
