/*
 * Draws the two halves of the mapping editor: tags that select fields, and columns between which
 * the selected names are dragged. Both follow the same provider through a consumer, so a tap or a
 * drop changes the provider, the provider notifies, and the views are built again from its new
 * state. The views hold no selection or mapping of their own. A drag carries a
 * PdfStavikElementInfo with the column and the name, which the column under it hands to the
 * mapping rules.
 */
#include "metadata/stavik/pdf_stavik_mapping_views.h"

#include <any>
#include <vector>

#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/values/value.h"
#include "engine/view/basic_views.h"
#include "engine/view/drag_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "metadata/stavik/pdf_stavik_form_parameters_provider.h"
#include "metadata/stavik/pdf_stavik_mapping_rules.h"
#include "ui/kit/common/zq_box_decoration.h"
#include "ui/kit/material/zq_border_container.h"
#include "ui/kit/material/zq_simple_tags.h"
#include "ui/kit/material/zq_tooltip.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;
using Rules = PdfStavikMappingRules;

namespace {

// About 6.67; the space above the text of an empty column and below the content of each column.
constexpr double kThird = 20.0 / 3.0;
constexpr ev::Color kTagBorder = ev::Color::rgb(0x9E9E9E);
constexpr ev::Color kWhite = ev::Color::rgb(0xFFFFFF);
constexpr ev::Color kBlack = ev::Color::rgb(0x000000);

// The model above, followed: the builder runs again whenever it notifies.
ViewPtr withModel(std::function<ViewPtr(ev::BuildContext&, PdfStavikFormParametersProvider&)> builder) {
  // The provider has to be supplied by a view above this one; the builder gets it as a reference
  // and must not replace it.
  return ZQConsumer<PdfStavikFormParametersProvider>({.builder = std::move(builder)});
}

ViewPtr emptyListIndicator(const TavrixText& texts) {
  return ev::Padding({.padding = ev::EdgeInsets{.top = kThird},
                      .child = ev::Text(std::string(texts.empty()), {.color = ev::ColorRef(kBlack), .italic = true})});
}

// One column: its head, then its names, each to be dragged elsewhere.
ViewPtr mappingColumn(PdfStavikFormParametersProvider& model, const std::string& key, const Value& names,
                      const TavrixText& texts) {
  // The "_source_" column is not among the block types, nor is a key of the document that the
  // template has no block for; both get the head of an undefined type.
  const auto types = model.blockSubTypes();
  const auto found = types.find(key);
  std::vector<ViewPtr> rows{PdfStavikDragAndDropHeader::make(
      {.name = key, .width = Rules::kColumnWidth, .type = found == types.end() ? BlockSubType::undefined : found->second})};
  bool any = false;
  if (names.isList()) {
    for (const Value& name : *names.asList()) {
      // Items that are no texts are not shown, but they stay in the document. A column with
      // nothing else counts as empty here.
      if (!name.isString()) continue;
      any = true;
      // The view key joins column and name, so a name that lies on two columns gives two different
      // keys, such as "Title/name" and "Logo/name". The value tells the drop which list the name
      // has to leave.
      rows.push_back(ev::DragSource({.key = ev::key(key + "/" + name.asString()),
                                     .child = PdfStavikDragAndDropElement::make({.name = name.asString()}),
                                     .value = std::any(PdfStavikElementInfo{.key = key, .value = name.asString()})}));
    }
  }
  if (!any) rows.push_back(emptyListIndicator(texts));
  // Made once, outside the target's builder, so a change of hover only recolours the box around
  // the same content.
  auto content = ev::Column({.children = std::move(rows), .spacing = 4, .crossAlign = ev::CrossAlign::Stretch});
  // The callbacks run after this function has returned, so they hold a plain pointer to the model
  // and a copy of the key. The model has to outlive the views built here.
  PdfStavikFormParametersProvider* target = &model;
  // The pointer form of any_cast gives null for a drag of another type instead of throwing, so
  // foreign drags are turned down. A drag is also accepted by the column it came from, which
  // leaves the name there.
  return ev::DragTarget(
      {.key = ev::key(key),
       .onWillAccept = [](const std::any& value) { return std::any_cast<PdfStavikElementInfo>(&value) != nullptr; },
       .onAccept =
           [target, key](const std::any& value) {
             if (const auto* info = std::any_cast<PdfStavikElementInfo>(&value)) Rules::drop(*target, key, *info);
           },
       .builder = [content](ev::BuildContext&, bool hovered) -> ViewPtr {
         return ev::SizedBox({.width = Rules::kColumnWidth,
                              .child = ev::DecoratedBox({.color = ev::ColorRef(hovered ? ev::Color::rgb(0xF1F8E9) : kWhite),
                                                         .borderColor = ev::ColorRef(kTagBorder),
                                                         .borderWidth = 1,
                                                         .padding = ev::EdgeInsets{.bottom = kThird},
                                                         .child = content})});
       }});
}

}  // namespace

ViewPtr PdfStavikSpreadsheetFieldsSelector::build(ev::BuildContext& context) const {
  // Looked up once with the outer context and carried into the builder by pointer, since the
  // builder runs again at each notification of the model.
  const TavrixText* texts = &TavrixText::of(context, TextLanguage::en);
  return withModel([texts](ev::BuildContext&, PdfStavikFormParametersProvider& model) -> ViewPtr {
    // The tag callbacks ask the provider when they are called and so see the selection of that
    // moment, not the one at build time.
    PdfStavikFormParametersProvider* provider = &model;
    auto tags = material::ZQSimpleTags::make(
        {.cursor = ev::CursorShape::Pointer,
         .tags = model.fields(),
         .onTap = [provider](const std::string& name) { provider->doToggleField(name); },
         .spacing = 10,
         .textStyleFor = [provider](const std::string& name) {
           // The same choice of colour as in the decoration below: the text is black or white to
           // suit the box, so the two have to change together. An unselected tag is white and gets
           // black text.
           const ev::Color box = provider->isSelectedField(name) ? Rules::nameColor(name) : kWhite;
           return ev::TextStyle{.color = ev::ColorRef(Rules::textOn(box))};
         },
         .decorationFor = [provider](const std::string& name) {
           return ZQBoxDecoration{
               .color = ev::ColorRef(provider->isSelectedField(name) ? Rules::nameColor(name) : kWhite),
               .borderColor = ev::ColorRef(kTagBorder),
               .borderWidth = 1,
               .radius = 5,
               .shadow = ev::BoxShadow{.color = ev::Color::rgb(0x8B8B8E, 0.16), .blur = 1, .spread = 1, .dx = 1.75, .dy = 3.5}};
         }});
    return ev::Padding({.padding = ev::EdgeInsets{.top = 10},
                        .child = material::ZQBorderContainer::make(
                            {.title = [text = std::string(texts->fields())] { return text; }, .child = tags})});
  });
}

ViewPtr PdfStavikSpreadsheetMappingBuilder::build(ev::BuildContext& context) const {
  const TavrixText* texts = &TavrixText::of(context, TextLanguage::en);
  return withModel([texts](ev::BuildContext&, PdfStavikFormParametersProvider& model) -> ViewPtr {
    // With nothing selected there is no name to drag, so the whole builder is left out, block
    // columns included.
    if (model.selectedFields().empty()) return ev::Empty();
    const auto mapping = model.mapping();
    // The "_source_" column, then the blocks wrapped in the rest of the
    // width (the row's width less the column and the gap).
    std::vector<ViewPtr> blocks;
    // Relies on "_source_" being the first key of the mapping, a rule the provider keeps. The
    // other columns follow in document order.
    ViewPtr first;
    for (const auto& [key, names] : *mapping) {
      auto column = mappingColumn(model, key, names, *texts);
      if (!first) {
        first = column;
      } else {
        blocks.push_back(column);
      }
    }
    // In a row 560 wide the wrap gets 560 - 110 - 10 = 440, room for three columns of 110 with
    // gaps of 10 (350); a fourth would need 470 and goes to the next line.
    auto row = ev::Row({.children = {first, ev::Expanded({.child = ev::Wrap({.children = std::move(blocks),
                                                                             .spacing = 10,
                                                                             .runSpacing = 10})})},
                        .spacing = 10,
                        .crossAlign = ev::CrossAlign::Start});
    return ev::Padding({.padding = ev::EdgeInsets{.top = 10},
                        .child = material::ZQBorderContainer::make(
                            {.title = [text = std::string(texts->fieldMapping())] { return text; },
                             .child = row})});
  });
}

ViewPtr PdfStavikDragAndDropHeader::build(ev::BuildContext& context) const {
  // The text colour is worked out from this fill, so a new head colour needs no change here. Long
  // block names are cut off with an ellipsis, as the box has a fixed size.
  const ev::Color fill = Rules::headColor(params.type);
  return ev::SizedBox(
      {.width = params.width,
       .height = Rules::kBoxHeight,
       .child = ev::DecoratedBox({.color = ev::ColorRef(fill),
                                  .child = ev::Center(ev::Text({.text = Rules::headLabel(params.name, TavrixText::of(context, TextLanguage::en)),
                                                                .style = {.color = ev::ColorRef(Rules::textOn(fill))},
                                                                .align = ev::TextAlign::Center,
                                                                .ellipsize = true}))})});
}

ViewPtr PdfStavikDragAndDropElement::build(ev::BuildContext&) const {
  // The colour depends on the name alone, so an element looks the same in each column and matches
  // its selected tag in the field selector.
  const ev::Color fill = Rules::nameColor(params.name);
  ViewPtr box = ev::SizedBox(
      {.width = params.width,
       .height = Rules::kBoxHeight,
       .child = ev::DecoratedBox({.color = ev::ColorRef(fill),
                                  .radius = 5,
                                  .padding = ev::EdgeInsets::all(5),
                                  .child = ev::Center(ev::Text({.text = params.name,
                                                                .style = {.color = ev::ColorRef(Rules::textOn(fill))},
                                                                .align = ev::TextAlign::Center,
                                                                .ellipsize = true}))})});
  // With feedback set, the box gets some space around it and no tooltip.
  if (params.feedback) return ev::Padding({.padding = ev::EdgeInsets{5, 10, 5, 0}, .child = box});
  // The tooltip gives the full name, which the box may have cut short.
  return material::ZQTooltip::make({.message = [name = params.name] { return name; }, .child = box});
}

}  // namespace tavrix
