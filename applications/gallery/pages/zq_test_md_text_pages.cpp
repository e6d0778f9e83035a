// The metadata type pages of texts on the frame: "MD textArea" (a new
// placeholder text each time the page is made), "MD emailInput" (the
// signed-in user's name at the sample domain), "MD localeTextInput" and "MD
// localeTextAreaInput" (a label in both languages; their settings forms have
// no fields). "MD textInput" has a page of its own.

#include <random>
#include <string>

#include "applications/gallery/pages/zq_test_md_page.h"
#include "applications/gallery/pages/zq_test_md_text_input.h"
#include "applications/gallery/zq_test_pages.h"
#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/rpc/auth/auth_records.h"

namespace tavrix {

namespace {

constexpr std::string_view kMailDomain = "gallery.example";
constexpr std::string_view kSampleAddress = "demo@gallery.example";

// placeholderText() takes its range from the array's size, so words can be added or removed here
// without a change there. The array must keep at least one word.
constexpr std::string_view kLatin[] = {
    "lorem",   "ipsum",  "dolor",    "sit",     "amet",     "consectetur", "adipiscing", "elit",  "sed",
    "do",      "eiusmod", "tempor",  "incididunt", "ut",    "labore",      "et",         "dolore", "magna",
    "aliqua",  "enim",   "ad",       "minim",   "veniam",   "quis",        "nostrud",    "exercitation",
    "ullamco", "laboris", "nisi",    "aliquip", "ex",       "ea",          "commodo",    "consequat",
    "duis",    "aute",   "irure",    "in",      "reprehenderit", "voluptate", "velit",   "esse",  "cillum",
    "fugiat",  "nulla",  "pariatur", "excepteur", "sint",   "occaecat",    "cupidatat",  "non",   "proident",
    "sunt",    "culpa",  "qui",      "officia", "deserunt", "mollit",      "anim",       "id",    "est",
    "laborum"};

// The context is unused but belongs to the signature that makeSettings expects. The random text is
// stored in the settings, so textDefault reads the same text back as the first value.
JsonObjectPtr textAreaSettings(engine::view::BuildContext&) {
  auto settings = JsonObjectV2::create();
  settings->set("defaultValue", Value(ZQTestMdTextPages::placeholderText()));
  return settings;
}

// Takes the name from the signed-in user's info, or else from the model's own user name. Without a
// model or a name the user part stays empty and the default begins with "@"; the name "anna" gives
// "anna@" followed by kMailDomain.
JsonObjectPtr emailSettings(engine::view::BuildContext& context) {
  std::string user;
  if (auto model = ZQProvider<ZQUserInfoModel>::maybeOf(context)) {
    if (const auto& info = model->signedInUserInfo()) {
      user = info->userName;
    } else {
      user = model->userName().value_or("");
    }
  }
  auto settings = JsonObjectV2::create();
  settings->set("defaultValue", Value(user + "@" + std::string(kMailDomain)));
  return settings;
}

// Ignores the settings, so the page starts with this fixed sample while its settings form holds
// the address made by emailSettings().
Value sampleAddress(const JsonObjectV2&) { return Value(std::string(kSampleAddress)); }
// labelText() takes the English text first. Both parameters have the same type, so swapping them
// would still compile and put each text under the wrong language.
Value cancelLabel(const JsonObjectV2&) {
  return Value(ZQTestMdTextPages::labelText(TavrixText::in(TextLanguage::en).cancel(), TavrixText::in(TextLanguage::nl).cancel()));
}
Value applyLabel(const JsonObjectV2&) {
  return Value(ZQTestMdTextPages::labelText(TavrixText::in(TextLanguage::en).apply(), TavrixText::in(TextLanguage::nl).apply()));
}

// The same reader serves as initialValue and readValue, so the page starts with the default of its
// settings and later values are read in the same way.
const ZQTestMdMember kTextArea{
    .component = "ZQTestMdTextArea",
    .changeHandler = "ON_TextAreaChanged",
    .editor = "zq-metadata-editor-text-area",
    .viewer = "zq-metadata-viewer-text-area",
    .form = "zq-metadata-form-text-area",
    .makeSettings = &textAreaSettings,
    .initialValue = &ZQTestMdPage::textDefault,
    .readValue = &ZQTestMdPage::textDefault,
    .disabledKey = ZQTestMdKey::frame,
    .disabledHandler = true,
};

// Here the two readers differ: the first value is the fixed sample, and readValue takes
// "defaultValue" from the settings.
const ZQTestMdMember kEmailInput{
    .component = "ZQTestMdEmailInput",
    .changeHandler = "ON_EmailInputChanged",
    .editor = "zq-metadata-editor-e-mail-input",
    .viewer = "zq-metadata-viewer-e-mail-input",
    .form = "zq-metadata-form-e-mail-input",
    .makeSettings = &emailSettings,
    .initialValue = &sampleAddress,
    .readValue = &ZQTestMdPage::textDefault,
    .disabledKey = ZQTestMdKey::frame,
    .disabledHandler = true,
};

// Names neither a settings maker nor a value reader; cancelLabel is the one source of a value
// given here. Its labels say "text view" because the viewer is the one for plain text input.
const ZQTestMdMember kLocaleTextInput{
    .component = "ZQTestMdLocaleTextInput",
    .changeHandler = "ON_TextInputChanged",
    .editor = "zq-metadata-editor-locale-text-input",
    .viewer = "zq-metadata-viewer-text-input",
    .form = "zq-metadata-form-locale-text-input",
    .initialValue = &cancelLabel,
    .disabledKey = ZQTestMdKey::frame,
    .disabledHandler = true,
    .viewerLabel = "text view",
    .disabledViewerLabel = "text view (disabled)",
};

const ZQTestMdMember kLocaleTextAreaInput{
    .component = "ZQTestMdLocaleTextAreaInput",
    .changeHandler = "ON_TextInputChanged",
    .editor = "zq-metadata-editor-locale-text-area-input",
    .viewer = "zq-metadata-viewer-locale-text-area-input",
    .form = "zq-metadata-form-locale-text-area-input",
    .initialValue = &applyLabel,
    .disabledKey = ZQTestMdKey::frame,
    .disabledHandler = true,
    .viewerLabel = "text view",
    .disabledViewerLabel = "text view (disabled)",
};

// Each member is a template argument of create, which gives every page a function of its own
// without parameters. That is why the members are objects at namespace scope and not locals.
const ZQTestPages::Registration kTextAreaPage("MD textArea", &ZQTestMdPage::create<kTextArea>);
const ZQTestPages::Registration kEmailInputPage("MD emailInput", &ZQTestMdPage::create<kEmailInput>);
const ZQTestPages::Registration kLocaleTextInputPage("MD localeTextInput", &ZQTestMdPage::create<kLocaleTextInput>);
const ZQTestPages::Registration kLocaleTextAreaInputPage("MD localeTextAreaInput",
                                                         &ZQTestMdPage::create<kLocaleTextAreaInput>);

}  // namespace

std::string ZQTestMdTextPages::placeholderText() {
  // Seeded once, on the first call; later calls go on in the same sequence and so get other words.
  // The generator is shared by all calls and drawn from without a lock, so calls belong on one
  // thread.
  static std::mt19937 random{std::random_device{}()};
  // Both bounds are inclusive, hence the - 1: without it the highest draw would index one past the
  // last word.
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kLatin) - 1);
  std::string text;
  for (int paragraph = 0; paragraph < 2; ++paragraph) {
    // Separators go before an item and never after the last, so a paragraph has 30 words and 29
    // spaces and the text does not end in white space. Words are drawn independently and may
    // repeat.
    if (paragraph > 0) text += "\n\n";
    for (int word = 0; word < 30; ++word) {
      if (word > 0) text += ' ';
      text += kLatin[pick(random)];
    }
  }
  return text;
}

std::string ZQTestMdTextPages::labelText(std::string_view english, std::string_view dutch) {
  // toString() without an indent gives the text on the page as the value; the settings page of the
  // text input passes 2 for its trace instead.
  return getLabelObject(english, dutch)->toString();
}

}  // namespace tavrix
