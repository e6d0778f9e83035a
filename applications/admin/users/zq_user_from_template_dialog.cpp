/*
 * Lets the operator pick a template user from a drop-down and hands the choice back as a future.
 * The state rebuilds the options from the template names on each build and keeps the current
 * choice in selection_. Picking an option changes it through setState, and the next build shows
 * its label. The caller learns nothing until a button closes the dialog: Apply passes selection_
 * on, Cancel passes nullopt.
 */
#include "applications/admin/users/zq_user_from_template_dialog.h"

#include "appkit/record_admin/zq_admin_texts.h"
#include "applications/admin/users/zq_user_templates.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_dropdown.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// Value of the "none" entry, and also what Apply returns while nothing else has been picked.
constexpr const char* kNoTemplate = "*";

class UserFromTemplateState final : public ev::State<ZQUserFromTemplateDialog> {
 public:
  ViewPtr build(ev::BuildContext& here) override {
    const ZQAdminTexts t(TavrixText::of(here));
    const std::string none(t.none());
    std::vector<material::ZQDropdownOption<std::string>> options;
    // Captures options by reference, which is fine for use within this build; the label is copied
    // into its closure, because the drop-down calls it after build has returned.
    auto option = [&](const std::string& value, const std::string& label) {
      options.push_back({.label = [label] { return label; },
                         .value = value,
                         .onSelected = guard().bind([this](std::optional<std::string> chosen) {
                           // An empty choice leaves selection_ as it was.
                           if (chosen) setState([&] { selection_ = *chosen; });
                         })});
    };
    option(kNoTemplate, none);
    // The value stays the whole name, because mergeTemplate looks the user up by it; just the
    // label is shortened, so "* Shop" is listed as "Shop".
    for (const auto& name : view().params.templateNames) option(name, ZQUserTemplates::displayName(name));
    // The "none" case has to be told apart first: displayName("*") is the empty string, and the
    // drop-down would show no text.
    const std::string shown = selection_ == kNoTemplate ? none : ZQUserTemplates::displayName(selection_);
    const std::string selectionLabel(t.selection());
    return material::ZQDialog::make(
        {.width = 640,
         .height = 280,
         .footer = material::ZQDialogFooter::make(
             {.children = {ev::Spacer(),
                           ZQCancelButton::make({.onPressed = guard().bind([this] {
                                                   // The type argument is spelled out to match the one
                                                   // given to showDialog, as a bare nullopt does not
                                                   // tell it.
                                                   ev::closeDialog<std::optional<std::string>>(context(), std::nullopt);
                                                 }),
                                                 .showLabel = true}),
                           ZQApplyButton::make({.onPressed = guard().bind([this] {
                                                  ev::closeDialog<std::optional<std::string>>(context(), selection_);
                                                }),
                                                .showLabel = true})}}),
         .body = material::ZQDialogBody::make(
             {.children = {ev::Row({.children = {ev::Text(std::string(t.selectUserTemplate())), ev::Text(":"),
                                                 material::ZQDropdown<std::string>::make(
                                                     {.key = ev::key("user-template"),
                                                      .options = std::move(options),
                                                      .icon = material::ZQIcons::check,
                                                      .tooltip = [selectionLabel] { return selectionLabel; },
                                                      .child = ev::Text(shown)})},
                                    .spacing = 8,
                                    .crossAlign = ev::CrossAlign::Center}),
                           ev::Text(ev::TextParams{.text = "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod "
                                                 "tempor incididunt ut labore et dolore magna aliqua. Ut enim ad minim "
                                                 "veniam, quis nostrud exercitation ullamco laboris nisi ut aliquip ex ea "
                                                 "commodo consequat.",
                                         .wrap = true})}}),
         .header = material::ZQDialogHeader::make({.title = [title = std::string(t.userTemplate())] { return title; }})});
  }

 private:
  std::string selection_ = kNoTemplate;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQUserFromTemplateDialog::createState() const {
  return std::make_unique<UserFromTemplateState>();
}

engine::async::Future<std::optional<std::string>> ZQUserFromTemplateDialog::show(ev::BuildContext& context,
                                                                                  ZQUserFromTemplateDialogParams params) {
  // The answer is an optional within an optional: the outer one is empty when the dialog ends
  // without a result, the inner one after Cancel. Both become a plain nullopt, so callers have one
  // case to test, while "*" still arrives as a value.
  return ev::showDialog<std::optional<std::string>>(
             context, [params](ev::BuildContext&) { return ZQUserFromTemplateDialog::make(params); },
             {.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)})
      .then([](const std::optional<std::optional<std::string>>& answer) { return answer.value_or(std::nullopt); });
}

}  // namespace tavrix
