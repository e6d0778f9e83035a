/*
 * Shows the collected packages as a list of rows to tap, and the licence text of one package once
 * it is chosen. The state starts the collection in initState and keeps the result in packages_;
 * build then decides from chosen_, an index into packages_, whether to draw list() or text(). A
 * tap on a row sets chosen_ and Back clears it, both through setState so that the dialog is built
 * again. The title, the Back button and the scroll view's key follow the same choice.
 */
#include "ui/scaffold/desktop/zq_licenses_dialog.h"

#include <optional>
#include <string>
#include <vector>

#include "core/platform/license_registry.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/key.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "engine/view/pointer_views.h"
#include "engine/view/scroll_view.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/shell/pages/zq_license_page.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

constexpr double kWidth = 720;

class ZQLicensesDialogState final : public ev::State<ZQLicensesDialog> {
 public:
  void initState() override {
    // The packages arrive later, so the callback, which uses this, is bound to the state's guard.
    // Until then packages_ is empty and the list has no rows.
    LicenseRegistry::collect().then(guard().bind([this](const std::vector<LicensePackage>& packages) {
      setState([this, &packages] { packages_ = packages; });
    }));
  }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = *view().params.texts;
    // An index outside packages_ counts as no choice: with 3 packages, 2 shows the last one and 3
    // would fall back to the list. The pointer leads into packages_, so nothing that outlives this
    // build may keep it.
    const LicensePackage* shown = chosen_ && *chosen_ < packages_.size() ? &packages_[*chosen_] : nullptr;
    std::vector<ev::ViewPtr> leading;
    if (shown) leading.push_back(ev::Button({.label = std::string(texts.back()), .onPressed = [this] {
                                              setState([this] { chosen_.reset(); });
                                            }}));
    // The Builder supplies the context that dismissDialog gets on a press, instead of the one
    // build was called with.
    auto close = ev::Builder({.builder = [&texts](ev::BuildContext& dialog) {
      return ev::Button({.label = std::string(texts.close()), .onPressed = [&dialog] { ev::dismissDialog(dialog); }});
    }});
    // A copy of the name, so that the header's title function does not depend on shown.
    const std::string title = shown ? shown->name : std::string(texts.routeLicenses());
    return material::ZQDialog::make(
        {.width = kWidth,
         .height = 560,
         .footer = material::ZQDialogFooter::make({.children = {close}, .leading = std::move(leading)}),
         .body = material::ZQDialogBody::make(
             {.children = {ev::Expanded({.child = ev::SizedBox(
                                             {.width = kWidth,
                                              .child = ev::ScrollView({.key = ev::key(shown ? shown->name : std::string()),
                                                                       .child = shown ? text(*shown) : list(context)})})})},
              .padding = ev::EdgeInsets::all(0)}),
         .header = material::ZQDialogHeader::make({.title = [title] { return title; }})});
  }

 private:
  ev::ViewPtr list(ev::BuildContext& context) {
    const auto& style = ZQMaterialTheme::of(context);
    // A dark theme's divider is darker than its surface: on the dark body
    // the lines between the packages take the scheme's outline instead.
    const ev::ColorRef line =
        ZQMaterialTheme::dataOf(context).isLight() ? style.colors.divider : style.colors.outlineVariant;
    std::vector<ev::ViewPtr> rows;
    // Each row captures i by value, because the tap comes after the loop has ended: tapping the
    // third row sets chosen_ to 2.
    for (std::size_t i = 0; i < packages_.size(); ++i) {
      const LicensePackage& package = packages_[i];
      rows.push_back(ev::Cursor(
          {.shape = ev::CursorShape::Pointer,
           .child = ev::Gesture(
               {.child = ev::DecoratedBox(
                    {.color = style.colors.dialogBody,
                     .borderColor = line,
                     .borderWidth = 1,
                     .sides = {.top = false, .right = false, .bottom = true, .left = false},
                     .padding = ev::EdgeInsets::symmetric(20, 10),
                     .child = ev::Column({.children = {ev::Text(package.name, {.color = style.colors.onSurface, .weight = 600}),
                                                       ev::Text(package.description, {.color = style.colors.onSurfaceVariant})},
                                          .spacing = 2})}),
                .onTap = [this, i] { setState([this, i] { chosen_ = i; }); }})}));
    }
    return ev::Column({.key = ev::key("packages"), .children = std::move(rows), .crossAlign = ev::CrossAlign::Stretch});
  }

  // Takes the paragraph layout and the inset from ZQLicensePage, so the text looks here as it does
  // there.
  static ev::ViewPtr text(const LicensePackage& package) {
    std::vector<ev::ViewPtr> paragraphs;
    paragraphs.reserve(package.paragraphs.size());
    for (const auto& p : package.paragraphs) paragraphs.push_back(ZQLicensePage::paragraph(p));
    return ev::Padding({.padding = ev::EdgeInsets::all(ZQLicensePage::kInset), .child = ev::Column({.children = std::move(paragraphs)})});
  }

  std::vector<LicensePackage> packages_;
  // Without a value the list is shown.
  std::optional<std::size_t> chosen_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQLicensesDialog::createState() const { return std::make_unique<ZQLicensesDialogState>(); }

}  // namespace tavrix
