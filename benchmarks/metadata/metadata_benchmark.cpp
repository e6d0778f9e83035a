// The metadata engine against what it adds to: a form of 200 fields shown
// by a container against a column of 200 form rows of plain labels; the
// owner of that form built again with an equal configuration against its
// first build (and how many widgets that makes: none); 1,000 table rows of
// 20 fields, each from a renderer made, rendered once and disposed, against
// making the same 20,000 components with their parameter maps through the
// registry directly. A back end whose nodes do nothing keeps the numbers
// the engine's own; the viewer is a plain label.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/json/json_blob.h"
#include "core/labels/label_translations.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_history_diff_model.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "engine/view/build_owner.h"
#include "engine/view/element.h"
#include "engine/view/layout_views.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/zq_metadata_container.h"
#include "metadata/zq_metadata_renderer.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/kit/material/zq_label.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {
namespace {

namespace ev = engine::view;

// Times building a form, building it again and rendering table rows, each beside a plainer way to
// comparable views. Setup seeds definitions in a fake record store, fetches them into the
// definitions store and wraps a view in the providers it reads from. The form benchmarks draw
// frames through a BuildOwner over a NullBackend, whose running count becomes the "widgets"
// figure. The two table benchmarks have no owner and draw no frame, so they time the making of
// components alone. Setup is made before the timed loop in each benchmark, so seeding and fetching
// stay out of the numbers.
constexpr int kFormFields = 200;
constexpr int kRows = 1000;
// Must not exceed kFormFields: rowSettings and the registry benchmark take this many entries from
// the front of Setup's names.
constexpr int kRowFields = 20;
// Registry answers this tag and no other; a different tag yields no builder.
constexpr const char* kViewerTag = "zq-metadata-viewer-text-input";

// Counts the widgets it would make.
class NullBackend final : public ev::Backend {
 public:
  std::unique_ptr<ev::Node> createNode(const ev::View&, ev::RenderElement&) override {
    ++made;
    return std::make_unique<ev::Node>();
  }
  // Never reset. A benchmark that keeps one back end over its iterations has to divide by the
  // iteration count or subtract an earlier reading.
  long made = 0;
};

// A viewer that shows the record's value as the kit's label.
class LabelViewer final : public ev::StatelessView, public IMetadataViewerComponent {
 public:
  LabelViewer(ev::KeyPtr key, MetadataViewerParameters parameters)
      : StatelessView(std::move(key)), parameters_(std::move(parameters)) {}
  const MetadataViewerParameters& parameters() const override { return parameters_; }
  // The value is read from the record here, once per build, and the label's text function holds a
  // copy of the string. A later change of the record shows after another build, not through the
  // function.
  ev::ViewPtr build(ev::BuildContext&) const override {
    auto text = entity()->getString(parameters_.id(), "--");
    return material::ZQLabel::make({.text = [text] { return text; }, .viewType = viewtype()});
  }

 private:
  MetadataViewerParameters parameters_;
};

class Registry final : public IWidgetFactory {
 public:
  // Goes through factory(), so the two always agree on which tags exist. An unknown tag gives a
  // null view.
  ev::ViewPtr create(const std::string& tag, const ev::KeyPtr& key = {}, const ValueMapPtr& parameters = {}) const override {
    auto builder = factory(tag);
    return builder ? (*builder)(key, parameters) : nullptr;
  }
  // Returns a copy of the stored builder, so a caller that asks once per component pays for that
  // copy each time.
  std::optional<Builder> factory(const std::string& tag) const override {
    if (tag != kViewerTag) return std::nullopt;
    return viewer_;
  }

 private:
  Builder viewer_ = metadataViewerCreate<LabelViewer>();
};

// The order of the members matters: the record store and the client are made from the service, and
// the definitions store from the client and the bus. Destruction runs in reverse, so what is used
// outlives this object's hold on its user.
struct Setup {
  fake::FakeService service;
  fake::FakeRecordStore records{service};
  Client client{service.address(), [](auto&&...) {}};
  EventBus bus;
  std::shared_ptr<MetadataDefinitionsStore> definitions;
  std::shared_ptr<TavrixFile> record = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
  std::shared_ptr<Registry> registry = std::make_shared<Registry>();
  std::shared_ptr<ZQFormFieldModel> formFields = std::make_shared<ZQFormFieldModel>();
  std::shared_ptr<ZQHistoryDiffModel> diff = std::make_shared<ZQHistoryDiffModel>();
  // The definition names in id order, "field_1" first, so that index i holds the name of id i + 1.
  std::vector<std::string> names;

  Setup() {
    service.setRecording(false);
    definitions = std::make_shared<MetadataDefinitionsStore>(client, bus, nullptr);
    record->id = 1;
    // Makes the optional list present but empty; the push_back through it in the loop needs a
    // value to be there.
    record->metadataDefinitionIds.emplace();
    for (int i = 1; i <= kFormFields; ++i) {
      auto d = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
      d->id = i;
      d->name = "field_" + std::to_string(i);
      d->inputType = "TextInput";
      // The offset gives each key four digits, "1001" to "1200", so ordering them as text equals
      // ordering them as numbers. Bare numbers would put "10" before "2".
      d->sortKey = std::to_string(1000 + i);
      d->label = JsonBlob::fromMap(Value::map({{"en_US", Value("Field " + std::to_string(i))}}));
      d->version = 1;
      // The fake store takes JSON, so the definition goes in by way of its own text form.
      records.seed("TavrixMetadataDefinition", nlohmann::ordered_json::parse(d->toString()));
      record->metadataDefinitionIds->push_back(i);
      record->setField(d->name, Value("value " + std::to_string(i)));
      names.push_back(d->name);
    }
    // Has to follow the seeding loop, since the benchmarks look the definitions up in the store by
    // id and by name afterwards.
    fake::awaitFuture(definitions->fetch(), std::chrono::milliseconds(60000));
  }
  ~Setup() {
    // The condition is never true, so the time limit alone ends this: the loop gets about a
    // millisecond for work still pending before the models are disposed.
    fake::runLoopUntil([] { return false; }, std::chrono::milliseconds(1));
    definitions->dispose();
    diff->dispose();
  }

  // The view under what the renderer reads of its place, and the history
  // differences that the application provides to every form.
  ev::ViewPtr around(ev::ViewPtr view) {
    // Each step wraps the result of the one before, which leaves the history model innermost and
    // the definitions store outermost. The create functions hand out this Setup's own objects, so
    // forms drawn one after another share them.
    view = ZQProvider<ZQHistoryDiffModel>::make({.create = [d = diff](ev::BuildContext&) { return d; }, .child = view});
    // A shared pointer built on an empty owner: it points at the catalogue without owning it and
    // never deletes it. The catalogue therefore has to outlive the views.
    auto texts = std::shared_ptr<const TavrixText>(std::shared_ptr<void>(), &appTextEN());
    view = std::make_shared<TavrixTextScope>(texts, std::move(view));
    view = ZQProvider<IWidgetFactory>::make(
        {.create = [r = registry](ev::BuildContext&) { return std::shared_ptr<IWidgetFactory>(r); }, .child = view});
    view = ZQProvider<ZQFormFieldModel>::make({.create = [f = formFields](ev::BuildContext&) { return f; }, .child = view});
    return ZQProvider<MetadataDefinitionsStore>::make(
        {.create = [d = definitions](ev::BuildContext&) { return d; }, .child = view});
  }
  // Without an argument the settings show the common record. Each call makes a new object, so two
  // calls give equal content behind different pointers, which is what the rebuild benchmark relies
  // on.
  ZQMetadataSettingsPtr formSettings(std::shared_ptr<IDatabaseObject> shown = nullptr) const {
    return std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
        .entity = shown ? shown : record, .metadataDefinitionsStore = definitions, .showFileType = false});
  }
};

// The owner of a form: each build makes its settings anew, of the same
// record or of a copy of it (the same content, compared field by field).
class Owner final : public ev::StatefulView {
 public:
  Owner(ev::KeyPtr key, Setup* setup, bool copies) : StatefulView(std::move(key)), setup(setup), copies(copies) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  // Borrowed: the Setup has to outlive the view and its state.
  Setup* setup;
  bool copies;
};

class OwnerState final : public ev::State<Owner> {
 public:
  // Opens setState to the benchmark; the rebuild itself is left to the next drawFrame.
  void again() { setState(); }
  ev::ViewPtr build(ev::BuildContext&) override {
    std::shared_ptr<IDatabaseObject> shown;
    // With copies off, shown stays null and formSettings falls back to the one record.
    if (view().copies) shown = std::dynamic_pointer_cast<IDatabaseObject>(copyModel(*view().setup->record));
    return ZQMetadataContainer::make({.key = key_, .settings = view().setup->formSettings(shown)});
  }

 private:
  // Held by the state, so each build gives the container the same key. A key made inside build
  // would differ every time, and the new container could not be matched with the one before.
  std::shared_ptr<ev::GlobalKey> key_ = std::make_shared<ev::GlobalKey>();
};

// Defined down here because make_unique needs the complete OwnerState, which in turn needs Owner.
std::unique_ptr<ev::StateBase> Owner::createState() const { return std::make_unique<OwnerState>(); }

void BM_FormOf200FieldsBuiltAndShown(benchmark::State& state) {
  Setup s;
  NullBackend backend;
  ev::Node host;
  for (auto _ : state) {
    // A new owner per iteration makes each one a first build; its destruction falls inside the
    // timed body too.
    ev::BuildOwner owner(backend);
    owner.setRootView(s.around(ZQMetadataContainer::make({.settings = s.formSettings()})), host);
    owner.drawFrame();
  }
  // The back end outlives the iterations, so the total is divided to give the widgets of one form.
  state.counters["widgets"] = static_cast<double>(backend.made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FormOf200FieldsBuiltAndShown)->Unit(benchmark::kMillisecond);

// The same rows of the fields (each row of a field copies its name on a long
// press and colours its label by the history), holding plain labels.
void BM_ColumnOf200FormRowsOfPlainLabels(benchmark::State& state) {
  Setup s;
  NullBackend backend;
  ev::Node host;
  for (auto _ : state) {
    // Made anew each time because the column takes the rows by move. Creating the views is thus
    // timed here, as it is for the container.
    std::vector<ev::ViewPtr> rows;
    for (int i = 1; i <= kFormFields; ++i) {
      auto text = "value " + std::to_string(i);
      auto label = "Field " + std::to_string(i);
      rows.push_back(ZQTavrixFormField::make(
          {.key = ev::key("field_" + std::to_string(i)),
           .metadataDefinition = s.definitions->findById(i),
           .label = [label] { return label; },
           .child = material::ZQLabel::make({.text = [text] { return text; }}),
           .dividerLines = ZQFormFieldDividerLines::bottomOnly}));
    }
    ev::BuildOwner owner(backend);
    owner.setRootView(s.around(ev::Column({.children = std::move(rows)})), host);
    owner.drawFrame();
  }
  state.counters["widgets"] = static_cast<double>(backend.made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ColumnOf200FormRowsOfPlainLabels)->Unit(benchmark::kMillisecond);

void BM_FormOwnerBuiltAgainWithAnEqualConfiguration(benchmark::State& state) {
  Setup s;
  const bool copies = state.range(0) != 0;
  NullBackend backend;
  ev::Node host;
  ev::BuildOwner owner(backend);
  auto key = std::make_shared<ev::GlobalKey>();
  owner.setRootView(s.around(std::make_shared<Owner>(key, &s, copies)), host);
  owner.drawFrame();
  // Asked for after the first frame, since the key has no state to give until the owner is
  // mounted.
  auto* form = key->currentState<OwnerState>();
  if (!form) {
    state.SkipWithError("no owner");
    return;
  }
  // Leaves the nodes of the first build out. The counter below is the total over all iterations,
  // not an average, so even a single widget made by any rebuild shows.
  const long before = backend.made;
  for (auto _ : state) {
    form->again();
    owner.drawFrame();
  }
  state.counters["widgets"] = static_cast<double>(backend.made - before);
}
// 0: the same record; 1: a copy of it.
BENCHMARK(BM_FormOwnerBuiltAgainWithAnEqualConfiguration)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Copies the first twenty names on every call. The renderer benchmark calls it per row inside the
// timed loop, so this counts as part of a row's cost.
ZQMetadataSettingsPtr rowSettings(const Setup& s, const std::shared_ptr<TavrixFile>& record) {
  std::vector<std::string> fields(s.names.begin(), s.names.begin() + kRowFields);
  return std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{.entity = record,
                                                                       .metadataDefinitionsStore = s.definitions,
                                                                       .viewtype = ViewType::table,
                                                                       .fields = std::move(fields)});
}

void BM_ThousandTableRowsOfTwentyFieldsByRenderers(benchmark::State& state) {
  Setup s;
  const ZQMetadataRenderContext place{.registry = s.registry};
  std::vector<std::shared_ptr<TavrixFile>> rows;
  // A thousand pointers to one record: each row is rendered in full, but from the same data.
  for (int i = 0; i < kRows; ++i) rows.push_back(s.record);
  for (auto _ : state) {
    std::size_t cells = 0;
    for (const auto& record : rows) {
      ZQMetadataRenderer renderer({.settings = rowSettings(s, record), .definitions = s.definitions});
      cells += renderer.renderTableRow(place).cells.size();
      renderer.dispose();
    }
    benchmark::DoNotOptimize(cells);
    // 1,000 rows of 20 cells make 20,000; any other sum would mean the comparison with the
    // registry benchmark is not like for like.
    if (cells != static_cast<std::size_t>(kRows * kRowFields)) state.SkipWithError("rows without their cells");
  }
}
BENCHMARK(BM_ThousandTableRowsOfTwentyFieldsByRenderers)->Unit(benchmark::kMillisecond);

void BM_TwentyThousandComponentsByTheRegistry(benchmark::State& state) {
  Setup s;
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> fields;
  // Looked up before the loop, so finding a definition by name is not timed.
  for (int i = 0; i < kRowFields; ++i) fields.push_back(s.definitions->findByName(s.names[i]));
  for (auto _ : state) {
    std::vector<ev::ViewPtr> made;
    made.reserve(kRows * kRowFields);
    for (int row = 0; row < kRows; ++row) {
      for (const auto& definition : fields) {
        auto create = s.registry->factory(kViewerTag);
        // For the first definition this gives "field_1_1_0": name, id, then a fixed 0. The keys
        // repeat from row to row, which does not matter as the views are never put in a tree.
        auto key = ev::key(definition->name + "_" + std::to_string(*definition->id) + "_0");
        MetadataViewerParameters parameters;
        parameters.setId(definition->name);
        parameters.setKey(key);
        parameters.setViewtype(ViewType::table);
        parameters.setHidden(false);
        parameters.setEntity(s.record);
        parameters.setDisabled(false);
        parameters.setMetadataDefinition(definition);
        parameters.setContainer();
        made.push_back((*create)(key, parameters.map()));
      }
    }
    // The 20,000 views are released at the end of the iteration, within the timed body.
    benchmark::DoNotOptimize(made.data());
  }
}
BENCHMARK(BM_TwentyThousandComponentsByTheRegistry)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrix
