/*
 * Connects the view toolkit's drop region to the drag-and-drop controller. Toolkit items become
 * DropItem values whose reader turns the source's raw answer into a file URI or an in-memory file.
 * While a drag hovers, only format names are passed on; a drop passes the data too, and its
 * outcome goes back to the toolkit through done. initState must run before build, because the
 * provider takes its model from the controller created there.
 */
#include "core/drag_and_drop/zq_drag_and_drop.h"

#include <glib.h>

#include <array>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/interaction_views.h"

namespace tavrix {

using engine::view::BuildContext;
using engine::view::DragItem;
using engine::view::DropAction;
using engine::view::ViewPtr;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Format names compare without regard to ASCII case, parameters after ";" left out.
bool sameFormat(std::string_view offered, std::string_view name) {
  // "Image/PNG ;q=1" is cut to "Image/PNG ", then loses the trailing space, and so matches
  // "image/png".
  if (auto semicolon = offered.find(';'); semicolon != std::string_view::npos) offered = offered.substr(0, semicolon);
  while (!offered.empty() && offered.back() == ' ') offered.remove_suffix(1);
  // The sizes must agree first: the bounded comparison alone would accept "image/pngx" for
  // "image/png". The bound is needed because a string_view need not end in a null character.
  return offered.size() == name.size() &&
         g_ascii_strncasecmp(offered.data(), name.data(), static_cast<gsize>(name.size())) == 0;
}

// A file that the drag source handed over as bytes, without a name or size.
class DroppedBytes final : public DroppedFile {
 public:
  explicit DroppedBytes(Bytes bytes) : bytes_(std::move(bytes)) {}
  std::optional<std::string> fileName() const override { return std::nullopt; }
  std::optional<std::int64_t> fileSize() const override { return std::nullopt; }
  engine::async::Future<ByteChunk> readAll() override { return engine::async::Future<ByteChunk>::value(bytes_); }
  void close() override {}

 private:
  ByteChunk bytes_;
};

// Reads one item of a drop on the view toolkit's drop region.
class DragItemReader final : public DropDataReader {
 public:
  explicit DragItemReader(DragItem item) : item_(std::move(item)) {}

  bool canProvideFileUri() const override { return offered(std::array{kFileUriFormat}).has_value(); }

  void getFileUri(std::function<void(std::optional<std::string>)> callback) override {
    const auto format = offered(std::array{kFileUriFormat});
    // The callback is still called when there is nothing to read, so that a caller waiting for the
    // answer does not wait forever.
    if (!format || !item_.data) {
      callback(std::nullopt);
      return;
    }
    item_.data->read(*format, [callback = std::move(callback)](std::optional<Bytes> data) {
      if (!data) {
        callback(std::nullopt);
        return;
      }
      const std::string text(data->begin(), data->end());
      gchar** uris = g_uri_list_extract_uris(text.c_str());
      std::optional<std::string> first;
      if (uris != nullptr && uris[0] != nullptr) first = uris[0];
      // Frees the array and its strings, so the first URI has to be copied out before this. A null
      // array is allowed.
      g_strfreev(uris);
      callback(std::move(first));
    });
  }

  bool canProvideFile(const DropFileFormat& format) const override {
    return offered(format.platformNames).has_value();
  }

  bool getFile(const DropFileFormat& format, std::function<void(std::shared_ptr<DroppedFile>)> onFile,
               std::function<void(std::exception_ptr)> onError) override {
    const auto name = offered(format.platformNames);
    // Returning before the read starts keeps the rule that false means neither callback is called.
    if (!name || !item_.data) return false;
    item_.data->read(*name, [name = *name, onFile = std::move(onFile), onError = std::move(onError)](
                                std::optional<Bytes> data) {
      if (data) {
        onFile(std::make_shared<DroppedBytes>(std::move(*data)));
      } else {
        onError(std::make_exception_ptr(std::runtime_error("The drag source gave no " + name + " data")));
      }
    });
    return true;
  }

 private:
  // The item's own name of the first format it offers among names.
  template <class Names>
  std::optional<std::string> offered(const Names& names) const {
    // The item's own order decides, not the order of names. The result keeps the item's spelling,
    // parameters included, because that is what the read call is given: "image/PNG;q=1" is
    // returned as it stands when it matches "image/png".
    for (const auto& format : item_.formats) {
      for (std::string_view name : names) {
        if (sameFormat(format, name)) return format;
      }
    }
    return std::nullopt;
  }

  DragItem item_;
};

std::vector<DropItem> dropItemsOf(std::vector<DragItem> items) {
  std::vector<DropItem> out;
  out.reserve(items.size());
  for (auto& item : items) {
    // The format names are copied before the item is moved into its reader on the next line; the
    // other way round they could be gone. An item without data gets no reader, and the controller
    // passes over it when dropped.
    DropItem drop{.platformFormats = item.formats};
    if (item.data) drop.reader = std::make_shared<DragItemReader>(std::move(item));
    out.push_back(std::move(drop));
  }
  return out;
}

}  // namespace

std::unique_ptr<engine::view::StateBase> ZQDragAndDrop::createState() const {
  return std::make_unique<detail::ZQDragAndDropState>();
}

namespace detail {

void ZQDragAndDropState::initState() {
  // The callbacks of the component's latest description are called.
  logic_ = std::make_unique<ZQDragAndDropController>(ZQDragAndDropCallbacks{
      .onDragDone =
          [this](const std::vector<ZQPlatformFile>& files) {
            // Takes a copy of the function, which stays alive during the call even if the host
            // replaces the description that held it.
            if (auto fn = view().params.onDragDone) fn(files);
          },
      .onDragEntered =
          [this] {
            if (auto fn = view().params.onDragEntered) fn();
          },
      .onDragExited =
          [this] {
            if (auto fn = view().params.onDragExited) fn();
          },
  });
}

ViewPtr ZQDragAndDropState::build(BuildContext&) {
  return ZQProvider<ZQDragAndDropModel>::make({
      .create =
          [this](BuildContext&) {
            // This is the controller's own model, not a new one, so what the controller sets on
            // drag enter and leave reaches the consumer below the provider.
            model_ = logic_->model();
            return model_;
          },
      .child = std::make_shared<ZQDragAndDropView>(*this),
      .onDispose = [this] { model_.reset(); },
      .disposeValue = true,
  });
}

// The controller's callbacks capture this state, and a drop in progress can outlive it, so the
// controller has to be disposed before the state goes away.
void ZQDragAndDropState::dispose() {
  // A drop still being read calls nobody any more.
  logic_->dispose();
  model_.reset();
}

ViewPtr ZQDragAndDropView::build(BuildContext&) const {
  ZQDragAndDropState* state = &controller();
  return ZQConsumer<ZQDragAndDropModel>({.builder = [state](BuildContext&, ZQDragAndDropModel&) {
    return engine::view::DropTarget({
        .child = state->view().params.child,
        .onDropOver =
            [](const std::vector<DragItem>& items) {
              // Copies the names only and leaves the data out, so no readers are made for an
              // answer that needs just the formats.
              std::vector<DragItem> offered;
              for (const auto& item : items) offered.push_back(DragItem{.formats = item.formats});
              return ZQDragAndDropController::ON_DropOver(dropItemsOf(std::move(offered))) == DropOperation::copy
                         ? DropAction::copy
                         : DropAction::none;
            },
        .onDropEnter = [state] { state->logic().ON_DropEnter(); },
        .onDropLeave = [state] { state->logic().ON_DropLeave(); },
        .onPerformDrop =
            [state](std::vector<DragItem> items, std::function<void(bool)> done) {
              // Reports true once the drop has been worked through, even when no item gave a file;
              // an error while reading reports false.
              state->logic()
                  .ON_PerformDrop(dropItemsOf(std::move(items)))
                  .then([done] { done(true); })
                  .catchError([done](std::exception_ptr) { done(false); });
            },
    });
  }});
}

}  // namespace detail

}  // namespace tavrix
