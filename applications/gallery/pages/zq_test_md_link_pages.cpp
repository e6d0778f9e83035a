// "MD dnaLink", "MD dnaLinks", "MD fileLink", "MD folderLink", "MD comboBox"
// and "MD multiComboBox" on the frame of the metadata type pages. The link
// pages start without a link; their components find the linked records
// themselves. The choice pages offer four options labelled in Dutch only,
// so either language shows the Dutch texts. On all six "plain input
// (disabled)" is made afresh whenever the value changes.

#include "applications/gallery/pages/zq_test_md_page.h"
#include "applications/gallery/pages/zq_test_md_samples.h"
#include "applications/gallery/zq_test_pages.h"

namespace tavrix {

namespace {

using S = ZQTestMdSamples;

// Gives S::linkSettings the signature that makeSettings is called with; the context is not needed.
JsonObjectPtr linkSettings(engine::view::BuildContext&) { return S::linkSettings(); }

// Holds what the four link pages have in common, so a call supplies only names, tags and the
// reader. It sets no initialValue, which makes the state start with an empty Value; readValue
// first runs when the settings form reports.
ZQTestMdMember linkMember(std::string_view component, std::string_view changeHandler,
                          std::string_view editor, std::string_view viewer, std::string_view form,
                          Value (*readValue)(const JsonObjectV2&)) {
  // No entries are listed, so shownEntries() supplies the four standard rows. With disabledHandler
  // true the disabled editor is given the change callback as well.
  return ZQTestMdMember{.component = component,
                        .changeHandler = changeHandler,
                        .editor = editor,
                        .viewer = viewer,
                        .form = form,
                        .makeSettings = &linkSettings,
                        .readValue = readValue,
                        .disabledKey = ZQTestMdKey::value,
                        .disabledHandler = true};
}

// The handler name is only text for the trace: a change here logs
// "ZQTestMdDnaLink.ON_CheckboxChanged", and no function of that name is looked up.
const ZQTestMdMember kDnaLink =
    linkMember("ZQTestMdDnaLink", "ON_CheckboxChanged", "zq-metadata-editor-dna-link", "zq-metadata-viewer-dna-link",
               "zq-metadata-form-dna-link", &S::integerDefault);
const ZQTestMdMember kDnaLinks =
    linkMember("ZQTestMdDnaLinks", "ON_CheckboxChanged", "zq-metadata-editor-dna-links", "zq-metadata-viewer-dna-links",
               "zq-metadata-form-dna-links", &S::integersDefault);
const ZQTestMdMember kFileLink =
    linkMember("ZQTestMdFileLink", "ON_CheckboxChanged", "zq-metadata-editor-file-link", "zq-metadata-viewer-file-link",
               "zq-metadata-form-file-link", &S::textDefault);
// Differs from the file link page in its names and tags only; its changes are traced as
// ON_LinkChanged.
const ZQTestMdMember kFolderLink =
    linkMember("ZQTestMdFolderLink", "ON_LinkChanged", "zq-metadata-editor-folder-link",
               "zq-metadata-viewer-folder-link", "zq-metadata-form-folder-link", &S::textDefault);

// Start value and later values come from the same reader, so a settings report discards the user's
// choice and returns to what the settings say. With logSettings false such a report is traced by
// name only, without the settings text. The radius goes to the border around the settings form.
const ZQTestMdMember kComboBox{
    .component = "ZQTestMdComboBox",
    .changeHandler = "ON_ComboboxChanged",
    .editor = "zq-metadata-editor-combo-box",
    .viewer = "zq-metadata-viewer-combo-box",
    .form = "zq-metadata-form-combo-box",
    .makeSettings = [](engine::view::BuildContext&) { return S::choiceSettings("houten_planken"); },
    .initialValue = &S::textDefault,
    .readValue = &S::textDefault,
    .disabledKey = ZQTestMdKey::value,
    .disabledHandler = false,
    .settingsRadius = 5,
    .logSettings = false,
};

const ZQTestMdMember kMultiComboBox{
    .component = "ZQTestMdMultiComboBox",
    .changeHandler = "ON_MultiComboboxChanged",
    .editor = "zq-metadata-editor-multi-combo-box",
    .viewer = "zq-metadata-viewer-multi-combo-box",
    .form = "zq-metadata-form-multi-combo-box",
    .makeSettings =
        [](engine::view::BuildContext&) {
          // The default is a list here, which is why this page reads its value with textsDefault
          // where the single choice uses textDefault.
          return S::choiceSettings(Value::stringList({"brobankratten", "houten_planken"}));
        },
    .initialValue = &S::textsDefault,
    .readValue = &S::textsDefault,
    .disabledKey = ZQTestMdKey::value,
    .disabledHandler = false,
    .settingsRadius = 5,
    .logSettings = false,
};

// The registrations stay below the members they name: constants of one source file are initialised
// from top to bottom, so each member is complete before its page is registered.
const ZQTestPages::Registration dnaLink("MD dnaLink", &ZQTestMdPage::create<kDnaLink>);
const ZQTestPages::Registration dnaLinks("MD dnaLinks", &ZQTestMdPage::create<kDnaLinks>);
const ZQTestPages::Registration fileLink("MD fileLink", &ZQTestMdPage::create<kFileLink>);
const ZQTestPages::Registration folderLink("MD folderLink", &ZQTestMdPage::create<kFolderLink>);
const ZQTestPages::Registration comboBox("MD comboBox", &ZQTestMdPage::create<kComboBox>);
const ZQTestPages::Registration multiComboBox("MD multiComboBox", &ZQTestMdPage::create<kMultiComboBox>);

}  // namespace

}  // namespace tavrix
