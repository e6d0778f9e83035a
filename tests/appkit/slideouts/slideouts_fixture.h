#pragma once

// The record slide-outs' rounds against a signed-in session of the fake
// service on virtual time: the form is a stand-in whose data and editors the
// test sets, and the events on the bus are noted as texts.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "appkit/slideouts/zq_record_editor_round.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "core/events/app_events.h"
#include "core/translations/tavrix_text.h"
#include "core/labels/label_translations.h"
#include "metadata/input_types/i_metadata_components.h"
#include "tests/metadata/metadata_fixture.h"
#include "tests/support/fake_service/fake_entity_locks.h"
#include "tests/support/fake_service/fake_record_editing.h"
#include "ui/scaffold/applications/zq_application_events.h"

namespace tavrix::testing {

// An editor of the stand-in form.
class FormEditor final : public IMetadataEditorState {
 public:
  explicit FormEditor(Value value) : value_(std::move(value)) {}
  Value getValue() const override { return value_; }
  void setValue(const Value& value) override { value_ = value; }

 private:
  Value value_;
};

class SlideoutsFixture : public MetadataFixture {
 public:
  SlideoutsFixture() {
    subscriptions.push_back(bus.on<SimpleErrorEvent>().listen(
        [this](const std::shared_ptr<const SimpleErrorEvent>& e) { busEvents.push_back("error " + e->message); }));
    subscriptions.push_back(bus.on<SimpleOkEvent>().listen(
        [this](const std::shared_ptr<const SimpleOkEvent>& e) { busEvents.push_back("ok " + e->message); }));
    subscriptions.push_back(bus.on<ZQApplicationStopEvent>().listen(
        [this](const std::shared_ptr<const ZQApplicationStopEvent>& e) { busEvents.push_back("stop " + e->id); }));
    subscriptions.push_back(bus.on<RequestEditNextEvent>().listen([this](const std::shared_ptr<const RequestEditNextEvent>& e) {
      busEvents.push_back("next " + e->parentId + " " + std::to_string(e->id));
    }));
  }

  ZQSessionServices sessionServices() {
    return ZQSessionServices{.client = &client,
                             .bus = &bus,
                             .user = model,
                             .files = files,
                             .folders = folders,
                             .definitions = definitions,
                             .configuration = config};
  }
  ZQRecordEditorServices services(bool labels = false) {
    return ZQRecordEditorServices{.session = sessionServices(),
                                  .customerConfiguration = customerConfiguration,
                                  .hasLabelDocuments = labels,
                                  .locale = [] { return std::string("en_US"); }};
  }
  static ZQApplicationInfoPtr info(bool requestEditNext = false) {
    return ZQApplicationInfo::make({.parentId = std::string("fs"),
                                    .componentId = "editor",
                                    .componentTag = "zq-file-record-editor-slideout",
                                    .requestEditNext = requestEditNext});
  }
  // The form shows the record; the data it gives back is set by the test.
  ZQRecordEditorForm form() {
    return ZQRecordEditorForm{.mounted = [] { return true; },
                              .fetchData = [this] {
                                return ZQSlideoutRecords::copyOf(*data);
                              },
                              .editor = [this](const std::string& name) -> IMetadataEditorState* {
                                auto it = editors.find(name);
                                return it == editors.end() ? nullptr : &it->second;
                              },
                              .updateVisibilityTargets = [] {}};
  }
  // The events of the bus delivered so far, then forgotten.
  std::vector<std::string> takeEvents() {
    deliver();
    auto out = busEvents;
    busEvents.clear();
    return out;
  }
  // The calls of the endpoint's method that reached the service.
  std::vector<nlohmann::json> callsOf(const std::string& endpoint, const std::string& method) {
    std::vector<nlohmann::json> out;
    for (const auto& call : service.calls()) {
      if (call.path.find(endpoint) == std::string::npos) continue;
      auto body = nlohmann::json::parse(call.body, nullptr, false);
      if (body.is_object() && body.value("method", "") == method) out.push_back(body);
    }
    return out;
  }
  // Runs the loop until the round is idle again, moving time on: twenty
  // steps of 600 ms at most, fewer once a step has nothing left to run, no
  // timer waiting on the virtual clock and no call reaching the service but
  // settleCalls' own. Each step costs three calls over loopback, and a
  // round's work is mostly done within the first few.
  void finish() {
    for (int i = 0; i < 20; ++i) {
      const std::size_t before = service.calls().size();
      advance(600);
      settleCalls();
      if (scheduler.pendingTimers() == 0 && onlySettlingCallsSince(before)) break;
    }
  }
  // Whether the calls that reached the service after the first `from` are
  // settleCalls' own and nothing else.
  bool onlySettlingCallsSince(std::size_t from) {
    const auto& calls = service.calls();
    if (calls.size() != from + kSettlingCalls) return false;
    for (std::size_t i = from; i < calls.size(); ++i) {
      if (calls[i].body.find(std::to_string(kSettlingId)) == std::string::npos) return false;
    }
    return true;
  }

  fake::FakeEntityLocks locks{service};
  fake::FakeRecordEditing editing{service, records, &storage};
  std::shared_ptr<IDatabaseObject> data;
  std::map<std::string, FormEditor> editors;
  std::vector<std::string> busEvents;
  const TavrixText& en = appTextEN();
  const TavrixText& nl = appTextNL();
};

}  // namespace tavrix::testing
