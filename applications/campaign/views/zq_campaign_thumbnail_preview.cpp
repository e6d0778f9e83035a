/*
 * Shows an enlarged file preview beside a campaign thumbnail while the mouse is over it.
 * campaignThumbnailPreview dims the thumbnail when needed and wraps it; the wrapper's state opens
 * a floater on enter and closes it on exit, on dismissal, on a bus event or after five seconds.
 * Opening computes a vertical shift that keeps the preview within the list, and build uses that
 * shift both to place the floater and to draw its pointer.
 */
#include "applications/campaign/views/zq_campaign_thumbnail_preview.h"

#include <cairo.h>

#include "applications/campaign/state/zq_campaign_list.h"
#include "core/models/record_stores/files_store.h"
#include "core/reactive/event_bus.h"
#include "engine/async/timer.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/floater.h"
#include "engine/view/interaction_views.h"
#include "engine/view/key.h"
#include "engine/view/layout_views.h"
#include "protocol/records/tavrix_file.h"
#include "ui/components/files/zq_file_picture.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/applications/zq_application_events.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

// Draws in coordinates where the preview's top left corner is 0,0; the pointer reaches into
// negative x, so the caller has to translate first.
void paintCampaignThumbnailPreviewFrame(cairo_t* cr, double w, double h, double shift, ev::Color color) {
  const double y = campaign_list::previewPointerY(h, shift);
  cairo_set_source_rgb(cr, 1, 1, 1);
  // The white fill ends at x 1.5, the inner edge of the 3 wide border centred on x 0, so no gap
  // shows where the pointer joins the frame.
  cairo_move_to(cr, 1.5, y - 10);
  cairo_line_to(cr, -18.5, y);
  cairo_line_to(cr, 1.5, y + 10);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The outline runs down the left side, out to the pointer's tip at x -20 and back, then round
  // the other three sides to its start.
  const double points[][2] = {{0, 0}, {0, y - 10}, {-20, y}, {0, y + 10}, {0, h}, {w, h}, {w, 0}, {0, 0}};
  // Eight points give seven segments. Each is a line of its own, so the round caps are what closes
  // the corners.
  for (std::size_t i = 0; i + 1 < std::size(points); ++i) {
    cairo_move_to(cr, points[i][0], points[i][1]);
    cairo_line_to(cr, points[i + 1][0], points[i + 1][1]);
  }
  cairo_stroke(cr);
}

namespace {

// The width of the frame's pointer, with its stroke.
constexpr double kPointer = 22;

class PreviewWrapper final : public ev::StatefulView {
 public:
  PreviewWrapper(std::shared_ptr<EventBus> bus, std::shared_ptr<ev::GlobalKey> area, ViewPtr child, std::int64_t id,
                 double size)
      : StatefulView(ev::key("preview_wrapper_" + std::to_string(id))),
        bus(std::move(bus)), area(std::move(area)), child(std::move(child)), id(id), size(size) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const std::shared_ptr<EventBus> bus;
  // Key of the view whose bounds limit the preview vertically; it is looked up on each opening,
  // and without it the preview is not shifted.
  const std::shared_ptr<ev::GlobalKey> area;
  const ViewPtr child;
  const std::int64_t id;
  const double size;
};

class PreviewWrapperState final : public ev::State<PreviewWrapper> {
 public:
  void initState() override {
    // Without a bus the preview still closes on exit, on dismissal and by its timer.
    if (!view().bus) return;
    subscriptions_.push_back(view().bus->registerHandler(this, &PreviewWrapperState::EB_HidePreviews));
    subscriptions_.push_back(view().bus->registerHandler(this, &PreviewWrapperState::EB_ApplicationDeactivate));
  }
  // The handlers are registered on this object, so they are cancelled together with the timer
  // before the state goes away.
  void dispose() override {
    timer_.cancel();
    for (auto& s : subscriptions_) s.cancel();
  }
  ViewPtr build(ev::BuildContext& context) override {
    const auto& v = view();
    const ev::Color primary = ZQMaterialTheme::dataOf(context).colorScheme.primary;
    const double size = v.size, shift = shift_;
    ViewPtr content;
    // The file preview is built only while open, so a closed row carries just an empty view.
    if (open_) {
      // The frame's pointer lies left of the preview: the drawing starts
      // that much further left.
      const ev::ColorRef surface = ZQMaterialTheme::of(context).colors.surface;
      content = ev::SizedBox(
          {.width = size + kPointer,
           .height = size,
           .child = ev::Stack({.children = {ev::Padding({.padding = ev::EdgeInsets{.left = kPointer},
                                                         .child = ev::DecoratedBox({.color = surface,
                                                                                    .child = ZQFilePreview::make(
                                                                                        {.key = ev::key("preview_" + std::to_string(v.id)),
                                                                                         .recordId = v.id,
                                                                                         .size = size})})}),
                                            ev::Paint({.painter = [size, shift, primary](cairo_t* cr, double, double) {
                                              // Moves the origin past the strip reserved for the
                                              // pointer, onto the preview's left edge.
                                              cairo_translate(cr, kPointer, 0);
                                              // The shift is negated because the floater itself
                                              // moved by it: a preview pushed down by 30 needs its
                                              // pointer 30 higher to stay at the thumbnail.
                                              paintCampaignThumbnailPreviewFrame(cr, size, size, -shift, primary);
                                            }})}})});
    }
    // Centres the preview on a height of 75: at size 200 offsetY is -62.5, so it begins 62.5 above
    // the anchor. show() repeats this formula and the two have to agree, or the shift is computed
    // for the wrong position.
    const double offsetX = 95, offsetY = (75 - size) / 2;
    return ev::Gesture(
        {.child = ev::Floater({.anchor = v.child,
                               .content = content ? content : ev::Empty(),
                               .open = open_,
                               .area = [size, offsetX, offsetY, shift](const ev::Rect& anchor, ev::Size) {
                                 // The area starts kPointer further left and is wider by the same
                                 // amount, so the preview itself stays 95 from the anchor's left
                                 // edge.
                                 return ev::Rect{anchor.x + offsetX - kPointer, anchor.y + offsetY + shift, size + kPointer, size};
                               },
                               .onDismiss = [this] { hide(); },
                               .passPointer = true}),
         .onEnter = [this] { show(); },
         .onExit = [this] { hide(); }});
  }

 private:
  // Opens the preview beside the thumbnail, moved to stay within the
  // list's height.
  void show() {
    const double size = view().size;
    double shift = 0;
    // Bounds may be missing for the thumbnail or for the area; the shift then stays 0 and the
    // preview is simply centred.
    if (auto own = context().bounds()) {
      const double y = own->y + (75 - size) / 2;
      auto* area = view().area ? view().area->currentContext() : nullptr;
      if (auto box = area ? area->bounds() : std::nullopt) shift = campaign_list::previewShift(y, size, box->y, box->y + box->height);
    }
    // Closes the other open previews on the bus; passing this as sender lets EB_HidePreviews skip
    // the one that is opening.
    if (view().bus) view().bus->fire(ZQHideCampaignThumbnailPreviewsEvent(this));
    setState([this, shift] {
      open_ = true;
      shift_ = shift;
    });
    // Entering again restarts the five seconds; without the cancel, the timer of an earlier
    // opening could close this one too soon.
    timer_.cancel();
    timer_ = engine::async::Timer::run(engine::async::Millis(5000), guard().bind([this] { hide(); }));
  }
  // Leaves the timer running: if it fires on a closed preview the open_ test makes it do nothing,
  // without a rebuild.
  void hide() {
    if (open_) setState([this] { open_ = false; });
  }
  void EB_HidePreviews(const ZQHideCampaignThumbnailPreviewsEvent& event) {
    if (event.sender != this) hide();
  }
  void EB_ApplicationDeactivate(const ZQApplicationDeactivateEvent&) { hide(); }

  bool open_ = false;
  // Vertical move of the last opening, kept from show() for build; positive is down.
  double shift_ = 0;
  engine::async::Timer timer_;
  std::vector<engine::async::StreamSubscription> subscriptions_;
};

std::unique_ptr<ev::StateBase> PreviewWrapper::createState() const { return std::make_unique<PreviewWrapperState>(); }

}  // namespace

ViewPtr campaignThumbnailPreview(std::shared_ptr<EventBus> bus, std::shared_ptr<FilesStore> files,
                                 std::shared_ptr<ev::GlobalKey> area, ViewPtr thumbnail, std::int64_t fileId,
                                 double scale) {
  // With no store or an unknown file id there is no item, and the thumbnail is treated as not
  // ordered and dimmed.
  auto item = files ? files->findById(fileId) : nullptr;
  const bool ordered = item && campaign_list::orderedOf(*item, nullptr);
  ViewPtr dimmed = material::ZQDisabled::make({.disabled = !ordered, .child = std::move(thumbnail)});
  // The wrapper goes outside the dimmed thumbnail, so the hover handling is not part of the
  // disabled view. A scale of 1.5 gives a preview of 300 by 300.
  return std::make_shared<const PreviewWrapper>(std::move(bus), std::move(area), std::move(dimmed), fileId, 200 * scale);
}

}  // namespace tavrix
