/*
 * Supplies the words that stand in for stored data which could not be read: in a field's viewer,
 * below a field's editor and in a framed box for the whole record. Each takes its text from the
 * MetadataDisplayContext and its colour from the viewer's kColor. The viewer hands back a
 * MetadataDisplay for others to draw, while the other two build a view from theirs with
 * metadataDisplayView.
 */
#include "metadata/zq_metadata_unreadable.h"

#include "core/translations/tavrix_text.h"
#include "engine/view/layout_views.h"

namespace tavrix {

namespace ev = engine::view;

// Does not look at the stored value and always returns a display, never nullopt; dimmed and hidden
// still follow the viewer's own state.
std::optional<MetadataDisplay> ZQMetadataUnreadableViewer::display(const MetadataDisplayContext& context) const {
  const std::string words(context.text().storedValueCannotBeRead());
  return MetadataDisplay{
      .text = words, .tooltip = words, .color = kColor, .dimmed = dimmed(), .hidden = shownHidden()};
}

ev::ViewPtr ZQMetadataUnreadableEditor::make(ev::ViewPtr editor) {
  return std::make_shared<const ZQMetadataUnreadableEditor>(nullptr, std::move(editor));
}

ev::ViewPtr ZQMetadataUnreadableEditor::build(ev::BuildContext& context) const {
  const MetadataDisplayContext place = MetadataDisplayContext::of(context);
  const std::string words(place.text().storedValueKeptUnlessReplaced());
  MetadataDisplay note{.text = words, .tooltip = words, .color = ZQMetadataUnreadableViewer::kColor};
  // The editor goes in as it was given, so the note adds no behaviour to it.
  return ev::Column({.children = {editor_, ev::Padding({.padding = {.top = 2}, .child = metadataDisplayView(note, ViewType::form)})}});
}

ev::ViewPtr ZQRecordReadInPartNotice::make() {
  return std::make_shared<const ZQRecordReadInPartNotice>(ev::key("recordReadInPart"));
}

ev::ViewPtr ZQRecordReadInPartNotice::build(ev::BuildContext& context) const {
  const MetadataDisplayContext place = MetadataDisplayContext::of(context);
  const std::string words(place.text().recordReadInPart());
  MetadataDisplay note{.text = words, .tooltip = words, .color = ZQMetadataUnreadableViewer::kColor};
  return ev::Padding(
      {.padding = {.bottom = 8},
       .child = ev::DecoratedBox({.borderColor = ev::ColorRef(ZQMetadataUnreadableViewer::kColor),
                                  .borderWidth = 1,
                                  .radius = 4,
                                  .padding = ev::EdgeInsets::symmetric(10, 6),
                                  .child = metadataDisplayView(note, ViewType::form)})});
}

}  // namespace tavrix
