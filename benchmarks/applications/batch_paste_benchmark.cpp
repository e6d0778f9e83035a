// Pasting 5,000 spreadsheet rows onto a batch of 5,000 records in the batch
// record editor: the rows parsed, each record matched to its row by name and
// its editor given the pasted value, with the summary lines written, costs at
// most 3 times parsing the pasted text alone (guarded ratio:
// BM_PasteOntoBatch over BM_ParsePastedText, at most 3). The records are in
// the files store as the service's answers would put them; the editors are
// the rows' stand-ins; the validation that follows a paste goes to the
// service and is not measured.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "appkit/slideouts/zq_batch_paste.h"
#include "appkit/slideouts/zq_batch_record_editor_model.h"
#include "benchmarks/cached_stores.h"
#include "core/json/json_blob.h"
#include "core/labels/label_translations.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/reactive/event_bus.h"
#include "core/translations/tavrix_text.h"
#include "metadata/input_types/i_metadata_components.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {
namespace {

constexpr std::int64_t kRecords = 5000;

using bench::FilledStore;
using bench::StoreUser;

class RowEditor final : public IMetadataEditorState {
 public:
  Value getValue() const override { return value_; }
  void setValue(const Value& value) override { value_ = value; }

 private:
  Value value_{std::string("blue")};
};

// "Shelf label 17  \t  red\r\n": names in another case than the records',
// blanks around the tab, every tenth line of three columns.
std::string pastedText() {
  std::string text;
  for (std::int64_t i = 0; i < kRecords; ++i) {
    text += "SHELF LABEL " + std::to_string(i) + (i % 3 == 0 ? "  \t  " : "\t");
    if (i % 10 == 0) text += "note " + std::to_string(i) + "\t";
    text += (i % 2 == 0 ? "red" : "blue");
    text += "\r\n";
  }
  return text;
}

struct Batch {
  Client client{"http://127.0.0.1:1/", engine::rpc::FailedCallHook{}};
  EventBus bus;
  std::shared_ptr<StoreUser> user = std::make_shared<StoreUser>();
  std::shared_ptr<FilledStore<MetadataDefinitionsStore>> definitions =
      std::make_shared<FilledStore<MetadataDefinitionsStore>>(client, bus, user);
  std::shared_ptr<FilledStore<FilesStore>> files = std::make_shared<FilledStore<FilesStore>>(client, bus, user);
  std::map<std::string, RowEditor> editors;
  std::unique_ptr<ZQBatchRecordEditorModel> model;

  Batch() {
    auto colour = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
    colour->id = 5;
    colour->customerId = 7;
    colour->name = "colour";
    colour->active = true;
    colour->batchEditable = true;
    colour->inputType = "TextInput";
    colour->settings = JsonBlob::fromMap(Value::map({{"maxLength", Value(std::int64_t{40})}}));
    definitions->put(colour);
    std::vector<std::int64_t> ids;
    for (std::int64_t i = 0; i < kRecords; ++i) {
      auto f = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
      f->id = 1000 + i;
      f->customerId = 7;
      f->parentId = 1;
      f->name = "Shelf label " + std::to_string(i);
      f->metadataDefinitionIds = std::vector<std::int64_t>{5};
      f->setField("colour", Value(std::string("blue")));
      files->put(f);
      ids.push_back(*f->id);
    }
    auto parameters = std::make_shared<ZQBatchRecordEditorParameters>();
    parameters->setEntityClass(EntityClass::TavrixFile);
    parameters->setRecordIds(ids);
    model = std::make_unique<ZQBatchRecordEditorModel>(
        ZQBatchRecordEditorServices{.session = {.client = &client, .bus = &bus, .definitions = definitions}, .store = files},
        ZQApplicationInfo::make({.componentId = "batch"}), parameters);
    model->start(appTextEN());
    engine::async::Scheduler::current().drainMicrotasks();
    model->applySettings(*JsonObjectV2::fromJsonString(R"({"mode":"unique"})"));
    model->chooseField("colour");
    for (auto id : ids) editors[model->editorKeyText(id)];
    model->setEditors([this](const std::string& key) -> IMetadataEditorState* {
      auto it = editors.find(key);
      return it == editors.end() ? nullptr : &it->second;
    });
  }
  ~Batch() {
    model->dispose();
    files->dispose();
    definitions->dispose();
  }
};

void BM_ParsePastedText(benchmark::State& state) {
  const std::string text = pastedText();
  for (auto _ : state) {
    auto pasted = ZQBatchPaste::parse(text);
    benchmark::DoNotOptimize(pasted.rows().size());
    benchmark::DoNotOptimize(ZQBatchPaste::hasMultipleTabs(text));
  }
}
BENCHMARK(BM_ParsePastedText)->Unit(benchmark::kMillisecond);

void BM_PasteOntoBatch(benchmark::State& state) {
  const std::string text = pastedText();
  Batch batch;
  for (auto _ : state) {
    auto outcome = batch.model->applyPaste(text, appTextEN());
    benchmark::DoNotOptimize(outcome.pastedIds.size());
    state.PauseTiming();
    for (auto& [key, editor] : batch.editors) editor.setValue(Value(std::string("blue")));
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PasteOntoBatch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrix
