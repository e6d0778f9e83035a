/*
 * Hosts one file's viewer as an application: the state asks the service about the file, then
 * builds the matching slide-out and hands it to the scaffold as its drawer. The answer ends in
 * setState() with a viewer type, and the rebuild that follows looks up the widget factory by a tag
 * made from that type. Without a client, a customer, a folder or a widget factory the drawer stays
 * null. The request, the drawer and the caption each resolve the payload afresh from the same
 * parameters and files store.
 */
#include "appkit/viewers/zq_file_content_viewer_app.h"

#include "appkit/viewers/zq_file_content_body.h"
#include "appkit/viewers/zq_file_content_source.h"
#include "appkit/viewers/zq_file_content_viewer_kinds.h"
#include "core/labels/label_translations.h"
#include "core/mixins/root_context.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/scaffold/applications/zq_applications_store.h"
#include "ui/scaffold/frame/zq_application_scaffold.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const engine::log::Logger& appLogger() { return engine::log::Logger::get("ZQFileContentViewerApp"); }

const ZQWidgetFactory::Registration kRegistration(tags::kFileContentViewerApp, &ZQFileContentViewerApp::fromMap);

class AppState final : public ev::State<ZQFileContentViewerApp> {
 public:
  void initState() override {
    const auto& v = view();
    // Both branches fill info_, because renderDrawer() reads it without a check.
    info_ = v.parameters ? ZQApplicationInfo::fromMap(*v.parameters) : ZQApplicationInfo::make({});
    // Any of these providers may be absent. The client, applications store, user and registry are
    // tested before use; the files store is passed on as a pointer that may be null.
    client_ = ZQProvider<Client>::maybeOf(context());
    store_ = ZQProvider<ZQApplicationsStore>::maybeOf(context());
    user_ = ZQProvider<ZQUserInfoModel>::maybeOf(context());
    files_ = ZQProvider<FilesStore>::maybeOf(context());
    registry_ = ZQProvider<IWidgetFactory>::maybeOf(context());
    // Comes last, since start() reads client_, user_ and files_.
    start();
  }
  // The wait in start() goes through this guard, so ending it keeps a late answer from calling
  // setState() on a disposed state.
  void dispose() override { guard_.dispose(); }

  ViewPtr build(ev::BuildContext& context) override {
    return ZQApplicationScaffold::make({.caption = view().caption(context),
                                        .body = ev::DecoratedBox({.color = ev::Color::rgb(0xfafafa), .child = ev::Empty()}),
                                        .slideout = renderDrawer()});
  }

  const std::string& viewerType() const { return viewerType_; }

 private:
  // Asks whether the file exists; its answer, whatever it says, chooses the
  // viewer by the record's extension.
  engine::async::Future<void> start() {
    // payload() replaces a payload it cannot resolve by the empty record, so no try is needed
    // here.
    auto record = view().payload(files_.get());
    const auto customer = user_ ? user_->customerId() : std::nullopt;
    // Both optionals are dereferenced below, so either one missing ends the step with viewerType_
    // still empty.
    if (!client_ || !customer || !record->parentId) {
      appLogger().warning("The existence of the file cannot be asked: no customer or no folder");
      co_return;
    }
    auto asking = client_->tavrixFilePersister.existsByName(*customer, *record->parentId, record->name, true);
    // outcomeOf() gives a failure back as a value, to be tested rather than caught.
    const auto answered = co_await engine::async::outcomeOf(guard_, asking);
    if (answered.failed()) co_return;  // the body stays empty
    setState([&] { viewerType_ = ZQFileContentViewerApp::viewerTypeOf(record->name); });
  }

  // Runs on each build, so it must be cheap to repeat and may give null, which means no drawer.
  ViewPtr renderDrawer() {
    if (viewerType_.empty() || !registry_) return nullptr;
    // The cached view counts only for the type it was made for; a different type falls through and
    // replaces it.
    if (slideout_ && slideoutType_ == viewerType_) return slideout_;
    // Type "pdf" gives "zq-file-content-viewer-pdf-slideout", which has to equal a registered tag;
    // a type without one finds no factory and shows no drawer.
    auto create = registry_->factory("zq-file-content-viewer-" + viewerType_ + "-slideout");
    if (!create) return nullptr;
    // The slide-out's Close fires a stop event with its componentId. Passing the active
    // application's id therefore makes Close stop the hosting application; without an active id
    // the description's own id is used.
    const auto active = store_ ? store_->activeId() : std::nullopt;
    auto record = view().payload(files_.get());
    // The slide-out gets the record's id as text, 42 as "42", and fetches the record itself. With
    // fullWidth true it leaves out its expand/contract button.
    auto parameters = ValueMap::make({{"parentId", Value()},
                                      {"componentRef", Value()},
                                      {"componentId", Value(active ? *active : info_->componentId)},
                                      {"componentTag", Value(info_->componentTag)},
                                      {"componentUnique", Value(info_->componentUnique)},
                                      {"payload", record->id ? Value(std::to_string(*record->id)) : Value()},
                                      {"pushValue", Value(info_->pushValue)},
                                      {"modal", Value(false)},
                                      {"fullWidth", Value(true)},
                                      {"ignorePayload", Value(false)},
                                      {"childApp", Value()},
                                      {"withAnimation", Value(false)},
                                      {"withApplicationTheme", Value(true)}});
    slideout_ = (*create)(nullptr, parameters);
    slideoutType_ = viewerType_;
    return slideout_;
  }

  ZQApplicationInfoPtr info_;
  std::shared_ptr<Client> client_;
  std::shared_ptr<ZQApplicationsStore> store_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<FilesStore> files_;
  std::shared_ptr<IWidgetFactory> registry_;
  // Empty until the request is answered, and afterwards too when the name has no viewer.
  std::string viewerType_;
  // The viewer, made once: the scaffold keeps it open while it stays.
  ViewPtr slideout_;
  std::string slideoutType_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace

ZQFileContentViewerApp::ZQFileContentViewerApp(ev::KeyPtr key, ValueMapPtr parameters)
    : StatefulView(std::move(key)), parameters(std::move(parameters)) {}

ViewPtr ZQFileContentViewerApp::fromMap(const ev::KeyPtr& key, const ValueMapPtr& parameters) {
  return std::make_shared<const ZQFileContentViewerApp>(key, parameters);
}

std::unique_ptr<ev::StateBase> ZQFileContentViewerApp::createState() const { return std::make_unique<AppState>(); }

// Turns any failure to resolve into the empty record, so that callers can read the result
// directly.
std::shared_ptr<TavrixFile> ZQFileContentViewerApp::payload(const FilesStore* store) const {
  try {
    return ZQFileContentSource::resolvePayload(parameters, store);
  } catch (...) {
    return ZQFileContentSource::emptyRecord();
  }
}

// Folds "no viewer" into the empty text that renderDrawer() tests for.
std::string ZQFileContentViewerApp::viewerTypeOf(const std::string& name) {
  return ZQFileContentViewerKinds::typeOfName(name).value_or("");
}

// The returned function resolves the name each time it is called. It shares ownership of the
// parameters and the store but holds the texts by plain pointer, so those must outlive it.
ZQCaptionFunction ZQFileContentViewerApp::caption(ev::BuildContext& context) const {
  auto files = ZQProvider<FilesStore>::maybeOf(context);
  const TavrixText* made = &TavrixText::of(context, TextLanguage::en);
  return captionOf([parameters = parameters, files, made] {
    std::string name;
    try {
      name = ZQFileContentSource::resolvePayload(parameters, files.get())->name;
    } catch (...) {
      // A payload that is no record names nothing.
    }
    return rootTexts(*made).fileNamed(name);
  });
}

}  // namespace tavrix
