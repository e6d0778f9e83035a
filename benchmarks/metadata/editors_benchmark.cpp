// What the metadata editors cost. Guarded ratios:
// - an edit form of 200 editors (text, integer, float, date, combo box and
//   check box fields in turn) built and shown, at most 3x the same record's
//   form in view mode;
// - one keystroke in the first text editor of that form (the input's text
//   and change, as the toolkit hands them on, the owner reading the editor's
//   value, and the frame after it), at most 2x a keystroke in a form of that
//   one field.
// The editors and viewers are the product's own, made through the registry;
// a back end whose nodes do nothing keeps the numbers the views' own.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_history_diff_model.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/element.h"
#include "engine/view/text_editing_controller.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {
namespace {

namespace ev = engine::view;

constexpr int kFields = 200;

// Nodes that do nothing; the text inputs are kept, with the view they show
// now, so that a keystroke can be given to the first one.
class InputNode final : public ev::Node {
 public:
  explicit InputNode(const ev::TextInputView* view) : view(view) {}
  void update(const ev::View&, const ev::View& newView) override {
    view = static_cast<const ev::TextInputView*>(&newView);
  }
  const ev::TextInputView* view;
};

class NullBackend final : public ev::Backend {
 public:
  std::unique_ptr<ev::Node> createNode(const ev::View& view, ev::RenderElement&) override {
    if (const auto* input = dynamic_cast<const ev::TextInputView*>(&view)) {
      auto node = std::make_unique<InputNode>(input);
      inputs.push_back(node.get());
      return node;
    }
    return std::make_unique<ev::Node>();
  }
  std::vector<InputNode*> inputs;
};

// The field of each input type, its settings and its value as the record's
// row keeps it.
struct FieldKind {
  const char* inputType;
  const char* valueType;
  const char* settings;
  Value value;
};

const FieldKind& kindOf(int index) {
  static const FieldKind kinds[] = {
      {"TextInput", "String", "{}", Value("value")},
      {"IntegerInput", "int", "{}", Value(250)},
      {"FloatInput", "double", "{}", Value(42.5)},
      {"DateInput", "int", "{}", Value(std::int64_t{1743458400000})},
      {"ComboBox", "String", R"({"objects": [
         {"active": true, "key": "silk", "value": "silk", "sortKey": "1", "label": {"en_US": "Silk", "nl_NL": "Zijdemat"}},
         {"active": true, "key": "gloss", "value": "gloss", "sortKey": "2", "label": {"en_US": "Gloss", "nl_NL": "Glanzend"}}]})",
       Value("gloss")},
      {"CheckBox", "bool", "{}", Value(true)},
  };
  return kinds[index % std::size(kinds)];
}

struct Setup {
  fake::FakeService service;
  fake::FakeRecordStore records{service};
  Client client{service.address(), [](auto&&...) {}};
  EventBus bus;
  std::shared_ptr<MetadataDefinitionsStore> definitions;
  std::shared_ptr<TavrixFile> record = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
  std::shared_ptr<TavrixFile> single = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
  std::shared_ptr<IWidgetFactory> registry = std::make_shared<ZQWidgetFactory>();
  std::shared_ptr<ZQFormFieldModel> formFields = std::make_shared<ZQFormFieldModel>();
  std::shared_ptr<ZQHistoryDiffModel> diff = std::make_shared<ZQHistoryDiffModel>();
  Value lastValue;

  Setup() {
    service.setRecording(false);
    definitions = std::make_shared<MetadataDefinitionsStore>(client, bus, nullptr);
    for (auto& shown : {record, single}) {
      shown->id = shown == record ? 1 : 2;
      shown->active = true;
      shown->metadataDefinitionIds.emplace();
    }
    for (int i = 1; i <= kFields; ++i) {
      const FieldKind& kind = kindOf(i - 1);
      auto d = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
      d->id = i;
      d->name = "field_" + std::to_string(i);
      d->inputType = kind.inputType;
      d->valueType = kind.valueType;
      d->active = true;
      d->sortKey = std::to_string(1000 + i);
      d->label = JsonBlob::fromMap(Value::map({{"en_US", Value("Field " + std::to_string(i))}}));
      d->settings = JsonBlob::fromMap(Value(JsonObjectV2::fromJsonString(kind.settings)->toMap()));
      d->version = 1;
      records.seed("TavrixMetadataDefinition", nlohmann::ordered_json::parse(d->toString()));
      record->metadataDefinitionIds->push_back(i);
      record->setField(d->name, kind.value);
    }
    // The form of the first field alone, a text input.
    single->metadataDefinitionIds->push_back(1);
    single->setField("field_1", kindOf(0).value);
    fake::awaitFuture(definitions->fetch(), std::chrono::milliseconds(60000));
  }
  ~Setup() {
    fake::runLoopUntil([] { return false; }, std::chrono::milliseconds(1));
    definitions->dispose();
    diff->dispose();
  }

  ev::ViewPtr around(ev::ViewPtr view) {
    view = ZQProvider<ZQHistoryDiffModel>::make({.create = [d = diff](ev::BuildContext&) { return d; }, .child = view});
    auto texts = std::shared_ptr<const TavrixText>(std::shared_ptr<void>(), &appTextEN());
    view = std::make_shared<TavrixTextScope>(texts, std::move(view));
    view = ZQProvider<IWidgetFactory>::make({.create = [r = registry](ev::BuildContext&) { return r; }, .child = view});
    view = ZQProvider<ZQFormFieldModel>::make({.create = [f = formFields](ev::BuildContext&) { return f; }, .child = view});
    return ZQProvider<MetadataDefinitionsStore>::make(
        {.create = [d = definitions](ev::BuildContext&) { return d; }, .child = view});
  }
  // The owner of a form reads the value of the editor that reports a change.
  ZQMetadataSettings::ValueChanged readsTheValue() {
    return ZQMetadataSettings::ValueChanged::of(this, "reads the value",
                                                [this](const IMetadataEditorComponent&, IMetadataEditorState& editor) {
                                                  lastValue = editor.getValue();
                                                });
  }
  ev::ViewPtr form(const std::shared_ptr<TavrixFile>& shown, ZQMetadataContainerMode mode) {
    return around(ZQMetadataContainer::make({.settings = std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
                                                 .entity = shown,
                                                 .metadataDefinitionsStore = definitions,
                                                 .mode = mode,
                                                 .showFileType = false,
                                                 .valueChangedCallback = readsTheValue()})}));
  }
};

void formBuiltAndShown(benchmark::State& state, ZQMetadataContainerMode mode) {
  Setup s;
  ev::Node host;
  std::size_t inputs = 0;
  for (auto _ : state) {
    NullBackend backend;
    ev::BuildOwner owner(backend);
    owner.setRootView(s.form(s.record, mode), host);
    owner.drawFrame();
    inputs = backend.inputs.size();
  }
  state.counters["text inputs"] = static_cast<double>(inputs);
  // Text, integer and float fields: a third of the form.
  if (mode == ZQMetadataContainerMode::edit && inputs < kFields / 3) state.SkipWithError("editors without inputs");
}

void BM_EditFormOf200EditorsBuiltAndShown(benchmark::State& state) {
  formBuiltAndShown(state, ZQMetadataContainerMode::edit);
}
BENCHMARK(BM_EditFormOf200EditorsBuiltAndShown)->Unit(benchmark::kMillisecond);

void BM_ViewFormOfTheSameRecordBuiltAndShown(benchmark::State& state) {
  formBuiltAndShown(state, ZQMetadataContainerMode::view);
}
BENCHMARK(BM_ViewFormOfTheSameRecordBuiltAndShown)->Unit(benchmark::kMillisecond);

// One keystroke in the first text input: the input's new text and change,
// then the frame that follows.
void keystrokes(benchmark::State& state, bool oneField) {
  Setup s;
  ev::Node host;
  NullBackend backend;
  ev::BuildOwner owner(backend);
  owner.setRootView(s.form(oneField ? s.single : s.record, ZQMetadataContainerMode::edit), host);
  owner.drawFrame();
  if (backend.inputs.empty()) {
    state.SkipWithError("no text input");
    return;
  }
  InputNode* input = backend.inputs.front();
  std::string text = input->view->params.controller ? input->view->params.controller->text() : std::string();
  for (auto _ : state) {
    text += text.size() % 2 ? 'a' : 'b';
    if (text.size() > 64) text.resize(5);
    const auto& params = input->view->params;
    const int caret = static_cast<int>(text.size());
    if (params.controller) params.controller->updateFromInput(text, caret, caret);
    if (params.onChanged) params.onChanged(text);
    owner.drawFrame();
  }
  if (s.lastValue.toString() != text) state.SkipWithError("the owner did not read the typed text");
}

void BM_KeystrokeInTheEditFormOf200Editors(benchmark::State& state) { keystrokes(state, false); }
BENCHMARK(BM_KeystrokeInTheEditFormOf200Editors)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeInAFormOfOneTextEditor(benchmark::State& state) { keystrokes(state, true); }
BENCHMARK(BM_KeystrokeInAFormOfOneTextEditor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavrix
