// The metadata type pages of the values that are not text: "MD
// integerCheckbox", "MD integerInput", "MD floatInput", "MD currencyInput"
// and "MD dateInput", each a row of the frame. The value-keyed disabled
// editors are made afresh at every change of the value.

#include "applications/gallery/pages/zq_test_md_page.h"
#include "applications/gallery/zq_test_pages.h"
#include "core/json/json_object_v2.h"

namespace tavrix {

namespace {

// Shared by the float and the currency page. It holds no "defaultValue", so doubleDefault yields
// 0.0 for these settings: the pages open at 123, and a settings report that still lacks a default
// turns the value into 0.0.
constexpr std::string_view kBounds = R"({"minimumValue": -1.1, "maximumValue": 5.1})";

// The fixed start values ignore the settings, but must accept them to fit initialValue.
Value one(const JsonObjectV2&) { return Value(1); }
Value hundredTwentyThree(const JsonObjectV2&) { return Value(123); }

// Starts at 1 whatever the settings say; after a settings report the value is the integer default,
// or 0 when that is missing or no integer.
const ZQTestMdMember kIntegerCheckBox{
    .component = "ZQTestMdIntegerCheckbox",
    .changeHandler = "ON_IntegerCheckBoxChanged",
    .editor = "zq-metadata-editor-integer-check-box",
    .viewer = "zq-metadata-viewer-integer-check-box",
    .form = "zq-metadata-form-integer-check-box",
    .initialValue = &one,
    .readValue = &ZQTestMdPage::integerDefault,
    .disabledKey = ZQTestMdKey::value,
    .disabledHandler = true,
};

const ZQTestMdMember kIntegerInput{
    .component = "ZQTestMdIntegerInput",
    .changeHandler = "ON_IntegerInputChanged",
    .editor = "zq-metadata-editor-integer-input",
    .viewer = "zq-metadata-viewer-integer-input",
    .form = "zq-metadata-form-integer-input",
    .initialValue = &hundredTwentyThree,
    .readValue = &ZQTestMdPage::integerDefault,
    .disabledKey = ZQTestMdKey::value,
    .disabledHandler = true,
};

// takeValue keeps the model numeric: when the editor reports null or a text, numberOrZero stores
// 0.0 instead. The integer pages have no such step and store what the editor reports.
const ZQTestMdMember kFloatInput{
    .component = "ZQTestMdFloatInput",
    .changeHandler = "ON_FloatInputChanged",
    .editor = "zq-metadata-editor-float-input",
    .viewer = "zq-metadata-viewer-float-input",
    .form = "zq-metadata-form-float-input",
    .settings = kBounds,
    .initialValue = &hundredTwentyThree,
    .readValue = &ZQTestMdPage::doubleDefault,
    .takeValue = &ZQTestMdPage::numberOrZero,
    .disabledKey = ZQTestMdKey::value,
    .disabledHandler = true,
};

// Set up as the float page, except that the disabled editor is not given the change callback.
const ZQTestMdMember kCurrencyInput{
    .component = "ZQTestMdCurrencyInput",
    .changeHandler = "ON_CurrencyInputChanged",
    .editor = "zq-metadata-editor-currency-input",
    .viewer = "zq-metadata-viewer-currency-input",
    .form = "zq-metadata-form-currency-input",
    .settings = kBounds,
    .initialValue = &hundredTwentyThree,
    .readValue = &ZQTestMdPage::doubleDefault,
    .takeValue = &ZQTestMdPage::numberOrZero,
    .disabledKey = ZQTestMdKey::value,
    .disabledHandler = false,
};

// The same reader serves the start and each settings report, so the page opens at 0 from the
// settings below. The disabled editor's key ignores the value, so a changed date alone does not
// replace that editor.
const ZQTestMdMember kDateInput{
    .component = "ZQTestMdDateInput",
    .changeHandler = "ON_DateInputChanged",
    .editor = "zq-metadata-editor-date-input",
    .viewer = "zq-metadata-viewer-date-input",
    .form = "zq-metadata-form-date-input",
    .settings = R"({"defaultValue": 0})",
    .initialValue = &ZQTestMdPage::integerDefault,
    .readValue = &ZQTestMdPage::integerDefault,
    .disabledKey = ZQTestMdKey::frame,
    .disabledHandler = false,
};

// Each registration names a different instance of create, bound at compile time to its member; the
// members must therefore be objects with static storage, not locals.
const ZQTestPages::Registration kIntegerCheckBoxPage("MD integerCheckbox", &ZQTestMdPage::create<kIntegerCheckBox>);
const ZQTestPages::Registration kIntegerInputPage("MD integerInput", &ZQTestMdPage::create<kIntegerInput>);
const ZQTestPages::Registration kFloatInputPage("MD floatInput", &ZQTestMdPage::create<kFloatInput>);
const ZQTestPages::Registration kCurrencyInputPage("MD currencyInput", &ZQTestMdPage::create<kCurrencyInput>);
const ZQTestPages::Registration kDateInputPage("MD dateInput", &ZQTestMdPage::create<kDateInput>);

}  // namespace

}  // namespace tavrix
