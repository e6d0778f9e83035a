#pragma once

// The hover preview of the campaign items' thumbnails: while the pointer
// rests on a thumbnail, a large preview of the file floats beside it in a
// frame whose pointer points back at the item, kept within the list's
// height. At most one is open: each closes when another opens, on
// ZQHideCampaignThumbnailPreviewsEvent from another sender (or none), when
// any tab is deactivated, when the pointer leaves, and 5 s after it opened.
// A thumbnail of an item that is not ordered is dimmed.

#include <cstdint>
#include <memory>

#include "core/reactive/event.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

typedef struct _cairo cairo_t;

namespace tavrix {

class EventBus;
class FilesStore;

class ZQHideCampaignThumbnailPreviewsEvent final : public Event {
 public:
  explicit ZQHideCampaignThumbnailPreviewsEvent(const void* sender) : sender(sender) {}
  // The preview that opened, or none.
  const void* const sender;
};

// The frame of a preview w x h with its pointer on the left side, shifted
// from the middle by `shift`, in the colour, strokes 3 wide.
void paintCampaignThumbnailPreviewFrame(cairo_t* cr, double w, double h, double shift, engine::view::Color color);

// The wrapper of one item's thumbnail (the record list's thumbnail hook);
// the preview is 200 x scale square.
engine::view::ViewPtr campaignThumbnailPreview(std::shared_ptr<EventBus> bus, std::shared_ptr<FilesStore> files,
                                               std::shared_ptr<engine::view::GlobalKey> area,
                                               engine::view::ViewPtr thumbnail, std::int64_t fileId,
                                               double scale = 2.0);

}  // namespace tavrix
