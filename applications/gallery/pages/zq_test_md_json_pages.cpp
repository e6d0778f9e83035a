// "MD jsonProperty", "MD readOnlyJsonProperty", "MD pdflibBlocksFieldMapping",
// "MD pdflibBlocksTemplateLink", "MD stockItem" and "MD stockItemViewer" on
// the frame of the metadata type pages.
//
// The JSON pages show their object in form view and, in table view, the
// properties that "query" names ("123, one" for the sample); on the
// read-only page every definition is inactive. The stock item type has no
// viewer: its page says so in the viewer's row.

#include "applications/gallery/pages/zq_test_md_page.h"
#include "applications/gallery/pages/zq_test_md_samples.h"
#include "applications/gallery/zq_test_pages.h"

namespace tavrix {

namespace {

namespace ev = engine::view;
using S = ZQTestMdSamples;
using Lines = ZQFormFieldDividerLines;

// The six rows of a JSON page: each of the frame's viewers in form and in
// table view.
std::vector<ZQTestMdEntry> jsonEntries(bool editable) {
  return {{.label = "plain input", .editor = true, .active = editable, .key = ZQTestMdKey::frame,
           .handler = editable, .dividerLines = Lines::both},
          {.label = "form, lettrix viewer", .active = editable},
          {.label = "table, tile viewer", .active = editable, .viewtype = ViewType::table},
          {.label = "plain input (disabled)", .editor = true, .active = false,
           .key = editable ? ZQTestMdKey::value : ZQTestMdKey::frame},
          {.label = "form, lettrix viewer (disabled)", .active = false},
          {.label = "table, tile viewer (disabled)", .active = false, .viewtype = ViewType::table}};
}

const ZQTestMdMember kJsonProperty{
    .component = "ZQTestMdJsonProperty",
    .changeHandler = "ON_JsonPropertyInputChanged",
    .editor = "zq-metadata-editor-json-property",
    .viewer = "zq-metadata-viewer-json-property",
    .form = "zq-metadata-form-json-property",
    .makeSettings = [](ev::BuildContext&) { return S::jsonSettings(); },
    .initialValue = [](const JsonObjectV2&) { return S::jsonObject(); },
    .readValue = [](const JsonObjectV2& s) { return S::textOf(s, "query"); },
    .entries = jsonEntries(true),
};

const ZQTestMdMember kReadOnlyJsonProperty{
    .component = "ZQTestMdReadOnlyJsonProperty",
    .changeHandler = "",
    .editor = "zq-metadata-editor-read-only-json-property",
    .viewer = "zq-metadata-viewer-read-only-json-property",
    .form = "zq-metadata-form-read-only-json-property",
    .makeSettings = [](ev::BuildContext&) { return S::jsonSettings(); },
    .initialValue = [](const JsonObjectV2&) { return S::jsonObject(); },
    .readValue = &S::textDefault,
    .entries = jsonEntries(false),
};

const ZQTestMdMember kPdflibBlocksFieldMapping{
    .component = "ZQTestMdPdflibBlocksFieldMapping",
    .changeHandler = "ON_CheckboxChanged",
    .editor = "zq-metadata-editor-pdflib-blocks-field-mapping",
    .viewer = "zq-metadata-viewer-pdflib-blocks-field-mapping",
    .form = "zq-metadata-form-pdflib-blocks-field-mapping",
    .makeSettings = [](ev::BuildContext&) { return S::linkSettings(); },
    .readValue = &S::textDefault,
    .disabledKey = ZQTestMdKey::value,
    .disabledHandler = true,
    .narrowSettingsForm = false,
};

const ZQTestMdMember kPdflibBlocksTemplateLink{
    .component = "ZQTestMdPdflibBlocksTemplateLink",
    .changeHandler = "ON_CheckboxChanged",
    .editor = "zq-metadata-editor-pdflib-blocks-template-link",
    .viewer = "zq-metadata-viewer-pdflib-blocks-template-link",
    .form = "zq-metadata-form-pdflib-blocks-template-link",
    .makeSettings = [](ev::BuildContext&) { return S::linkSettings(); },
    .readValue = &S::textDefault,
    .disabledKey = ZQTestMdKey::value,
    .disabledHandler = true,
};

// The stock item editor reads only a stock item object, so a settings
// report leaves the value as it is (no value reader).
const ZQTestMdMember kStockItem{
    .component = "ZQTestMdStockItem",
    .changeHandler = "ON_StockItemInputChanged",
    .editor = "zq-metadata-editor-stock-item",
    .viewer = "",
    .form = "zq-metadata-form-stock-item",
    .makeSettings = [](ev::BuildContext&) { return S::stockItemSettings(); },
    .initialValue = [](const JsonObjectV2&) { return S::stockItemObject(); },
    .entries = {{.label = "plain input", .editor = true, .key = ZQTestMdKey::frame, .handler = true,
                 .dividerLines = Lines::both},
                {.label = "plain input (disabled)", .editor = true, .active = false, .key = ZQTestMdKey::frame,
                 .handler = true, .dividerLines = Lines::both},
                {.label = "viewer", .fixedText = "This item has no viewer"}},
};

const ZQTestMdMember kStockItemViewer{
    .component = "ZQTestMdStockItemViewer",
    .changeHandler = "ON_StockItemViewerInputChanged",
    .editor = "zq-metadata-editor-stock-item-viewer",
    .viewer = "zq-metadata-viewer-stock-item-viewer",
    .form = "zq-metadata-form-stock-item-viewer",
    .makeSettings = [](ev::BuildContext&) { return S::stockItemViewerSettings(); },
    .initialValue = [](const JsonObjectV2& s) { return S::textOf(s, "value"); },
    .readValue = [](const JsonObjectV2& s) { return S::textOf(s, "value"); },
    .entries = {{.label = "plain input", .editor = true, .key = ZQTestMdKey::frame, .handler = true,
                 .dividerLines = Lines::both},
                {.label = "viewer"}},
};

const ZQTestPages::Registration jsonProperty("MD jsonProperty", &ZQTestMdPage::create<kJsonProperty>);
const ZQTestPages::Registration readOnlyJsonProperty("MD readOnlyJsonProperty",
                                                     &ZQTestMdPage::create<kReadOnlyJsonProperty>);
const ZQTestPages::Registration fieldMapping("MD pdflibBlocksFieldMapping",
                                             &ZQTestMdPage::create<kPdflibBlocksFieldMapping>);
const ZQTestPages::Registration templateLink("MD pdflibBlocksTemplateLink",
                                             &ZQTestMdPage::create<kPdflibBlocksTemplateLink>);
const ZQTestPages::Registration stockItem("MD stockItem", &ZQTestMdPage::create<kStockItem>);
const ZQTestPages::Registration stockItemViewer("MD stockItemViewer", &ZQTestMdPage::create<kStockItemViewer>);

}  // namespace

}  // namespace tavrix
