// The content viewers' pages of the demonstration window, signed in to the
// fake service as its demo user, with the development service's examples of
// every kind (the folder "Voorbeelden"):
//   viewers_demo --section viewer-pdf      the PDF viewer beside an application
//   viewers_demo --section viewer-txt ...  one page per kind: txt, code, json,
//                                          xml, markdown, html, pdf, image,
//                                          svg, gif, video, font, spreadsheet,
//                                          xlsx
//   viewers_demo --section viewer-app      the content viewer application
// Each viewer opens beside a small application, as the file system
// application opens it; Close removes it, expand/contract widens it.

#include "tests/appkit/viewers/demo/viewers_demo.h"

#include <memory>

#include "appkit/viewers/zq_file_content_viewer_kinds.h"
#include "core/events/app_events.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "protocol/client/service_protocol.h"
#include "protocol/records/tavrix_file.h"
#include "tests/support/fake_store/fake_demo_content.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/scaffold/frame/zq_application_scaffold.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace demo {

namespace ev = engine::view;
using namespace tavrix;

const fake::FakeViewerExamples& viewerExamples() {
  static const fake::FakeViewerExamples seeded = [] {
    auto& records = frame().records();
    const auto customers = records.records("TavrixCustomer");
    const std::int64_t customerId = customers.empty() ? 0 : customers.front()["id"].get<std::int64_t>();
    return fake::seedViewerExamples(records, frame().storage(), customerId);
  }();
  return seeded;
}

namespace {

// The files store of the session, holding the examples once they are
// fetched; a scaffold model of its own, so that expanding one page's viewer
// leaves the others alone; and the answers to the captions' requests.
class ViewersScopeState;

class ViewersScope final : public ev::StatefulView {
 public:
  // Keyed by what it shows, so that another page starts afresh.
  ViewersScope(std::string tag, std::string example)
      : StatefulView(ev::key(tag + "/" + example)), tag(std::move(tag)), example(std::move(example)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const std::string tag;
  const std::string example;
};

class ViewersScopeState final : public ev::State<ViewersScope> {
 public:
  void initState() override {
    viewerExamples();
    client_ = context().maybeRead<Client>();
    bus_ = context().maybeRead<EventBus>();
    user_ = context().maybeRead<ZQUserInfoModel>();
    definitions_ = context().maybeRead<MetadataDefinitionsStore>();
    registry_ = context().maybeRead<IWidgetFactory>();
    onSignedIn(guard_.bind([this] { start(); }));
  }
  void dispose() override {
    guard_.dispose();
    if (files_) files_->dispose();
  }

  ev::ViewPtr build(ev::BuildContext&) override {
    if (!loaded_) return note("Signing in to the fake service ...");
    ev::ViewPtr page;
    if (view().tag == "zq-file-content-viewer-app") {
      page = app_;
    } else {
      page = ZQApplicationScaffold::make(
          {.caption = captionOf([] { return std::string("Files"); }),
           .body = ev::Center(note(viewer_ ? "The viewer opens beside the application." : "The viewer was closed.")),
           .slideout = viewer_});
    }
    // The captions are asked beneath the files store, as the desktop's
    // tabs ask them beneath the session's.
    ev::ViewPtr child = ev::Builder({.builder = [this, page](ev::BuildContext& here) {
      captionContext_ = &here;
      return page;
    }});
    child = ZQProvider<ZQScaffoldModel>::make({.create = [s = scaffold_](ev::BuildContext&) { return s; }, .child = child});
    return ZQProvider<FilesStore>::make({.create = [f = files_](ev::BuildContext&) { return f; }, .child = child});
  }

 private:
  engine::async::Future<void> start() {
    files_ = std::make_shared<FilesStore>(*client_, *bus_, user_);
    bus_->fire(UserInfoModelEvent(user_));
    auto turn = engine::async::Future<void>::delayed(engine::async::Millis(0));
    co_await guard_.bind(turn);
    auto definitions = definitions_->fetch();
    co_await guard_.bind(definitions);
    auto fetching = files_->fetch(Value(viewerExamples().folderId));
    co_await guard_.bind(fetching);
    const std::int64_t id = viewerExamples().files.at(view().example);
    auto info = ZQApplicationInfo::make({.parentId = "demo-app",
                                         .componentId = view().tag == "zq-file-content-viewer-app" ? "demo-app" : "demo-viewer",
                                         .componentTag = view().tag,
                                         .payload = std::to_string(id)});
    if (view().tag == "zq-file-content-viewer-app") {
      // The application reads the record's JSON, as the media tab launches it.
      auto record = files_->findById(id);
      info = ZQApplicationInfo::make({.componentId = "demo-app",
                                      .componentTag = view().tag,
                                      .payload = record ? ServiceProtocol::serializeWithClassName(Value(record)) : ""});
    }
    auto made = registry_->create(view().tag, nullptr, info->toMap());
    subscriptions_.push_back(bus_->on<ZQApplicationCaptionRequestEvent>().listen(
        guard_.bind([this, made](const std::shared_ptr<const ZQApplicationCaptionRequestEvent>& e) {
          auto* component = dynamic_cast<const ZQApplicationComponentMixin*>(made.get());
          if (component && captionContext_ && (e->id == "demo-viewer" || e->id == "demo-app")) {
            bus_->fire(ZQApplicationCaptionResponseEvent(e->id, component->caption(*captionContext_)));
          }
        })));
    subscriptions_.push_back(bus_->on<ZQApplicationStopEvent>().listen(
        guard_.bind([this](const std::shared_ptr<const ZQApplicationStopEvent>& e) {
          if (e->id == "demo-viewer") setState([this] { viewer_ = nullptr; });
        })));
    setState([&] {
      loaded_ = true;
      if (view().tag == "zq-file-content-viewer-app") {
        app_ = made;
      } else {
        viewer_ = made;
      }
    });
  }

  std::shared_ptr<Client> client_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<MetadataDefinitionsStore> definitions_;
  std::shared_ptr<IWidgetFactory> registry_;
  std::shared_ptr<FilesStore> files_;
  std::shared_ptr<ZQScaffoldModel> scaffold_ = std::make_shared<ZQScaffoldModel>();
  ev::ViewPtr viewer_;
  ev::ViewPtr app_;
  bool loaded_ = false;
  ev::BuildContext* captionContext_ = nullptr;
  std::vector<engine::async::StreamSubscription> subscriptions_;
  engine::async::LifetimeGuard guard_;
};

std::unique_ptr<ev::StateBase> ViewersScope::createState() const { return std::make_unique<ViewersScopeState>(); }

ev::ViewPtr viewerPage(const std::string& tag, const std::string& example) {
  return std::make_shared<const ViewersScope>(tag, example);
}

struct Page {
  const char* section;
  const char* type;
  const char* example;
};
constexpr Page kPages[] = {
    {"viewer-txt", "txt", "txt"},           {"viewer-code", "code", "code"},
    {"viewer-json", "json", "json"},        {"viewer-xml", "xml", "xml"},
    {"viewer-markdown", "markdown", "markdown"}, {"viewer-html", "html", "html"},
    {"viewer-pdf", "pdf", "pdf"},           {"viewer-image", "image", "image"},
    {"viewer-svg", "image", "svg"},         {"viewer-gif", "image", "gif"},
    {"viewer-video", "video", "video"},     {"viewer-font", "font", "font"},
    {"viewer-spreadsheet", "spreadsheet", "spreadsheet"}, {"viewer-xlsx", "spreadsheet", "xlsx"},
};

const std::vector<ComponentSection>& sections() {
  static const std::vector<ComponentSection> all = [] {
    std::vector<ComponentSection> made;
    made.reserve(17);  // a section registers where it lies
    for (const auto& page : kPages) {
      const std::string tag = "zq-file-content-viewer-" + std::string(page.type) + "-slideout";
      const std::string example = page.example;
      made.emplace_back(page.section, [tag, example](ev::BuildContext&) { return viewerPage(tag, example); }, 1200, 760);
    }
    made.emplace_back("viewer-app",
                      [](ev::BuildContext&) { return viewerPage("zq-file-content-viewer-app", "pdf"); }, 1200, 760);
    return made;
  }();
  return all;
}

const bool kSections = (sections(), true);

}  // namespace
}  // namespace demo
