/*
 * Tells the user about a stored document that could not be used as it was, and asks before unsaved
 * changes are dropped. zqStoredDocumentBanner decides from the document's state whether there is
 * anything to show, and StoredDocumentBanner then picks message, colours and button from that same
 * state. zqAskCloseUnsaved stands apart and turns a yes/no dialog into a bool. Both take their
 * wording from ZQStoredDocumentTexts.
 */
#include "appkit/slideouts/zq_stored_document.h"

#include "appkit/dialogs/yes_no/zq_yes_no_dialog.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/default_text_style.h"
#include "engine/view/layout_views.h"
#include "ui/components/buttons/zq_button.h"

#include "core/translations/text_area_listing_begin.inc"
#include "appkit/slideouts/zq_stored_document_texts.inc"
#include "core/translations/text_area_listing_end.inc"

namespace tavrix {

namespace ev = engine::view;

ZQStoredDocumentTexts ZQStoredDocumentTexts::of(ev::BuildContext& context) {
  return ZQStoredDocumentTexts(TavrixText::of(context));
}

namespace {

class StoredDocumentBanner final : public ev::StatelessView {
 public:
  explicit StoredDocumentBanner(ZQStoredDocumentBannerParams params) : params(std::move(params)) {}
  ev::ViewPtr build(ev::BuildContext& context) const override {
    const auto texts = ZQStoredDocumentTexts::of(context);
    const auto& document = params.document;
    using State = ZQStoredDocument::State;
    const bool anew = document.state() == State::startedAnew;
    // The last choice also catches every state not named here. A readable document would get the
    // unreadable message, but zqStoredDocumentBanner returns before building a banner for it.
    std::string message(anew ? texts.startedAnew()
                             : document.state() == State::notLoaded ? texts.documentNotLoaded() : texts.documentUnreadable());
    std::vector<ev::ViewPtr> lines{ev::Text({.text = std::move(message), .style = {.weight = 700}, .wrap = true})};
    // The reason explains a failure, so it is dropped once the document was started anew; it is
    // selectable so that the user can copy it.
    if (!anew && !document.reason().empty()) {
      lines.push_back(ev::Text({.text = document.reason(), .style = {.size = 12}, .wrap = true, .selectable = true}));
    }
    std::vector<ev::ViewPtr> row{ev::Expanded({.child = ev::Column({.children = std::move(lines), .spacing = 4})})};
    // Starting anew is offered only for an unreadable document, not for one that was not loaded,
    // and only when the caller supplied a handler.
    if (document.state() == State::unreadable && params.onStartAnew) {
      std::string label(texts.startAnew());
      row.push_back(ZQButton::make({.onPressed = params.onStartAnew,
                                    .label = [label] { return label; },
                                    .tooltip = [label] { return label; },
                                    .icon = material::ZQIcons::restart}));
    }
    return ev::DecoratedBox({.color = ev::themeColor(anew ? "material-secondaryContainer" : "material-errorContainer"),
                             .radius = 4,
                             .padding = ev::EdgeInsets::symmetric(12, 8),
                             .child = ev::DefaultTextStyle(
                                 {.style = {.color = ev::themeColor(anew ? "material-onSecondaryContainer"
                                                                         : "material-onErrorContainer")},
                                  .child = ev::Row({.children = std::move(row), .spacing = 12,
                                                    .crossAlign = ev::CrossAlign::Center})})});
  }
  const ZQStoredDocumentBannerParams params;
};

}  // namespace

ev::ViewPtr zqStoredDocumentBanner(const ZQStoredDocumentBannerParams& params) {
  // Null means there is nothing to show, so callers must test the result before placing it among
  // their views.
  if (params.document.state() == ZQStoredDocument::State::readable) return nullptr;
  return std::make_shared<const StoredDocumentBanner>(params);
}

engine::async::Future<bool> zqAskCloseUnsaved(ev::BuildContext& context) {
  const auto texts = ZQStoredDocumentTexts::of(context);
  // The texts are copied into the closures as strings, so the dialog does not depend on this
  // function's locals.
  auto asking = ZQYesNoDialog::show(context, {.title = [t = std::string(texts.unsavedChanges())] { return t; },
                                              .question = [q = std::string(texts.closeWithoutSaving())] { return q; },
                                              .icon = material::ZQIcons::warning,
                                              .iconColor = ev::Color::rgb(0xFFC107)});
  // The context is not used after this wait, during which the view it belongs to may go away.
  const std::string answer = co_await asking;
  // Any answer other than "yes" counts as a refusal to close.
  co_return answer == "yes";
}

}  // namespace tavrix
