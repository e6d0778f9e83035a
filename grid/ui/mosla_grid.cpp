/*
 * Creates the objects behind a shown grid and lays out what surrounds its body. initState makes
 * the state manager first, then the key and event managers over it, and leaves what needs a drawn
 * frame to a post-frame callback. From then on state events reach updateState, which refreshes a
 * small snapshot of the state; the sidebar and the loading indicator are built from that snapshot.
 * The header, the body and the sidebar panel are kept as view objects and reused by later builds.
 */
#include "grid/ui/mosla_grid.h"

#include "engine/view/basic_views.h"
#include "engine/view/focus_node.h"
#include "engine/view/input_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "engine/view/text_metrics.h"
#include "grid/manager/mosla_grid_event_manager.h"
#include "grid/manager/mosla_grid_key_manager.h"
#include "grid/ui/mosla_grid_body.h"
#include "grid/ui/mosla_state_with_change.h"
#include "grid/ui/miscellaneous/mosla_sidebar.h"
#include "grid/ui/mosla_grid_table_model.h"
#include "engine/view/animation.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

class MoslaGridState final : public MoslaStateWithChange<MoslaGrid> {
 public:
  // The order matters: both managers and createHeader take a reference to the state manager, and
  // stateManager() dereferences it, so the base's initState comes last, when everything it may ask
  // for exists.
  void initState() override {
    const MoslaGridParams& p = view().params;
    // 1. The state manager, over the owner's columns and rows.
    stateManager_ = std::make_unique<MoslaGridStateManager>(MoslaGridStateManagerParams{
        .columns = std::make_shared<std::vector<MoslaColumnPtr>>(p.columns),
        .rows = std::make_shared<std::vector<MoslaRowPtr>>(p.rows),
        .columnGroups = std::make_shared<std::vector<MoslaColumnGroupPtr>>(p.columnGroups),
        .gridFocusNode = focus_,
        .scroll = scroll_,
        .callbacks = p.callbacks,
        .hasHeader = static_cast<bool>(p.createHeader),
        .configuration = p.configuration,
        .mode = p.mode});
    MoslaGridStateManager& s = *stateManager_;
    s.setTextDirection(p.textDirection);
    // Text widths depend only on the font size and weight of the given style; its other fields are
    // not passed on to the measurement.
    s.setTextMeasurer([](std::string_view text, const MoslaGridTextStyle& style) {
      return ev::measureText(text, {.size = style.fontSize, .weight = style.fontWeight}).width;
    });
    // Risk: the hook captures this; the state manager is disposed with this
    // state, before it goes.
    s.setPostFrameHook([this](std::function<void()> fn) { postFrameCallback(std::move(fn)); });
    // 2. and 3. The key manager and the event manager.
    keyManager_ = std::make_unique<MoslaGridKeyManager>(s);
    keyManager_->init();
    s.setKeyManager(keyManager_.get());
    eventManager_ = std::make_unique<MoslaGridEventManager>(s);
    eventManager_->init();
    s.setEventManager(eventManager_.get());
    // 4. and 5. After the first frame.
    postFrameCallback([this] {
      // Set before onLoaded, so the key manager already has the clipboard when the owner's code
      // runs.
      keyManager_->setClipboard(&ev::Clipboard::of(context()));
      // The event carries a plain pointer. The state manager is owned here and ends with this
      // state, so the owner must not use the pointer after the grid is removed.
      if (view().params.onLoaded) view().params.onLoaded(MoslaGridOnLoadedEvent{stateManager_.get()});
      if (isSelectMode(stateManager_->mode())) {
        // onLoaded has already run, so a current cell it chose is kept; the first cell, in row 0,
        // is taken only when there is none.
        if (!stateManager_->currentCell()) stateManager_->setCurrentCell(stateManager_->firstCell(), 0);
        focus_->requestFocus();
      }
    });
    // 6. The header, once.
    if (p.createHeader) header_ = p.createHeader(s);
    // 8. The grid rebuilds when what it shows itself changes.
    MoslaStateWithChange::initState();
  }

  MoslaGridStateManager& stateManager() const override { return *stateManager_; }
  MoslaGridViewType viewType() const override { return MoslaGridViewType::grid; }
  // Takes a fresh snapshot on an event and hands it to update together with the last one; the
  // result is what the next build shows.
  void updateState(const MoslaNotifierEvent&) override {
    shown_ = update(std::optional<Mirror>(shown_), mirror());
  }

  void didUpdateView(const MoslaGrid& old) override {
    MoslaStateWithChange::didUpdateView(old);
    const MoslaGridParams& p = view().params;
    // Compared with the previous parameters, not with the state manager: a mode that other code
    // set there survives a rebuild that passes the same parameters as before. When either of the
    // two differs, both are set again.
    if (!(p.configuration == old.params.configuration) || p.mode != old.params.mode) {
      stateManager_->setConfiguration(p.configuration);
      stateManager_->setGridMode(p.mode);
    }
    if (p.textDirection != old.params.textDirection) {
      stateManager_->setTextDirection(p.textDirection);
      // The body compares isRTL() with the direction it last drew when a state event arrives, so
      // the change is followed by a notification.
      stateManager_->notifyListeners();
    }
  }

  void dispose() override {
    // Disposing does not free the state manager: the key and event managers, disposed next, still
    // refer to an existing object.
    stateManager_->dispose();
    keyManager_->dispose();
    eventManager_->dispose();
    focus_->dispose();
    tableFocus_->dispose();
  }

  ev::ViewPtr build(ev::BuildContext&) override {
    MoslaGridStateManager& s = *stateManager_;
    const MoslaGridStyleConfig& style = s.style();
    const ev::Color border = moslaColor(style.gridBorderColor);
    ev::ViewPtr headerDivider = header_ ? ev::SizedBox({.height = 1, .child = ev::DecoratedBox({.color = border})}) : nullptr;
    // The size is known only during layout, so it is passed to the state manager here, before
    // body() makes the table for the first time. It covers the header too, as the header sits
    // inside the same column.
    ev::ViewPtr content = ev::LayoutBuilder({.builder = [this, header = header_, headerDivider](ev::BuildContext&, ev::Size size) {
      MoslaGridStateManager& s = *stateManager_;
      s.setLayout(size.width, size.height);
      return ev::Column({.children = {header, headerDivider,
                                  ev::Expanded({.child = ev::Stack({.children = {body(), loading()}})})}});
    }});
    ev::ViewPtr grid = ev::DecoratedBox({.color = moslaColor(style.gridBackgroundColor),
                                         .borderColor = border,
                                         .borderWidth = style.gridBorderWidth,
                                         .padding = ev::EdgeInsets::all(style.gridPadding),
                                         .child = content});
    // The grid's focus is the table's: a request puts it there, not on the
    // first button of a header.
    return ev::Focus({.child = withSidebar(grid),
                  .focusNode = focus_,
                  .primaryFocus = tableFocus_,
                  .onFocusChange = [this](bool focused) { stateManager_->setKeepFocus(focused); }});
  }

 private:
  // The state values that loading() and withSidebar() draw from. mirror() fills it by position, so
  // a new field must be added at the same place in both. The defaulted comparison then includes
  // it.
  struct Mirror {
    bool showLoading = false;
    MoslaGridLoadingLevel level = MoslaGridLoadingLevel::grid;
    bool sidebarVisible = false;
    MoslaGridSidebarMode sidebarMode = MoslaGridSidebarMode::docked;
    double sidebarWidth = 320;
    bool operator==(const Mirror&) const = default;
  };
  Mirror mirror() const {
    const MoslaGridStateManager& s = *stateManager_;
    return {s.showLoading(), s.loadingLevel(), s.sidebarVisible(), s.sidebarMode(), s.sidebarWidth()};
  }

  // The sidebar beside the grid (docked: only while visible, at its width)
  // or over its end edge (floating: sliding in and out, taking no pointer
  // while out). The grid keeps its place either way.
  ev::ViewPtr withSidebar(ev::ViewPtr grid) {
    const bool floating = shown_.sidebarMode == MoslaGridSidebarMode::floating;
    const double width = shown_.sidebarWidth;
    if (floating) {
      // Each build points the animation at the wanted end, so a sidebar hidden while still sliding
      // in turns back.
      shown_.sidebarVisible ? slide_.forward() : slide_.reverse();
    }
    ev::ViewPtr docked = !floating && shown_.sidebarVisible ? ev::SizedBox({.width = width, .child = panel(false)}) : nullptr;
    // Docked after the grid: at its left in right-to-left text.
    const bool rtl = stateManager_->isRTL();
    // The panel is given as the child and passed through the builder, so a step of the animation
    // makes only new Positioned and Opacity wrappers, not a new panel.
    ev::ViewPtr floater =
        floating ? ev::AnimatedBuilder({.controller = &slide_,
                                        .builder = [width](ev::BuildContext&, double t, const ev::ViewPtr& child) -> ev::ViewPtr {
                                          // t runs from 0 (out) to 1 (in). At a width of 320, t =
                                          // 0 puts the right edge at -320, t = 0.25 at -240 and t
                                          // = 1 at 0, flush with the grid.
                                          return ev::Positioned({.top = 0, .right = -width * (1 - t), .bottom = 0,
                                                                 .width = width,
                                                                 .child = ev::Opacity({.opacity = 1, .ignoreInput = t <= 0,
                                                                                       .child = child})});
                                        },
                                        .child = panel(true)})
                 : nullptr;
    // The row has three slots with the grid's stack in the middle one, and null in the slots not
    // used. The grid thus stays the second child when a docked sidebar appears, goes or changes
    // side.
    return ev::Row({.children = {rtl ? docked : nullptr, ev::Expanded({.child = ev::Stack({.children = {grid, floater}})}),
                                 rtl ? nullptr : docked},
                    .crossAlign = ev::CrossAlign::Stretch});
  }

  // Showing and hiding reuse the same container; only a change between docked and floating makes a
  // new one, because MoslaSidebar takes that choice when it is constructed.
  ev::ViewPtr panel(bool floating) {
    if (!sidebar_ || sidebarFloating_ != floating) {
      sidebarFloating_ = floating;
      sidebar_ = std::make_shared<MoslaSidebarContainer>(std::make_shared<MoslaSidebar>(*stateManager_, floating));
    }
    return sidebar_;
  }

  // Made once and returned by each later build. It holds references to the three managers, which
  // is why they are not replaced during this state's life.
  ev::ViewPtr body() {
    if (!body_) body_ = std::make_shared<MoslaGridBody>(*stateManager_, *keyManager_, *eventManager_, tableFocus_);
    return body_;
  }

  // By the loading level: over the whole grid, a bar at the top of the rows,
  // or a small indicator at the bottom.
  ev::ViewPtr loading() const {
    if (!shown_.showLoading) return nullptr;
    const MoslaGridStyleConfig& style = stateManager_->style();
    const std::string text = stateManager_->configuration().localeText.loadingText;
    switch (shown_.level) {
      // The mask drops whatever the style's colour holds above its low 24 bits, so 0xFF1E2A33
      // becomes 0x1E2A33 and the 0.7 alone decides the strength.
      case MoslaGridLoadingLevel::grid:
        // The grid's background at 70 % over the whole grid, a spinner and
        // "Loading" in its middle.
        return ev::Positioned({.left = 0, .top = 0, .right = 0, .bottom = 0,
                           .child = ev::DecoratedBox({.color = ev::Color::rgb(style.gridBackgroundColor & 0xffffff, 0.7),
                                                  .child = ev::Center(ev::Column({.children = {
                                                      ev::Spinner({}),
                                                      ev::Text(text, {.color = moslaColor(style.cellTextStyle.color),
                                                                  .size = style.cellTextStyle.fontSize})},
                                                      .spacing = 10, .crossAlign = ev::CrossAlign::Center}))})});
      case MoslaGridLoadingLevel::rows:
        return ev::Positioned({.left = 0, .top = stateManager_->columnHeight(), .right = 0, .height = 3,
                           .child = ev::ProgressBar({})});
      // Leaves the switch for the return below, which also serves as the fallback for a level not
      // listed here.
      case MoslaGridLoadingLevel::rowsBottomCircular:
        break;
    }
    return ev::Positioned({.bottom = 15, .width = 30, .height = 30, .child = ev::Center(ev::Spinner({}))});
  }

  // The node of the whole grid area, which the state manager gets as gridFocusNode. tableFocus_ is
  // the node of the table itself, handed to the body.
  std::shared_ptr<ev::FocusNode> focus_ = std::make_shared<ev::FocusNode>();
  std::shared_ptr<ev::FocusNode> tableFocus_ = std::make_shared<ev::FocusNode>();
  std::shared_ptr<MoslaGridScrollController> scroll_ = std::make_shared<MoslaGridScrollController>();
  // Declared before the managers and cached views that refer to it: members are destroyed in
  // reverse order, so those are released first.
  std::unique_ptr<MoslaGridStateManager> stateManager_;
  std::unique_ptr<MoslaGridKeyManager> keyManager_;
  std::unique_ptr<MoslaGridEventManager> eventManager_;
  ev::ViewPtr header_;
  ev::ViewPtr body_;
  ev::ViewPtr sidebar_;
  bool sidebarFloating_ = false;
  ev::AnimationController slide_{*this, {.duration = std::chrono::milliseconds(250), .curve = ev::Curve::easeInOut}};
  Mirror shown_{};
};

}  // namespace

std::unique_ptr<ev::StateBase> MoslaGrid::createState() const { return std::make_unique<MoslaGridState>(); }

}  // namespace tavrix
