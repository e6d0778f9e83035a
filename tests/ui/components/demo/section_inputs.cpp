// The inputs, picklist, form rows and small viewers of the common
// components (none of them has a registry tag; each is made directly):
//   ui_components_demo --section components-inputs
//   ui_components_demo --section components-viewers

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/json/json_object_v2.h"
#include "core/reactive/zq_history_diff_model.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/layout_views.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "tests/ui/components/demo/components_demo.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/components/input/zq_email_input.h"
#include "ui/components/input/zq_float_array_input.h"
#include "ui/components/input/zq_float_input.h"
#include "ui/components/input/zq_integer_input.h"
#include "ui/components/input/zq_locale_label.h"
#include "ui/components/input/zq_locale_text_input.h"
#include "ui/components/input/zq_password_input.h"
#include "ui/components/input/zq_text_input_with_type_ahead.h"
#include "ui/components/picklist/zq_picklist.h"
#include "ui/components/viewers/zq_font_preview_item.h"
#include "ui/components/viewers/zq_spreadsheet_data_grid.h"
#include "ui/components/viewers/zq_xml_viewer.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/scaffold/form/zq_form_field_decoration.h"

namespace demo {
namespace {

namespace ev = engine::view;
using namespace tavrix;

// Wraps a fixed string as the callback that labels and hints take. The value is copied into the
// lambda, so the caller's string may go. The callback itself does not follow a language change;
// the text was chosen when the page was built.
std::function<std::string()> text(std::string value) {
  return [value] { return value; };
}

// A labelled row of the form, without a record.
ev::ViewPtr row(const std::string& label, ev::ViewPtr control) {
  // No metadata definition is given, unlike in recordRows, so the row has no field name to match
  // with a difference or a validation message.
  return ZQTavrixFormField::make({.label = text(label), .child = std::move(control),
                                  .dividerLines = ZQFormFieldDividerLines::bottomOnly});
}

// Two rows start outside their range: 50 exceeds the maximum of 10, and 7 exceeds 5.0. The offset
// of -12 lies within -255 to 255, and 3.5 has a minimum of 1 with no maximum given. The lines hold
// 2.0 twice and out of order, so both repetition and order are there to be kept.
ev::ViewPtr numbers(bool nl) {
  return ev::Column({.children = {
      row(nl ? "Aantal (1-5000), leeg" : "Amount (1-5000), empty",
          ZQIntegerInput::make({.label = text(""), .hint = text("Amount"), .bordered = true, .minimumValue = 1,
                                .maximumValue = 5000})),
      row(nl ? "Aantal, te groot" : "Amount, too large",
          ZQIntegerInput::make({.text = "50", .hint = text("Amount"), .bordered = true, .maximumValue = 10})),
      row(nl ? "Verschuiving (-255..255)" : "Offset (-255..255)",
          ZQIntegerInput::make({.text = "-12", .withSteppers = true, .minimumValue = -255, .maximumValue = 255})),
      row(nl ? "Breedte in mm" : "Width in mm",
          ZQFloatInput::make({.text = "7", .hint = text("Width"), .bordered = true, .minimumValue = 0.1,
                              .maximumValue = 5.0})),
      row(nl ? "Schaal" : "Scale", ZQFloatInput::make({.text = "3.5", .withSteppers = true, .minimumValue = 1})),
      row(nl ? "Lijnen" : "Lines", ZQFloatArrayInput::make({.maximumValue = 500, .values = {2.0, 1.0, 12.5, 2.0}})),
  }});
}

// The e-mail address starts without a top-level domain, and the title takes its languages as one
// JSON string keyed by locale.
ev::ViewPtr texts(bool nl) {
  std::vector<std::string> cities{"Amsterdam", "Antwerpen", "Arnhem", "Rotterdam", "Utrecht"};
  return ev::Column({.children = {
      row(nl ? "Wachtwoord" : "Password",
          ZQPasswordInput::make({.text = "short", .hint = text("Password"), .obscure = true, .bordered = true,
                                 .withCopy = true})),
      row("E-mail", ZQEmailInput::make({.text = "anna@shop", .hint = text("E-mail")})),
      row(nl ? "Titel" : "Title", ZQLocaleTextInput::make({.text = R"({"nl_NL":"Zomeractie","en_US":"Summer sale"})",
                                                           .bordered = true})),
      row(nl ? "Plaats" : "City",
          ZQTextInputWithTypeAhead::make(
              {.text = "A", .hint = text("City"), .bordered = true,
               .suggestionsCallback = [cities](const std::string& typed) {
                 // The match is a case-sensitive prefix: the starting text "A" finds Amsterdam,
                 // Antwerpen and Arnhem, "a" finds nothing, and an empty text finds all five. The
                 // cities are captured by value because the callback can run after texts has
                 // returned.
                 std::vector<std::string> found;
                 for (const auto& city : cities) {
                   if (city.starts_with(typed)) found.push_back(city);
                 }
                 // The future is complete from the start. Without a match it holds an empty list,
                 // which is not the same as an empty optional.
                 return engine::async::Future<std::optional<std::vector<std::string>>>::value(found);
               }})),
      row(nl ? "Actief" : "Active",
          ev::Row({.children = {ZQBooleanViewer::make({.value = true}), ZQBooleanViewer::make({.value = false}),
                                ZQBooleanViewer::make({.value = true, .disabled = true})},
                   .spacing = 8})),
      ZQInputError::make({.text = nl ? "De naam is verplicht" : "The name is required"}),
  }});
}

std::shared_ptr<IDatabaseObject> field(std::int64_t id, std::string name) {
  auto record = std::make_shared<TavrixMetadataDefinition>(BlankTag{});
  record->id = id;
  record->name = std::move(name);
  return record;
}

ev::ViewPtr picklist() {
  ZQRecordItems available, chosen;
  // One counter runs through both loops, so ids stay unique across the lists: 1 to 5 on the left,
  // 6 to 9 on the right. Starting again at 1 would give records on both sides the same id.
  std::int64_t id = 1;
  for (const char* name : {"Artikelnummer", "Formaat", "Kleur", "Papier", "Prijs"}) available.push_back(field(id++, name));
  for (const char* name : {"Naam", "Omschrijving", "Week", "Winkel"}) chosen.push_back(field(id++, name));
  return ZQPicklist::make({.height = 260, .showOrderButtons = true, .maxItems = 6, .itemsLeft = available,
                           .itemsRight = chosen});
}

// Rows of a record's fields: coloured by a history difference, one with a
// validation message, and a localised value.
ev::ViewPtr recordRows(bool nl) {
  // The name ties a row to the entries below: "width" here belongs to the path "/width" there.
  auto definition = [](const char* name) {
    auto d = std::make_shared<TavrixMetadataDefinition>(BlankTag{});
    d->name = name;
    return std::shared_ptr<const TavrixMetadataDefinition>(d);
  };
  auto diff = std::make_shared<ZQHistoryDiffModel>();
  // The parse throws on malformed JSON, so the literal must stay valid. Its entries give each row
  // a different kind of change: width added, height removed, name replaced.
  diff->setDiff(nlohmann::ordered_json::parse(
      R"([{"op":"add","path":"/width"},{"op":"remove","path":"/height"},{"op":"replace","path":"/name"}])"));
  // Points at the same field as the replace entry, so the name row has both a difference and a
  // message; the other rows are given no report.
  ZQValidationReport report{TavrixValidationError::create({.instancePath = "/name", .message = "must not be empty missing: name"})};
  // The label gets a parsed object with three locales, where the title input in texts gets the
  // JSON string itself.
  auto value = JsonObjectV2::fromJsonString(R"({"nl_NL":"Zomeractie","en_US":"Summer sale","fr_FR":"Soldes d'été"})");
  auto rows = ev::Column({.children = {
      ZQTavrixFormField::make({.metadataDefinition = definition("name"), .validationReport = report,
                               .label = text(nl ? "Naam" : "Name"), .child = ev::Text("Summer poster"),
                               .dividerLines = ZQFormFieldDividerLines::bottomOnly}),
      ZQTavrixFormField::make({.metadataDefinition = definition("width"), .label = text(nl ? "Breedte" : "Width"),
                               .child = ev::Text("297"), .dividerLines = ZQFormFieldDividerLines::bottomOnly}),
      ZQTavrixFormField::make({.metadataDefinition = definition("height"), .label = text(nl ? "Hoogte" : "Height"),
                               .child = ev::Text("420"), .dividerLines = ZQFormFieldDividerLines::bottomOnly}),
      ZQLocaleLabel::make({.value = value}),
  }});
  // The provider stands above the whole column, so the rows can find the differences through their
  // context; none is handed the model directly.
  return ZQProvider<ZQHistoryDiffModel>::make({.create = [diff](ev::BuildContext&) { return diff; }, .child = rows});
}

const ComponentSection inputs(
    "components-inputs",
    [](ev::BuildContext& context) -> ev::ViewPtr {
      const bool nl = dutch(context);
      return ev::Column({.children = {caption(nl ? "Getallen" : "Numbers"), numbers(nl),
                                      caption(nl ? "Teksten" : "Texts"), texts(nl),
                                      caption(nl ? "Keuzelijst" : "Picklist"), picklist(),
                                      caption(nl ? "Recordvelden" : "Record fields"), recordRows(nl)},
                         .spacing = 10});
    },
    1100, 1500);

// Puts varied XML side by side: attributes in single and double quotes, an entity, a comment, an
// empty element, a link in square brackets and a CDATA section. The bare less-than sign is allowed
// inside CDATA; in ordinary text it would make the document malformed.
const char* const kXml = R"(<?xml version="1.0"?>
<order id='4711' shop="Bakery &amp; Co">
  <!-- week 12 -->
  <line sku="A-1">Poster [a=https://example.org]A2[/a]</line>
  <line sku="B-2"/>
  <note><![CDATA[deliver < 9:00]]></note>
</order>
)";

const ComponentSection viewers(
    "components-viewers",
    [](ev::BuildContext& context) -> ev::ViewPtr {
      const bool nl = dutch(context);
      // Serves both as the preview's style and as the source of its info, so the two agree. The
      // family is written out once more in fontFamily and must be changed along with it.
      const ev::TextStyle lato{.family = "Lato", .size = 42, .weight = 700};
      return ev::Column({.children = {
                             caption(nl ? "XML" : "XML"),
                             ev::SizedBox({.height = 160, .child = ZQXmlViewer::make({.xml = kXml})}),
                             caption(nl ? "Lettertype" : "Font"),
                             ZQFontPreviewItem::make({.fontFamily = "Lato", .style = lato,
                                                      .info = createTextStyleInfo(ZQFontStyleFacts::of(lato))}),
                             caption(nl ? "Spreadsheet, geen bestand" : "Spreadsheet, no file"),
                             ev::SizedBox({.height = 60, .child = ZQSpreadsheetDataGrid::make({})}),
                         },
                         .spacing = 10});
    },
    1000, 700);

}  // namespace
}  // namespace demo
