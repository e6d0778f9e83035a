/*
 * Builds a drop zone and a browse button that feed local paths into an upload queue owned by their
 * state. Each state reads its services when it starts, filters the paths it gets by extension,
 * hands them to its queue and runs it. The queue calls back into step() for the parameters of the
 * moment, so step() links the view's parameters to an upload. A drop replaces the files still
 * waiting, while a browse adds to them.
 */
#include "ui/components/platform/zq_file_upload_components.h"

#include <filesystem>

#include "core/drag_and_drop/zq_drag_and_drop.h"
#include "core/events/app_events.h"
#include "core/extensions/color_extension.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/platform/zq_file_picker.h"
#include "core/platform/zq_files_picker.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/services/file_io.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "ui/components/buttons/zq_button.h"
#include "ui/components/common/zq_component_texts.h"
#include "ui/components/platform/zq_file_upload_queue.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_kit_colors.h"

namespace tavrix {

namespace ev = engine::view;
using engine::async::Future;

namespace {

// What both states take from the providers when they are attached.
struct UploadServices {
  std::shared_ptr<Client> client;
  std::shared_ptr<ZQUserInfoModel> user;
  std::shared_ptr<UploadTrimboxRule> trimbox;
  std::shared_ptr<EventBus> bus;

  // Tells the user which of the paths are left out for their type.
  void tellLeftOut(const std::vector<std::string>& paths, const std::vector<std::string>& allowed,
                   const TavrixText& texts) const {
    const std::string notice = ZQFileUploadQueue::leftOutNotice(paths, allowed, texts);
    if (!notice.empty() && bus) bus->fire(SimpleErrorEvent(notice));
  }

  void read(ev::BuildContext& context) {
    bus = context.maybeRead<EventBus>();
    client = context.maybeRead<Client>();
    user = context.maybeRead<ZQUserInfoModel>();
    trimbox = context.maybeRead<UploadTrimboxRule>();
  }
};

// Builds the part of a queue step that both states share. Without a user the customer is 0, and
// without a trimbox rule the categorize callback is empty. The step holds only a pointer to texts,
// so texts must outlive it. onFileProgress is not set here; the browse button adds it to the
// result.
ZQFileUploadStep stepOf(const UploadServices& s, const ZQFileUploadCallbacks& c, std::int64_t parentId,
                        TavrixFileStorageEnum storage, bool skipExisting, std::int64_t maximum,
                        const TavrixText& texts) {
  return {.client = s.client,
          .customerId = s.user ? s.user->customerId().value_or(0) : 0,
          .parentId = parentId,
          .storage = storage,
          .skipExisting = skipExisting,
          .maximumContentLength = maximum,
          .texts = &texts,
          .categorize = s.trimbox ? s.trimbox->categorize : CategorizeByTrimboxCallback{},
          .onFilename = c.onFilename,
          .onProgress = c.onProgress,
          .onUpload = c.onUpload,
          .onBrowseReady = c.onBrowseReady,
          .isCancelled = c.isCancelled};
}

class DropZoneState final : public ev::State<ZQDragDropFileUploadDesktop> {
 public:
  void initState() override { services_.read(context()); }
  void dispose() override { queue_.dispose(); }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const auto& p = view().params;
    // Kept for code that runs outside build, such as the drop handler and step(), so that it uses
    // the language of the latest build.
    texts_ = &TavrixText::of(context);
    if (p.hidden) return ev::SizedBox({.width = 0, .height = 0});
    // White, faded while nothing is dragged over the zone, as it shows on
    // the blue, and brought so far towards black that the text reads there
    // (white itself does not reach 4.5:1 on that blue).
    const Color blue = Color::rgb(0x2196F3);
    // The share of white in the mix with the blue. Red, 33 of 255 or 0.13, becomes 0.4 + 0.6 *
    // 0.13 = 0.48 at rest and 1 during a drag.
    const double white = dragging_ ? 1.0 : 0.4;
    const Color shown{white + (1 - white) * blue.r, white + (1 - white) * blue.g, white + (1 - white) * blue.b, 1};
    const ev::ColorRef ink = ev::ColorRef(ColorExtension::readableOn(shown, blue));
    auto zone = ev::DecoratedBox(
        {.color = ev::ColorRef(Color::rgb(0x2196F3, dragging_ ? 0.9 : 1.0)),
         .radius = 5,
         .child = ev::SizedBox(
             {.height = ZQDragDropFileUploadDesktop::kHeight,
              .child = ev::Column({.children = {material::ZQIcon::make(material::ZQIconParams{
                                                    .icon = material::ZQIcons::cloudUpload, .color = ink, .size = p.iconSize}),
                                                ev::Text(std::string(ZQComponentTexts(*texts_).dropFilesHere()), {.color = ink})},
                                   .mainAlign = ev::MainAlign::Center,
                                   .crossAlign = ev::CrossAlign::Center})})});
    return ZQDragAndDrop::make({.child = zone,
                                .onDragDone = [this](const std::vector<ZQPlatformFile>& files) { ON_DragDone(files); },
                                .onDragEntered = [this] { setState([this] { dragging_ = true; }); },
                                .onDragExited = [this] { setState([this] { dragging_ = false; }); }});
  }

 private:
  void ON_DragDone(const std::vector<ZQPlatformFile>& files) {
    const auto& p = view().params;
    // Checked here as well as in build, so a drop handled after the parameters turned to hidden
    // queues nothing.
    if (p.hidden) return;
    std::vector<std::string> paths;
    for (const auto& file : files) {
      if (file.path()) paths.push_back(*file.path());
    }
    services_.tellLeftOut(paths, p.allowedExtensions, *texts_);
    // Files of an earlier drop that have not started are given up for these. dragging_ is reset
    // here so that the highlight ends with the drop, whether or not an exit event follows.
    setState([this, paths = ZQFileUploadQueue::acceptedPaths(paths, p.allowedExtensions)] {
      dragging_ = false;
      queue_.replace(paths);
    });
    // Called even when no path was accepted; run() on an empty, idle queue then goes straight to
    // onBrowseReady.
    if (p.callbacks.onBrowseStart) p.callbacks.onBrowseStart();
    queue_.run();
  }

  ZQFileUploadStep step() {
    const auto& p = view().params;
    return stepOf(services_, p.callbacks, p.folderId, TavrixFileStorageEnum::persistent, p.skipExisting,
                  p.maximumContentLength, *texts_);
  }

  UploadServices services_;
  bool dragging_ = false;
  const TavrixText* texts_ = &TavrixText::in(TextLanguage::en);
  // The callback reads services_ and texts_ through step(), so both stand before queue_: members
  // are built in this order and destroyed in reverse.
  ZQFileUploadQueue queue_{{.source = ZQFileUploadSource::drop, .current = [this] { return step(); }}};
};

class BrowseState final : public ev::State<ZQBrowseFileAndUploadButtonDesktop> {
 public:
  void initState() override { services_.read(context()); }
  void dispose() override {
    guard_.dispose();
    queue_.dispose();
  }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const auto& p = view().params;
    texts_ = &TavrixText::of(context);
    const ZQComponentTexts texts(*texts_);
    return ZQButton::make(
        {.onPressed = [this] { ON_BrowseFiles(); },
         .label = p.showLabel ? material::ZQTextCallback([texts] { return std::string(texts.browse()); })
                              : material::ZQTextCallback{},
         .tooltip = [texts] { return std::string(texts.browse()); },
         .color = material::kGreen,
         .icon = material::ZQIcons::fileUpload,
         .disabled = p.disabled});
  }

 private:
  Future<void> ON_BrowseFiles() {
    ZQTracerMixin::trace(engine::log::Logger::get("ZQBrowseFileAndUploadButtonDesktop"), "ON_BrowseFiles");
    // A copy, because the view can get new parameters while the selector is open, and the rest of
    // this press keeps to those it began with. The uploads take theirs from step() instead.
    const auto params = view().params;
    if (params.callbacks.onBrowseStart) params.callbacks.onBrowseStart();
    std::string start = FileIo::instance().downloadsDirectory();
    // With an error_code a missing directory gives false instead of an exception. The fallback
    // under HOME is not checked for existence, and without HOME the start directory is empty.
    std::error_code error;
    if (start.empty() || !std::filesystem::is_directory(start, error)) {
      const char* home = std::getenv("HOME");
      start = home ? std::string(home) + "/Documents" : std::string();
    }
    const ZQFilePickerParams pick{.extensions = params.allowedExtensions, .initialDirectory = start};
    std::vector<std::string> paths;
    try {
      if (params.multiple) {
        auto picking = ZQFilesPicker::pick(pick);
        auto chosen = co_await guard_.bind(picking);
        for (const auto& file : chosen.files()) {
          if (file.path()) paths.push_back(*file.path());
        }
      } else {
        auto picking = ZQFilePicker::pick(pick);
        auto chosen = co_await guard_.bind(picking);
        if (chosen.isNotEmpty()) paths.push_back(chosen.path());
      }
    } catch (const engine::async::DisposedError&) {
      // Rethrown so that nothing below touches the state once it is disposed.
      throw;
    } catch (...) {
      // Any other failure of the selector counts as choosing nothing and ends in onBrowseCancel.
      paths.clear();
    }
    if (paths.empty()) {
      if (params.onBrowseCancel) params.onBrowseCancel();
      co_return;
    }
    // Decoded before the extension check and the notice, so that both work on the plain name.
    for (auto& path : paths) path = ZQFileUploadQueue::plainPath(path);
    services_.tellLeftOut(paths, params.allowedExtensions, *texts_);
    paths = ZQFileUploadQueue::acceptedPaths(std::move(paths), params.allowedExtensions);
    if (!params.multiple && paths.size() > 1) paths.resize(1);
    // New files go behind those still waiting from an earlier press, and run() joins the loop at
    // work or starts one. If every path was refused and the queue is idle, the run ends with
    // onBrowseReady, not onBrowseCancel.
    setState([this, paths] { queue_.append(paths); });
    queue_.run();
  }

  ZQFileUploadStep step() {
    const auto& p = view().params;
    // A folderId of 0 counts as given; only an absent one falls back to the user's id, or to 0
    // when there is none.
    const std::int64_t parent =
        p.folderId.value_or(services_.user ? services_.user->userId().value_or(0) : 0);
    ZQFileUploadStep s =
        stepOf(services_, p.callbacks, parent, p.storage, p.skipExisting, p.maximumContentLength, *texts_);
    s.onFileProgress = p.onFileProgress;
    return s;
  }

  UploadServices services_;
  const TavrixText* texts_ = &TavrixText::in(TextLanguage::en);
  ZQFileUploadQueue queue_{{.source = ZQFileUploadSource::browse, .current = [this] { return step(); }}};
  engine::async::LifetimeGuard guard_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQDragDropFileUploadDesktop::createState() const {
  return std::make_unique<DropZoneState>();
}

// Keeps no state itself; the desktop view it builds from the same parameters has the state that
// owns the queue.
ev::ViewPtr ZQDragDropFileUpload::build(ev::BuildContext&) const {
  return std::make_shared<const ZQDragDropFileUploadDesktop>(params);
}

std::unique_ptr<ev::StateBase> ZQBrowseFileAndUploadButtonDesktop::createState() const {
  return std::make_unique<BrowseState>();
}

ev::ViewPtr ZQBrowseFileAndUploadButton::build(ev::BuildContext&) const {
  return std::make_shared<const ZQBrowseFileAndUploadButtonDesktop>(params);
}

}  // namespace tavrix
