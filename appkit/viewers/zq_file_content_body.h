#pragma once

// The part of a content viewer that differs by kind: how it fetches the
// content of the file the frame chose, and how it shows it. The frame
// (zq_file_content_viewer_slideout.h) owns one body and hands it what it
// needs through a context; a body's fetch runs bound to the frame's
// lifetime guard, so that content arriving after the viewer closed is
// dropped without touching it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "appkit/viewers/zq_file_content_viewer_kinds.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/build_context.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace engine::log {
class Logger;
}

namespace tavrix {

class Client;
class EventBus;
class FilesStore;
class MetadataDefinitionsStore;
class TavrixFile;
class ZQUserInfoModel;

struct ZQFileContentContext {
  std::shared_ptr<Client> client;
  std::shared_ptr<EventBus> bus;
  std::shared_ptr<ZQUserInfoModel> user;
  std::shared_ptr<MetadataDefinitionsStore> definitions;
  std::shared_ptr<FilesStore> files;
  ZQApplicationInfoPtr info;
  const engine::log::Logger* logger = nullptr;
  // The viewer's guard: what a body binds to it never runs once the viewer closed.
  engine::async::LifetimeGuard* guard = nullptr;
  // Redraws the viewer; bound to the guard.
  std::function<void()> changed;
  // Closes the viewer (fires its stop event).
  std::function<void()> close;
  // The record the viewer was opened for (by its payload).
  std::function<std::shared_ptr<TavrixFile>()> payloadRecord;
};

class ZQFileContentBody {
 public:
  virtual ~ZQFileContentBody() = default;

  // Fetches and keeps the file's content, then calls changed(); fails with
  // the fetch's failure.
  virtual engine::async::Future<void> update(std::shared_ptr<TavrixFile> file, std::int64_t version) = 0;
  virtual engine::view::ViewPtr build(engine::view::BuildContext& context) = 0;
  // What the footer holds between the expand/contract button and Close.
  virtual std::vector<engine::view::ViewPtr> footer(engine::view::BuildContext&) { return {}; }
  // The whole slide-out, with what its body and footer find above them.
  virtual engine::view::ViewPtr wrap(engine::view::ViewPtr slideout) { return slideout; }
  // When the viewer goes.
  virtual void dispose() {}

  // The body of a kind.
  static std::unique_ptr<ZQFileContentBody> make(ZQFileContentViewerType type, ZQFileContentContext context);

  explicit ZQFileContentBody(ZQFileContentContext context) : context_(std::move(context)) {}

 protected:
  ZQFileContentContext context_;
};

// What a picture view says of a picture too large to show, in the texts
// above context.
std::function<std::string(long long width, long long height)> zqPictureTooLargeText(
    engine::view::BuildContext& context);

// The bodies, each made in its own file.
std::unique_ptr<ZQFileContentBody> makeTextContentBody(ZQFileContentViewerType type, ZQFileContentContext context);
std::unique_ptr<ZQFileContentBody> makePdfContentBody(ZQFileContentContext context);
std::unique_ptr<ZQFileContentBody> makeImageContentBody(ZQFileContentContext context);
std::unique_ptr<ZQFileContentBody> makeVideoContentBody(ZQFileContentContext context);
std::unique_ptr<ZQFileContentBody> makeFontContentBody(ZQFileContentContext context);
std::unique_ptr<ZQFileContentBody> makeSpreadsheetContentBody(ZQFileContentContext context);

}  // namespace tavrix
