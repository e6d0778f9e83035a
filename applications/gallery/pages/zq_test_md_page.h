#pragma once

// The frame of the gallery's metadata type pages ("MD checkBox", "MD
// comboBox", ...). A page shows one input type through one page model
// (ZQTestSettingsModel: the settings of a demonstration definition and the
// value of its field):
//
//   - the entries, a column of labelled form rows; by default four:
//       "plain input"             the editor, active definition, frame key,
//                                 the change handler; divider lines both
//       "viewer"                  the viewer, active definition
//       "plain input (disabled)"  the editor, inactive definition, the key
//                                 and handler the member's row gives
//       "viewer (disabled)"       the viewer, inactive definition
//     each a consumer of the page model that makes its component anew at
//     every notification, over a new demonstration record (a
//     TavrixDummyRecord whose field "test" holds the value) and a new
//     demonstration definition (a TavrixMetadataDefinition named "test",
//     its settings a deep copy of the model's);
//   - beside them, 20 apart and both aligned to the top, the settings box:
//     the type's settings form in debug mode over the model's settings
//     object itself, bordered in the theme's primary colour, as wide as one
//     entry of the gallery's two-column form-field model, the form seeing a
//     copy of that model 40 narrower.
//
// Keys: the frame key has the value of the settings' hash code, which is the
// hash of null for every settings object (they always wrap a map), so an
// editor under it keeps its state through every change and only receives
// new parameters. The value key adds twice the hash of the value (a JSON
// object or list counting as null), so an editor under it is made afresh,
// reading the new value, whenever the value changes.
//
// Handlers: the settings-form handler (ON_FormChanged) traces, stores the
// form's settings, then what the member's value reader gives for them
// (replacing what was entered), and logs the settings as JSON indented by
// two spaces, "<component>.ON_FormChanged(<json>)". The change handler
// traces under the member's name and stores the editor state's getValue
// (through the member's takeValue when it has one); it leaves the settings
// alone. Every line goes to the logger named after the page component.
//
// The page state makes the model once and disposes it; choosing another
// page and coming back starts again from the member's initial settings and
// value.
//
// A member page is one row and one registration, in the page's own .cpp.
// The check box page is all of this:
//
//   const ZQTestMdMember kCheckBox{
//       .component = "ZQTestMdCheckBox",
//       .changeHandler = "ON_CheckboxChanged",
//       .editor = "zq-metadata-editor-check-box",
//       .viewer = "zq-metadata-viewer-check-box",
//       .form = "zq-metadata-form-check-box",
//       .settings = R"({"defaultValue": true})",
//       .initialValue = [](const JsonObjectV2& s) { return Value(s.getBoolean("defaultValue", true)); },
//       .readValue = [](const JsonObjectV2& s) { return Value(s.getBoolean("defaultValue", false)); },
//       .disabledKey = ZQTestMdKey::frame,
//       .disabledHandler = false,
//   };
//   const ZQTestPages::Registration reg("MD checkBox", &ZQTestMdPage::create<kCheckBox>);
//
// Members that depart from the frame say so in their row: other entries
// (entries), more parameters or record fields (extendParameters), settings
// that need the provider tree (makeSettings), a box below the settings
// (belowSettings), providers around the page (around), the box's corner,
// the narrower form-field copy, the settings log line. A page that departs
// further builds from the pieces below (record, definition, frameKey,
// valueKey, settingsBox, entry).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "applications/gallery/models/zq_test_settings_model.h"
#include "core/types/view_type.h"
#include "engine/view/key.h"
#include "engine/view/view.h"
#include "metadata/input_types/metadata_parameters.h"
#include "ui/scaffold/form/zq_form_field_decoration.h"

namespace tavrix {

class IDatabaseObject;
class TavrixMetadataDefinition;

// The key of an entry's component: none, the frame key, the value key, the
// hash of the page model's value alone, or a key new at every rebuild (the
// component starts afresh each time).
enum class ZQTestMdKey { none, frame, value, valueHash, fresh };

// One labelled row of a page.
struct ZQTestMdEntry {
  std::string label{};
  // The type's editor (true) or viewer (false).
  bool editor = false;
  // The demonstration definition's active flag; an inactive one renders
  // its component disabled.
  bool active = true;
  ZQTestMdKey key = ZQTestMdKey::none;
  // The change handler as "valueChangedCallback" (editors only).
  bool handler = false;
  ZQFormFieldDividerLines dividerLines = ZQFormFieldDividerLines::bottomOnly;
  // "viewtype"; none: the component's default (form).
  std::optional<ViewType> viewtype{};
  // Shown instead of a component when not empty; not rebuilt from the model.
  std::string fixedText{};
};

// The row of one member page.
struct ZQTestMdMember {
  // The page component's name, also its logger's.
  std::string_view component{};
  // The change handler's name in the trace.
  std::string_view changeHandler{};
  // Registry tags of the type's editor, viewer and settings form.
  std::string_view editor{};
  std::string_view viewer{};
  std::string_view form{};
  // The initial settings as JSON text ("{}" when empty) ...
  std::string_view settings = "{}";
  // ... or made from the provider tree above the page (read once).
  JsonObjectPtr (*makeSettings)(engine::view::BuildContext& context) = nullptr;
  // The initial value from the initial settings; none: null.
  Value (*initialValue)(const JsonObjectV2& settings) = nullptr;
  // The value after a settings-form report; none: the value stays.
  Value (*readValue)(const JsonObjectV2& settings) = nullptr;
  // What the change handler stores of the editor's value; none: as it is.
  Value (*takeValue)(const Value& editorValue) = nullptr;

  // The default entries' "plain input (disabled)": its key and whether it
  // gets the change handler.
  ZQTestMdKey disabledKey = ZQTestMdKey::frame;
  bool disabledHandler = false;
  // The labels of the default entries' viewers.
  std::string_view viewerLabel = "viewer";
  std::string_view disabledViewerLabel = "viewer (disabled)";
  // Other entries instead of the default four.
  std::vector<ZQTestMdEntry> entries{};
  // Called with every component's parameters before the component is made
  // (its record is parameters.entity(), the page model
  // context.read<ZQTestSettingsModel>()); a viewer ignores the editors' keys.
  void (*extendParameters)(engine::view::BuildContext& context, const ZQTestMdEntry& entry,
                           MetadataEditorParameters& parameters) = nullptr;

  // The settings box.
  double settingsRadius = 10;
  // The form sees a copy of the form-field model 40 narrower (false: the
  // gallery's model itself).
  bool narrowSettingsForm = true;
  // ON_FormChanged writes the settings line.
  bool logSettings = true;
  // Below the settings box in the right-hand column.
  engine::view::ViewPtr (*belowSettings)(engine::view::BuildContext& context, ZQTestSettingsModel& model) = nullptr;
  // Around the page (for instance providers its components look up); the
  // page model is provided inside it.
  engine::view::ViewPtr (*around)(engine::view::BuildContext& context, engine::view::ViewPtr page) = nullptr;

  // The entries the page shows.
  std::vector<ZQTestMdEntry> shownEntries() const;
};

// The page component of a member: no arguments, one constant instance.
class ZQTestMdPage final : public engine::view::StatefulView {
 public:
  // Keyed by the component's name: another member's page at the same place
  // has a state of its own.
  explicit ZQTestMdPage(const ZQTestMdMember& member)
      : StatefulView(engine::view::key(std::string(member.component))), member_(&member) {}
  const ZQTestMdMember& member() const { return *member_; }
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The gallery's create function of the member's page.
  template <const ZQTestMdMember& M>
  static engine::view::ViewPtr create() {
    static const engine::view::ViewPtr page = std::make_shared<const ZQTestMdPage>(M);
    return page;
  }

  // ---- The pieces, for pages that build more of their own ----
  static constexpr std::string_view kField = "test";
  // A new demonstration record whose field "test" holds the value.
  static std::shared_ptr<IDatabaseObject> record(const Value& value);
  // A new demonstration definition named "test" with a deep copy of the
  // settings.
  static std::shared_ptr<TavrixMetadataDefinition> definition(const JsonObjectV2& settings, bool active);
  // The value's hash, a JSON object or list counting as null.
  static long long hashOf(const Value& value);
  static long long frameKeyValue(const JsonObjectV2& settings);
  // frameKeyValue + 2 x hashOf(value), wrapping around.
  static long long valueKeyValue(const JsonObjectV2& settings, const Value& value);
  static engine::view::KeyPtr keyOf(ZQTestMdKey key, const ZQTestSettingsModel& model);
  // The settings box over the model's settings, the form created from its
  // tag with "debug" true and the handler.
  static engine::view::ViewPtr settingsBox(engine::view::BuildContext& context, const ZQTestMdMember& member,
                                           ZQTestSettingsModel& model, MetadataFormValueChangedCallback onChanged);
  // One entry over the page model provided above it; extra adds to its
  // component's parameters after the member's extendParameters.
  static engine::view::ViewPtr entry(const ZQTestMdMember& member, const ZQTestMdEntry& entry,
                                     MetadataValueChangedCallback onChanged,
                                     std::function<void(MetadataEditorParameters&)> extra = {});

  // Readers for rows: a number (integer or double) as it is, 0.0 otherwise
  // (takeValue); the entry "defaultValue" as an integer (0 when it is
  // missing or of another kind), as a double (an integer widened, 0.0 when
  // it is missing or not a number), as a text (another value printed, the
  // empty text when it is missing or null) (readValue).
  static Value numberOrZero(const Value& value);
  static Value integerDefault(const JsonObjectV2& settings);
  static Value doubleDefault(const JsonObjectV2& settings);
  static Value textDefault(const JsonObjectV2& settings);

 private:
  const ZQTestMdMember* member_;
};

// The state of a member page: the page model and the two handlers.
class ZQTestMdPageState final : public engine::view::State<ZQTestMdPage> {
 public:
  void initState() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;
  void dispose() override;

  const std::shared_ptr<ZQTestSettingsModel>& model() const { return model_; }
  void ON_FormChanged(const IMetadataFormComponent& form, IMetadataFormState& state);
  void ON_ValueChanged(const IMetadataEditorComponent& editor, IMetadataEditorState& state);

 private:
  std::shared_ptr<ZQTestSettingsModel> model_;
};

}  // namespace tavrix
