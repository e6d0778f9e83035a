/*
 * Builds the editing surface for an imposition template: a zoomable preview beside a column of
 * collapsible panels, and a drawer menu. The scaffold state looks up shared objects through
 * ZQProvider in initState, hands them to a ZQImpositionEditorRound that carries out validate, save
 * and close, and rebuilds when the round or the stored template notifies. The drawer flips flags
 * on the ZQImpositionParametersModel, which the preview also hands to its fetch object, so the two
 * sides meet in that model and not through direct calls. On dispose, the preview and scaffold
 * states drop their listeners before disposing the object they listened to.
 */
#include "imposition/views/zq_imposition_editor.h"

#include <cairo.h>

#include <map>

#include "appkit/slideouts/zq_stored_document.h"
#include "core/models/config/zq_base_callback_providers.h"
#include "core/models/shared/zq_small_models.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "core/reactive/zq_validation_report_model.h"
#include "core/translations/tavrix_text.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/canvas_view.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"
#include "imposition/models/zq_filename_composer.h"
#include "imposition/models/zq_imposition_editor_round.h"
#include "imposition/models/zq_imposition_parameters_model.h"
#include "imposition/models/zq_imposition_preview_fetch.h"
#include "imposition/models/zq_imposition_stored_template.h"
#include "imposition/views/zq_imposition_panel_views.h"
#include "imposition/zq_imposition_texts.h"
#include "protocol/client/client.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/icons/svg_picture.h"
#include "ui/kit/material/zq_border_decoration.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/scaffold/applications/zq_applications_store.h"
#include "ui/scaffold/drawer/zq_drawer_menu.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;
using material::ZQIcons;

// ---- Panels ----

namespace {

// Holds factories instead of finished views, so that a panel's form need not exist until the panel
// is first opened.
struct ImpositionPanelParts {
  std::function<ViewPtr()> header;
  std::function<ViewPtr()> form;
};

// Both lambdas capture nothing, and each call makes a new view; keeping one instance per panel is
// left to ImpositionPanelsState.
template <class H, class F>
ImpositionPanelParts impositionPanel() {
  return {[] { return std::make_shared<const H>(); }, [] { return std::make_shared<const F>(); }};
}

// The position in this list is the panel's identity: it is the index into headers_ and forms_, the
// key in expanded_ and the view key. A tenth entry would need both arrays in ImpositionPanelsState
// enlarged, as their size is fixed at 9.
const std::vector<ImpositionPanelParts>& impositionPanels() {
  static const std::vector<ImpositionPanelParts> all{
      impositionPanel<ZQImpositionMetadataHeader, ZQImpositionMetadataForm>(),
      impositionPanel<ZQImpositionOutputDeviceHeader, ZQImpositionOutputDeviceForm>(),
      impositionPanel<ZQImpositionSheetHeader, ZQImpositionSheetForm>(),
      impositionPanel<ZQImpositionPageHeader, ZQImpositionPageForm>(),
      impositionPanel<ZQImpositionDistributionHeader, ZQImpositionDistributionForm>(),
      impositionPanel<ZQImpositionFitboxHeader, ZQImpositionFitboxForm>(),
      impositionPanel<ZQImpositionFlowHeader, ZQImpositionFlowForm>(),
      impositionPanel<ZQImpositionMarksHeader, ZQImpositionMarksForm>(),
      impositionPanel<ZQImpositionOtherHeader, ZQImpositionOtherForm>()};
  return all;
}

class ImpositionPanelsState final : public ev::State<ZQImpositionPanels> {
 public:
  // Runs again after each expansion change, reusing the cached headers and forms, so a rebuild
  // hands the same view objects back to the tree.
  ViewPtr build(ev::BuildContext&) override {
    std::vector<ViewPtr> panels;
    const auto& all = impositionPanels();
    for (std::size_t i = 0; i < all.size(); ++i) {
      const bool open = isOpen(static_cast<int>(i));
      if (!headers_[i]) headers_[i] = all[i].header();
      // A form is made the first time its panel opens and then kept. A panel that closes again
      // therefore still has its form to show while the Revealer runs its 200 ms transition.
      if (open && !forms_[i]) forms_[i] = all[i].form();
      // The tap handler carries the open state of this build and asks for the opposite. That stays
      // correct because ON_Expansion goes through setState, which leads to a new build with a new
      // handler.
      ViewPtr bar = ev::Gesture({.child = ev::SizedBox({.height = 56,
                                                        .child = ev::Padding({.padding = ev::EdgeInsets::symmetric(16, 0),
                                                                              .child = ev::Row({.children = {ev::Expanded({.child = headers_[i]})}, .crossAlign = ev::CrossAlign::Center})})}),
                                 .onTap = [this, i, open] { ON_Expansion(static_cast<int>(i), !open); }});
      // A panel that was never opened has a null form, so an empty view stands in for it.
      ViewPtr body = ev::Revealer({.revealed = open, .child = forms_[i] ? forms_[i] : ev::Empty(), .durationMs = 200});
      // An open panel is set apart by 16 above and below, except that the first one gets no space
      // above. Panel 0 open has 0 and 16, panel 3 open has 16 and 16, and a closed one has
      // neither.
      panels.push_back(ev::Padding(
          {.key = ev::key(static_cast<long long>(i)),
           .padding = ev::EdgeInsets{.top = open && i > 0 ? 16.0 : 0.0, .bottom = open ? 16.0 : 0.0},
           .child = ev::DecoratedBox({.color = ev::themeColor("material-surface"),
                                      .shadow = ev::BoxShadow{.color = ev::Color{0, 0, 0, 0.25}, .blur = 2, .dy = 1},
                                      .child = ev::Column({.children = {bar, body}})})}));
    }
    return ev::Column({.children = std::move(panels)});
  }

 private:
  bool isOpen(int index) const {
    const auto it = expanded_.find(index);
    return it != expanded_.end() && it->second;
  }
  // At most one open: opening one closes the others.
  void ON_Expansion(int index, bool open) {
    // Clearing every entry first, the tapped one included, makes the assignment below the only one
    // that can be true. With panel 2 open, a tap on panel 5 gives 2 false and 5 true; a second tap
    // on 5 arrives with open false and leaves all closed.
    for (auto& [i, state] : expanded_) state = false;
    setState([this, index, open] { expanded_[index] = open; });
  }
  // An index with no entry counts as closed, so the editor starts with all panels closed.
  std::map<int, bool> expanded_;
  std::array<ViewPtr, 9> headers_{};
  std::array<ViewPtr, 9> forms_{};
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQImpositionPanels::createState() const { return std::make_unique<ImpositionPanelsState>(); }

// ---- Drawer ----

ViewPtr ZQImpositionDrawerHeader::build(ev::BuildContext& context) const {
  return ev::DecoratedBox(
      {.color = ev::themeColor("material-secondary"),
       .child = ev::SizedBox({.height = 56,
                              .child = ev::Center(ev::Text(std::string(ZQImpositionTexts::of(context).impositionTemplate()),
                                                           {.color = ev::themeColor("material-onSecondary"), .weight = 700}))})});
}

ViewPtr ZQImpositionDrawer::build(ev::BuildContext&) const {
  // The items are built inside the consumer because their labels depend on the model's flags: a
  // flag that is on gives the "hide" wording, one that is off gives "show".
  return ZQConsumer<ZQImpositionParametersModel>({.builder = [](ev::BuildContext& context, ZQImpositionParametersModel& m) {
    const auto t = ZQImpositionTexts::of(context);
    auto item = [&](ZQIcons icon, std::string_view what, bool on, std::function<void()> flip, bool visible) {
      const std::string label = std::string(on ? t.hide() : t.show()) + " " + std::string(what);
      // The label closure owns a copy of the finished string, since it can be called after this
      // builder has returned. The application info is an empty one, as these items run a callback
      // and the handler ignores the info it is given.
      return ZQDrawerMenuItem::render(
          icon, ZQApplicationInfo::make({}), [label] { return label; },
          [flip](const ZQApplicationInfoPtr&) {
            engine::log::Logger::get("ZQFileRecordEditorImpositionDrawer").info("onTap");
            flip();
          },
          visible);
    };
    // The flip closures hold this pointer and read the flag at the moment of the tap, not the
    // value the label was built from. The model has to outlive the menu.
    auto* model = &m;
    return ZQDrawerMenu::make(
        {.header = std::make_shared<const ZQImpositionDrawerHeader>(),
         .items = compact<ZQDrawerMenuItem>(
             {item(ZQIcons::fullscreen, t.dimensions(), m.showDimensions(),
                   [model] { model->setShowDimensions(!model->showDimensions()); }, false),
              item(ZQIcons::pageboxes, t.pdfPageBoxes(), m.showPageBoxes(),
                   [model] { model->setShowPageBoxes(!model->showPageBoxes()); }, true),
              item(ZQIcons::bugReport, t.debugInfo(), m.showDebugInfo(),
                   [model] { model->setShowDebugInfo(!model->showDebugInfo()); }, true)}),
         .width = 500});
  }});
}

// ---- Preview ----

void ZQImpositionPreviewViewport::zoomAbout(double factor, double x, double y) {
  // Scales about the point (x, y), which stays where it is on screen. From zoom 1 and dx 0, a
  // factor of 1.1 at x = 100 gives dx = 100 - 100 * 1.1 = -10, and picture position 100 again
  // lands on 100 * 1.1 - 10 = 100.
  const double next = std::clamp(zoom * factor, 0.1, 20.0);
  // The ratio really applied after clamping, not the requested factor. At zoom 20 another 1.1
  // yields a ratio of 1, so the offsets stay put instead of drifting at the limit. The lower bound
  // of 0.1 also keeps this divisor from reaching zero.
  const double applied = next / zoom;
  dx = x - (x - dx) * applied;
  dy = y - (y - dy) * applied;
  zoom = next;
}

void ZQImpositionPreviewViewport::panBy(double x, double y) {
  // The offsets are in area units and are not scaled by the zoom, so a drag moves the picture by
  // the same distance as the pointer at any zoom.
  dx += x;
  dy += y;
}

void zqPaintImpositionPreview(cairo_t* cr, const SvgPicture& picture, const ZQImpositionPreviewViewport& viewport,
                              double width, double height) {
  // Save and restore keep the clip and the transform from leaking into whatever is drawn next on
  // the same context.
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_clip(cr);
  // The translation must come before the scale; the other way round dx and dy would themselves be
  // multiplied by the zoom, and zoomAbout's arithmetic would no longer hold.
  cairo_translate(cr, viewport.dx, viewport.dy);
  cairo_scale(cr, viewport.zoom, viewport.zoom);
  // The picture gets the unzoomed area size, because the zoom is already in the context's
  // transform.
  picture.paint(cr, width, height, std::nullopt);
  cairo_restore(cr);
}

namespace {

class ImpositionPreviewState final : public ev::State<ZQImpositionPagePreview> {
 public:
  void initState() override {
    auto user = ZQProvider<ZQUserInfoModel>::maybeOf(context());
    auto client = ZQProvider<Client>::maybeOf(context());
    // The fetch receives the client as a raw pointer, so this state keeps the shared pointer in
    // client_. The customer id is passed as a function that asks the user model at call time and
    // gives no value when there is no user.
    fetch_ = std::make_shared<ZQImpositionPreviewFetch>(
        client.get(), [user] { return user ? user->customerId() : std::nullopt; },
        ZQProvider<ZQRecordIdModel>::maybeOf(context()), ZQProvider<ZQImpositionParametersModel>::maybeOf(context()),
        ZQProvider<ZQFilenameComposerModel>::maybeOf(context()));
    client_ = std::move(client);
    // Listening starts before fetch() is called, so a notification from that call cannot be
    // missed. Parsing svg() in between shows what the fetch object already holds while the new
    // preview is on its way.
    fetchListener_.listen(fetch_, [this] { shown(); });
    picture_ = SvgPicture::parse(fetch_->svg());
    fetch_->fetch();
  }
  void dispose() override {
    fetchListener_.reset();
    fetch_->dispose();
  }
  ViewPtr build(ev::BuildContext&) override {
    return ev::Canvas({.painter = [this](cairo_t* cr, double w, double h) {
                         if (picture_) zqPaintImpositionPreview(cr, *picture_, viewport_, w, h);
                       },
                       .repaint = repaint_,
                       .onPointer = [this](const ev::CanvasPointerEvent& e) { ON_Pointer(e); },
                       .onWheel = [this](const ev::WheelEvent& e) {
                         // One step in and one step out are reciprocal, so they cancel out unless
                         // the clamp intervenes. Wheel zoom uses the last position recorded by
                         // ON_Pointer, which is (0, 0) until a pointer event has come in.
                         viewport_.zoomAbout(e.dy < 0 ? 1.1 : 1 / 1.1, pointerX_, pointerY_);
                         repaint_->notifyListeners();
                         return true;
                       }});
  }

 private:
  void shown() {
    picture_ = SvgPicture::parse(fetch_->svg());
    // Notifying the canvas repaints it without rebuilding the view; the painter picks up the new
    // picture through this.
    repaint_->notifyListeners();
  }
  void ON_Pointer(const ev::CanvasPointerEvent& e) {
    if (e.kind == ev::CanvasPointerEvent::Kind::down && e.button == 1) dragging_ = true;
    // Leaving the canvas ends a drag as a release does, so a pointer that comes back with the
    // button already up does not pan.
    if (e.kind == ev::CanvasPointerEvent::Kind::up || e.kind == ev::CanvasPointerEvent::Kind::exit) dragging_ = false;
    if (e.kind == ev::CanvasPointerEvent::Kind::move && dragging_) {
      // The distance is taken from the previous event, so this has to run before the position is
      // updated at the end. Moving from x = 100 to x = 130 pans by 30.
      viewport_.panBy(e.x - pointerX_, e.y - pointerY_);
      repaint_->notifyListeners();
    }
    // A shift press resets the view to zoom 1 and no offset. The same press has started a drag
    // above, so moving on pans from the reset view.
    if (e.kind == ev::CanvasPointerEvent::Kind::down && e.button == 1 && e.shift) viewport_ = {};
    pointerX_ = e.x;
    pointerY_ = e.y;
  }

  // Declared before fetch_ so that it is destroyed after it, as fetch_ was built on its raw
  // pointer.
  std::shared_ptr<Client> client_;
  std::shared_ptr<ZQImpositionPreviewFetch> fetch_;
  ev::ListenerBinding<ZQImpositionPreviewFetch> fetchListener_;
  std::shared_ptr<const SvgPicture> picture_;
  std::shared_ptr<ev::ChangeNotifier> repaint_ = std::make_shared<ev::ChangeNotifier>();
  ZQImpositionPreviewViewport viewport_;
  bool dragging_ = false;
  double pointerX_ = 0, pointerY_ = 0;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQImpositionPagePreview::createState() const {
  return std::make_unique<ImpositionPreviewState>();
}

// ---- Scaffold ----

namespace {

class ImpositionScaffoldState final : public ev::State<ZQImpositionScaffold> {
 public:
  void initState() override {
    auto client = ZQProvider<Client>::maybeOf(context());
    bus_ = ZQProvider<EventBus>::maybeOf(context());
    auto applications = ZQProvider<ZQApplicationsStore>::maybeOf(context());
    auto providers = ZQProvider<ZQMetadataCallbackProviders>::maybeOf(context());
    stored_ = ZQProvider<ZQImpositionStoredTemplate>::maybeOf(context());
    client_ = client;
    // The round gets raw pointers to the client and the bus, which client_ and bus_ keep alive.
    // The providers may be absent, and their null or empty results are passed on; build() then
    // keeps the save and validate buttons disabled if the client or bus is missing.
    round_ = std::make_shared<ZQImpositionEditorRound>(
        ZQImpositionEditorServices{
            .client = client.get(),
            .bus = bus_.get(),
            .validationProvider = providers ? providers->validationProvider : nullptr,
            .reportModel = ZQProvider<ZQValidationReportModel>::maybeOf(context()),
            .activeApplicationId = [applications] {
              return applications ? applications->activeId() : std::optional<std::string>();
            },
            .locale = [] { return DefaultLocale::current(); }},
        ZQProvider<ZQDatabaseObjectModel>::maybeOf(context()), stored_);
    roundListener_.listen(round_, [this] { setState(); });
    if (stored_) storedListener_.listen(stored_, [this] { setState(); });
    // The preview and the panels are made once here and reused by build, so the frequent rebuilds
    // on round changes hand over the same view objects.
    preview_ = std::make_shared<const ZQImpositionPagePreview>();
    // The column keeps its width: a row wider than it (a long label in
    // Dutch) scrolls sideways rather than widening it, and a text that can
    // wrap (the composed file name) wraps within it.
    panels_ = ev::ScrollView({.child = std::make_shared<const ZQImpositionPanels>(), .horizontal = true, .leastWidth = true});
  }
  void dispose() override {
    roundListener_.reset();
    storedListener_.reset();
    round_->dispose();
  }
  ViewPtr build(ev::BuildContext& context) override {
    auto fields = ZQProvider<ZQFormFieldModel>::maybeOf(context, true);
    // Without a form field model the column falls back to 660, giving 661 in total.
    const double width = (fields ? fields->slideoutWidth() : 660) + 1;
    const bool busy = round_->busy();
    // Saving and validating share this condition and are also blocked while the round is busy.
    // Cancel is not tied to either and stays available.
    const bool ready = client_ && bus_ && round_->maySave();
    // The button callbacks keep this address, not a copy, so the texts must outlive the footer.
    const TavrixText* texts = &TavrixText::of(context);
    ViewPtr footer = material::ZQDialogFooter::make(
        {.children = {ZQCancelButton::make({.onPressed = [this] { cancel(); }, .showLabel = true}),
                      ZQSaveButton::make({.onPressed = [this, texts] { round_->save(*texts); },
                                          .disabled = busy || !ready,
                                          .showLabel = true})},
         .leading = {ZQValidateButton::make(
             {.onPressed = [this, texts] { round_->validate(*texts); }, .disabled = busy || !ready, .showLabel = true})}});
    ViewPtr banner;
    if (stored_) {
      banner = zqStoredDocumentBanner({.document = stored_->document(), .onStartAnew = [stored = stored_] { stored->startAnew(); }});
    }
    if (banner) banner = ev::Padding({.padding = ev::EdgeInsets::all(8), .child = banner});
    ViewPtr right =
        ev::Column({.children = {banner, ev::Expanded({.child = panels_}), ev::SizedBox({.height = 2}), footer}});
    return ev::Row(
        {.children = {ev::Expanded({.child = preview_}),
                      ev::SizedBox({.width = width,
                                    .child = ZQBorderDecoration::shadowLeft(ev::themeColor("material-surface")).decorate(right)})}});
  }

 private:
  std::shared_ptr<Client> client_;
  std::shared_ptr<EventBus> bus_;
  // Cancel with changes that are not saved asks first.
  engine::async::Future<void> cancel() {
    // Without unsaved changes the round closes at once. Otherwise the coroutine waits for the
    // answer, and a refusal returns before close(), leaving the round as it was.
    if (round_->unsaved()) {
      auto asking = zqAskCloseUnsaved(context());
      const bool leave = co_await guard().bind(asking);
      if (!leave) co_return;
    }
    round_->close();
  }

  std::shared_ptr<ZQImpositionStoredTemplate> stored_;
  std::shared_ptr<ZQImpositionEditorRound> round_;
  ev::ListenerBinding<ZQImpositionEditorRound> roundListener_;
  ev::ListenerBinding<ZQImpositionStoredTemplate> storedListener_;
  ViewPtr preview_;
  ViewPtr panels_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQImpositionScaffold::createState() const { return std::make_unique<ImpositionScaffoldState>(); }

}  // namespace tavrix
