#pragma once

// The logic of the drop target that accepts files dragged from the desktop:
// which drags it accepts, how dropped items become ZQPlatformFile values, and
// the "drag over" model that its view watches. The view wraps its child in
// the toolkit's drop region and forwards the region's events here.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/drag_and_drop/drop_item.h"
#include "core/platform/zq_platform_file.h"
#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"

namespace tavrix {

namespace detail {

// Whether a drag is over the drop target.
class ZQDragAndDropModel : public ZQChangeNotifier {
 public:
  bool dragOver() const { return dragOver_; }
  // Stores the value; notifies only when it differs from the stored one.
  void setDragOver(bool value);

 private:
  bool dragOver_ = false;
};

}  // namespace detail

struct ZQDragAndDropCallbacks {
  // After a drop, with the dropped files (also when none could be read).
  std::function<void(const std::vector<ZQPlatformFile>&)> onDragDone{};
  // When a drag enters the region.
  std::function<void()> onDragEntered{};
  // When a drag leaves the region without dropping.
  std::function<void()> onDragExited{};
};

class ZQDragAndDropController {
 public:
  explicit ZQDragAndDropController(ZQDragAndDropCallbacks callbacks);
  ~ZQDragAndDropController();
  ZQDragAndDropController(const ZQDragAndDropController&) = delete;
  ZQDragAndDropController& operator=(const ZQDragAndDropController&) = delete;

  // The model the view watches; null once disposed.
  const std::shared_ptr<detail::ZQDragAndDropModel>& model() const;

  // While a drag moves over the region: copy when at least one item offers a
  // file URI or one of the known file kinds, else none.
  static DropOperation ON_DropOver(const std::vector<DropItem>& items);
  void ON_DropEnter();
  void ON_DropLeave();
  // Reads the dropped items one after the other and hands the files to
  // onDragDone. Fails, without calling onDragDone, when a source reports an
  // error while a file is read. After dispose() nothing is called any more.
  engine::async::Future<void> ON_PerformDrop(std::vector<DropItem> items);

  // Disposes the model; callbacks of a drop still being read are not called.
  void dispose();

  static bool itemHasSupportedPlatformFormat(const DropItem& item);
  // The first known file kind, in the table's order, that the reader offers.
  static std::optional<DropFileFormat> getSupportedDropFormat(const DropDataReader& reader);
  // A platform file for one dropped item, or nothing when it gives none.
  static engine::async::Future<std::optional<ZQPlatformFile>> readDroppedFile(std::shared_ptr<DropDataReader> reader);
  static std::string nameFromPath(std::string_view path);

 private:
  struct State;
  static engine::async::Future<void> performDrop(std::shared_ptr<State> state, std::vector<DropItem> items);
  static void handleDropped(State& state, const std::vector<ZQPlatformFile>& files);

  std::shared_ptr<State> state_;
};

}  // namespace tavrix
