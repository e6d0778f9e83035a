// "MD checkBox": the check box on the frame of the metadata type pages.

#include "applications/gallery/pages/zq_test_md_page.h"
#include "applications/gallery/zq_test_pages.h"
#include "core/json/json_object_v2.h"

namespace tavrix {

namespace {

// The two readers differ when "defaultValue" is absent: the page would start checked, but a
// settings report would uncheck it. The disabled editor gets no callback, and its key depends on
// the settings alone.
const ZQTestMdMember kCheckBox{
    .component = "ZQTestMdCheckBox",
    .changeHandler = "ON_CheckboxChanged",
    .editor = "zq-metadata-editor-check-box",
    .viewer = "zq-metadata-viewer-check-box",
    .form = "zq-metadata-form-check-box",
    .settings = R"({"defaultValue": true})",
    .initialValue = [](const JsonObjectV2& s) { return Value(s.getBoolean("defaultValue", true)); },
    .readValue = [](const JsonObjectV2& s) { return Value(s.getBoolean("defaultValue", false)); },
    .disabledKey = ZQTestMdKey::frame,
    .disabledHandler = false,
};

// Hands over only the function's address; no page is built here.
const ZQTestPages::Registration reg("MD checkBox", &ZQTestMdPage::create<kCheckBox>);

}  // namespace

}  // namespace tavrix
