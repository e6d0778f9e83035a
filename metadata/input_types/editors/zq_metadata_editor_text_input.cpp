/*
 * Edits one value in one of four modes: text (with suggestions if a callback is given),
 * identifier, password or JSON object. Each build makes a ZQTextInputValue from the field and the
 * "mode" parameter, and this chooses the input to show. Text typed into the first three stays in
 * the mounted input and is read back through its key when the value is asked for. JSON works
 * differently: json_ holds the last object read, and text still waiting in the JSON editor is
 * parsed on demand. The generator buttons put their result into the mounted input, so it is read
 * back the same way as typed text.
 */
#include "metadata/input_types/editors/zq_metadata_editors.h"

#include <optional>
#include <string>

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "core/types/i_uuid_factory.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/listenable_builder.h"
#include "metadata/input_types/editors/zq_text_editor_values.h"
#include "protocol/client/client.h"
#include "protocol/records/i_database_object.h"
#include "ui/components/input/zq_password_input.h"
#include "ui/components/input/zq_text_input_with_type_ahead.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/json_text_error.h"
#include "ui/kit/material/zq_json_editor.h"
#include "ui/kit/material/zq_monospace_font.h"
#include "ui/kit/material/password_strength.h"
#include "ui/kit/material/zq_password_strength_checker.h"
#include "ui/kit/material/zq_text_input.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;
using Mode = ZQMetadataInputtypesEditorsTextInputMode;

namespace {

const engine::log::Logger& textInputLogger() { return engine::log::Logger::get("ZQMetadataEditorTextInput"); }

// The suggestions of the editor's callback, as the input with suggestions
// asks for them.
SuggestionsCallback<std::string> typeAheadSuggestionsOf(const MetadataSuggestionsCallback& callback) {
  // An empty callback stays null. Wrapped, it would look like a source of suggestions and fail
  // when called.
  if (!callback) return nullptr;
  // The callback is copied into the closure, which is called long after this function has
  // returned. The result is wrapped in an optional that has a value even for an empty list, so
  // "nothing found" reaches the input as an empty list and not as nullopt.
  return [callback](const std::string& typed) {
    return callback(typed).then(
        [](const std::vector<std::string>& found) { return std::optional<std::vector<std::string>>(found); });
  };
}

// Each kind of input has its own key, and code that needs an input tries the keys to learn which
// one is mounted.
class TextInputEditorState final : public ZQMetadataEditorState<ZQMetadataEditorTextInput> {
 public:
  void initState() override {
    client_ = context().maybeRead<Client>();
    user_ = context().maybeRead<ZQUserInfoModel>();
    uuids_ = context().maybeRead<IUuidFactory>();
    // Only JSON mode keeps its value in the state, so only it needs a starting object. In the
    // other modes json_ stays the empty object it was created with.
    if (values().mode() == Mode::json) json_ = values().jsonStart();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const ZQTextInputValue shown = values();
    // Refers into "shown", so it may be used only while "shown" lives. Closures that outlast the
    // build copy "shown" or single values instead.
    const ZQMetadataEditorField& f = shown.field();
    // Checked before the mode, so each of the four modes becomes a label when disabled. None of
    // the inputs is then built.
    if (shown.drawnDisabled()) {
      return metadataEditorLabel(f, [shown] { return shown.labelText(); }, ev::key(f.shownText(Value("--"))));
    }
    const TavrixText& texts = TavrixText::of(context, TextLanguage::en);
    const bool bordered = f.viewtype == ViewType::list;
    switch (shown.mode()) {
      case Mode::text:
        // getValue asks the same question with the same argument. The two must agree, or the text
        // would be looked for in the wrong input.
        if (shown.withSuggestions(view().onTypeahead() != nullptr)) {
          return ZQTextInputWithTypeAhead::make({.key = typeAheadKey_,
                                                 .name = f.name(),
                                                 .text = shown.firstText(),
                                                 .onChanged = [this](const std::string&) { reportChange(); },
                                                 .bordered = bordered,
                                                 .suggestionsCallback = typeAheadSuggestionsOf(view().onTypeahead())});
        }
        // Text that looks like JSON gets five lines, other text one. The value is still treated as
        // text.
        return plainInput(shown, shown.shownLooksLikeJson() ? 5 : 1);
      case Mode::uuid:
        // Uses the plain input, and with it textKey_, which is where ON_IdGeneratorClick looks for
        // the input.
        return withGenerator(plainInput(shown, 1), material::ZQIcons::settings,
                             std::string(texts.generateANewIdentifier()),
                             [this] { ON_IdGeneratorClick(); });
      case Mode::password:
        return passwordInput(shown, texts);
      case Mode::json:
        return jsonEditor();
    }
    // Each case above returns, so this is reached only if the mode is none of the four.
    return nullptr;
  }

  // JSON text typed but not yet read (the editor reads it after a pause) is
  // a change too.
  bool changedByUser() const override {
    // A change already noted settles the question without parsing anything.
    if (ZQMetadataEditorState::changedByUser()) return true;
    if (values().mode() != Mode::json) return false;
    const JsonBlobPtr current = currentJson();
    // The pointers are compared first: the same object means that nothing newer was typed. Reading
    // the text makes a new object each time, so different pointers alone prove no change, and the
    // written forms are compared too. With {"a":1} held, typing spaces into it gives the same
    // written form and no change, while {"a":2} counts as one.
    return current != json_ && current->toString() != json_->toString();
  }

  // Tells whether the JSON editor shows text that getValue cannot use, in which case currentJson
  // falls back on the last good object. Only the editor's text view can hold such text.
  bool holdsUnreadInput() const override {
    if (values().mode() != Mode::json) return false;
    auto* editor = jsonKey_->currentState<material::ZQJsonEditorState>();
    if (!editor || editor->editor() != material::ZQJsonEditors::text) return false;
    const std::string text = editor->controller()->text();
    // Text is unusable if it has a syntax error or if it is valid JSON but no object, such as [1,
    // 2] or 5. The order matters: jsonDecode runs only on text in which no error was found.
    return material::findJsonError(text).has_value() || objectOf(jsonDecode(text)) == nullptr;
  }

  // JSON comes first, as it is the one mode whose value is not taken from the text of an input
  // key. The other modes pass nullopt to the value class when no input is mounted.
  Value getValue() const override {
    const ZQTextInputValue shown = values();
    if (shown.mode() == Mode::json) return Value(currentJson());
    if (shown.withSuggestions(view().onTypeahead() != nullptr)) {
      auto* input = typeAheadKey_->currentState<ZQTextInputWithTypeAheadState>();
      return shown.value(input ? std::optional<std::string>(input->text()) : std::nullopt, true);
    }
    return shown.value(inputText());
  }

  // Notes the change without reporting it. The mounted input is found by trying the keys, and a
  // null value becomes empty text.
  void setValue(const Value& value) override {
    this->noteChanged();
    const std::string text = value.isNull() ? std::string() : value.toString();
    if (auto* input = textKey_->currentState<material::ZQTextInputState>()) {
      input->setText(text);
    } else if (auto* typeAhead = typeAheadKey_->currentState<ZQTextInputWithTypeAheadState>()) {
      typeAhead->setText(text);
    } else {
      // With neither of these inputs mounted, as when the field is drawn as a label, the field
      // takes the value itself and the rebuild shows it.
      field().write(value);
      setState();
    }
  }

 private:
  // Made anew at each call, so it follows the present field and parameters. A "mode" that is
  // missing or no string is passed as nullopt, which leaves the choice of mode to
  // ZQTextInputValue.
  ZQTextInputValue values() const {
    const Value mode = view().parameters().get("mode");
    return ZQTextInputValue(field(), mode.isString() ? textInputModeByName(mode.asString()) : std::nullopt);
  }

  // The text of the first input shown: plain, with suggestions, password.
  std::optional<std::string> inputText() const {
    if (auto* input = textKey_->currentState<material::ZQTextInputState>()) return input->text();
    if (auto* input = typeAheadKey_->currentState<ZQTextInputWithTypeAheadState>()) return input->text();
    if (auto* input = passwordKey_->currentState<ZQPasswordInputState>()) return input->text();
    return std::nullopt;
  }

  // Shared by the text and identifier modes. The change handler drops the text it is given, as
  // inputText reads it again through textKey_.
  ViewPtr plainInput(const ZQTextInputValue& shown, int lines) {
    return material::ZQTextInput::make({.key = textKey_,
                                        .text = shown.firstText(),
                                        .decoration = material::ZQInputDecoration{},
                                        .onChanged = [this](const std::string&) { reportChange(); },
                                        .border = shown.field().viewtype == ViewType::list,
                                        .maxLines = lines});
  }

  // Puts a button to the right of an input that takes the remaining width. It is static and uses
  // nothing of the state: whatever the button needs comes in through "press", and the tooltip
  // closure keeps its own copy of the text.
  static ViewPtr withGenerator(ViewPtr input, material::ZQIcons icon, std::string tooltip, std::function<void()> press) {
    return ev::Row({.children = {ev::Expanded({.child = std::move(input)}),
                                 material::ZQIconButton::make({.onPressed = std::move(press),
                                                               .icon = icon,
                                                               .tooltip = [tooltip] { return tooltip; }})},
                    .spacing = 10,
                    .crossAlign = ev::CrossAlign::Center});
  }

  ViewPtr passwordInput(const ZQTextInputValue& shown, const TavrixText& texts) {
    const ZQMetadataEditorField& f = shown.field();
    auto user = user_;
    // Null for a field without an entity and for an entity that has no id yet. The hint is worked
    // out from this and from whether the user is signed in.
    const Value id = f.entity && f.entity->id ? Value(*f.entity->id) : Value();
    auto input = ZQPasswordInput::make({.key = passwordKey_,
                                        .name = f.name(),
                                        .text = shown.firstText(),
                                        .hint = [user, id, t = &texts] {
                                          // Worked out when the hint is asked for, so a sign-in
                                          // after the build is taken into account. The texts are
                                          // held by plain pointer and must live as long as the
                                          // input can call this.
                                          return ZQTextInputValue::passwordHint(user && user->isSignedIn(), id, *t);
                                        },
                                        .onChanged = [this](const std::string& text) {
                                          // Runs for typed and for generated passwords alike,
                                          // since the generator's text comes through this handler
                                          // too. Setting the notifier rebuilds only the meter
                                          // below, not the whole editor.
                                          strength_->setValue(material::calculatePasswordStrength(text));
                                          reportChange();
                                        },
                                        .obscure = true,
                                        .bordered = f.viewtype == ViewType::list,
                                        .withCopy = true,
                                        // A form's fields take the focus in their order.
                                        .autofocus = false});
    auto row = withGenerator(std::move(input), material::ZQIcons::key,
                             std::string(texts.generateANewPassword()),
                             [this] { ON_PasswordGeneratorClick(); });
    // Listens to strength_ on its own. Until the first change there is no strength, and an empty
    // view stands in the meter's place, so a stored password is not rated when the form opens.
    auto meter = ev::ValueListenableBuilder<std::optional<material::PasswordStrength>>(
        {.valueListenable = strength_,
         .builder = [](ev::BuildContext&, const std::optional<material::PasswordStrength>& strength, const ViewPtr&) -> ViewPtr {
           if (!strength) return ev::Empty();
           return ev::Padding({.padding = ev::EdgeInsets{.top = 20.0 / 3.0},
                               .child = material::ZQPasswordStrengthChecker::make({.strength = strength})});
         }});
    return ev::Column({.children = {row, meter}, .crossAlign = ev::CrossAlign::Stretch});
  }

  // The object the JSON editor holds; a value of another kind keeps the
  // object it had (the field holds an object).
  static JsonBlobPtr objectOf(const Value& edited) {
    // Accepts two forms of an object: a JSON object that wraps a map, and a plain map. The kind is
    // checked before the object is touched. Anything else, such as a list or a number, gives null,
    // which the callers read as "keep the former object".
    if (edited.isJsonObject() && edited.asJsonObject()->isMapWrapper()) return JsonBlob::fromMap(Value(edited.asJsonObject()->toMap()));
    if (edited.isMap()) return JsonBlob::fromMap(edited);
    return nullptr;
  }

  // The object as it stands, with the text being typed that the JSON
  // editor reads only after a pause, when it reads.
  JsonBlobPtr currentJson() const {
    auto* editor = jsonKey_->currentState<material::ZQJsonEditorState>();
    // Outside the text view there is no pending text, as edits have already reached json_ through
    // onChanged.
    if (!editor || editor->editor() != material::ZQJsonEditors::text) return json_;
    const std::string text = editor->controller()->text();
    // Half-typed text counts for nothing yet. With {"a":1} held and {"a":2 typed, the result is
    // still {"a":1}; once the closing brace is there, it is {"a":2}. The new object is returned
    // but not stored in json_, so changedByUser can still compare the two.
    if (material::findJsonError(text)) return json_;
    auto typed = objectOf(jsonDecode(text));
    return typed ? typed : json_;
  }

  ViewPtr jsonEditor() {
    // The editor starts from the written form of json_. An edit that is no object is dropped
    // without a report, so json_ keeps its last object. A good one is stored before the report, so
    // that listeners reading the value get it.
    auto editor = material::ZQJsonEditor::make({.key = jsonKey_, .json = json_->toString(), .onChanged = [this](const Value& edited) {
                                                  auto object = objectOf(edited);
                                                  if (!object) return;
                                                  json_ = std::move(object);
                                                  reportChange();
                                                }});
    return ev::SizedBox({.height = 160, .child = material::ZQMonospaceFont::make({.child = editor})});
  }

  // A coroutine: the password comes from the server, and the view stays usable meanwhile. The
  // input is looked up only after the wait, since it may have been unmounted by then. Without a
  // client the click has no effect.
  engine::async::Future<void> ON_PasswordGeneratorClick() {
    ZQTracerMixin::trace(textInputLogger());
    if (!client_) co_return;
    std::string password;
    try {
      auto generating = client_->tavrixPublicApi.generatePassword(10);
      password = co_await guard().bind(generating);
    } catch (...) {
      // A failed call is reported and ends the coroutine, so the password in the input stays as it
      // was.
      ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
      co_return;
    }
    // The input reports the change itself, and the strength follows.
    if (auto* input = passwordKey_->currentState<ZQPasswordInputState>()) input->setText(password);
  }

  // Unlike the password input, the plain input does not report a text set from code, so
  // reportChange is called here, after the text is in place. A factory from the context is
  // preferred to the shared one.
  void ON_IdGeneratorClick() {
    ZQTracerMixin::trace(textInputLogger());
    auto* input = textKey_->currentState<material::ZQTextInputState>();
    if (!input) return;
    input->setText(uuids_ ? uuids_->newUuid() : ZQUuidFactory::instance().newUuid());
    reportChange();
  }

  // The keys are made once per state and passed again at each build, so lookups reach the input
  // that is on screen now.
  std::shared_ptr<ev::GlobalKey> textKey_ = std::make_shared<ev::GlobalKey>();
  std::shared_ptr<ev::GlobalKey> typeAheadKey_ = std::make_shared<ev::GlobalKey>();
  std::shared_ptr<ev::GlobalKey> passwordKey_ = std::make_shared<ev::GlobalKey>();
  std::shared_ptr<ev::GlobalKey> jsonKey_ = std::make_shared<ev::GlobalKey>();
  // The last object read. An edit puts a new object in its place and does not alter the old one,
  // so a value given out by getValue earlier keeps its content.
  JsonBlobPtr json_ = JsonBlob::create();
  // Has no value until the password is first changed, which keeps the meter hidden.
  std::shared_ptr<ev::ValueNotifier<std::optional<material::PasswordStrength>>> strength_ =
      std::make_shared<ev::ValueNotifier<std::optional<material::PasswordStrength>>>(std::nullopt);
  // This and the two below may be null, and each use checks for that.
  std::shared_ptr<Client> client_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<IUuidFactory> uuids_;
};

// Registers the editor during static initialization, under the name by which the factory is asked
// for it.
const ZQWidgetFactory::Registration kTextInputRegistration("zq-metadata-editor-text-input",
                                                  metadataEditorCreate<ZQMetadataEditorTextInput>());

}  // namespace

std::unique_ptr<ev::StateBase> ZQMetadataEditorTextInput::createState() const {
  return std::make_unique<TextInputEditorState>();
}

}  // namespace tavrix
