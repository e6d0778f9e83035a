// The drawn table: one drawing area paints the cells in view (table_painter.h)
// and its thin scroll bars (thin_scroll_bar.h); the editor and the mounted
// cell views lie over their cells in an overlay, each cell view clipped to
// the part of its cell that shows.

#include <gtkmm/adjustment.h>
#include <gtkmm/box.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/editable.h>
#include <gtkmm/layout.h>
#include <gtkmm/overlay.h>
#include <gtkmm/settings.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "engine/view/drag_scroll.h"
#include "engine/view/element.h"
#include "engine/view/gtk/controller_link.h"
#include "engine/view/gtk/gtk_backend.h"
#include "engine/view/gtk/key_events.h"
#include "engine/view/gtk/view_host.h"
#include "engine/view/gtk/widget_focus.h"
#include "engine/view/palette.h"
#include "engine/view/scroll_view.h"
#include "engine/view/table_painter.h"
#include "engine/view/table_view.h"

namespace engine::view::gtk {

namespace {

// One mounted cell view: a window of the cell's size, of which only the part
// that shows is on screen (the rest lies under the frozen columns, the titles
// or outside the table). Pointer input that the view does not take goes on
// to the table.
class TableCellSlotNode final : public GtkNode {
 public:
  TableCellSlotNode(const TableCellSlot&, RenderElement& e) : GtkNode(std::make_unique<Gtk::Layout>()), element_(e) {
    layout().put(inner_, 0, 0);
    inner_.show();
    layout().add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK |
                        Gdk::LEAVE_NOTIFY_MASK);
    layout().signal_leave_notify_event().connect([this](GdkEventCrossing* ev) { return forward((GdkEvent*)ev); });
    layout().signal_button_press_event().connect([this](GdkEventButton* ev) { return forward((GdkEvent*)ev); });
    layout().signal_button_release_event().connect([this](GdkEventButton* ev) { return forward((GdkEvent*)ev); });
    layout().signal_motion_notify_event().connect([this](GdkEventMotion* ev) { return forward((GdkEvent*)ev); });
  }
  ~TableCellSlotNode() override {
    if (child_) inner_.remove(*child_);
    layout().remove(inner_);
  }
  void update(const View&, const View&) override {
    if (auto* parent = widget_->get_parent()) parent->queue_allocate();
  }
  void insertChild(Node& child, std::size_t) override {
    child_ = &widgetOf(child);
    inner_.pack_start(*child_, Gtk::PACK_EXPAND_WIDGET);
  }
  void removeChild(Node& child) override {
    if (child_ != &widgetOf(child)) return;
    inner_.remove(*child_);
    child_ = nullptr;
  }

  TableCell cell() const { return as<TableCellSlot>(element_.view()).params.cell; }
  bool title() const { return as<TableCellSlot>(element_.view()).params.title; }
  // The whole cell, and of it the part that shows (both in the table).
  void place(const Rect& cell, const Rect& shown) {
    inner_.set_size_request(std::max(1, static_cast<int>(std::lround(cell.width))),
                            std::max(1, static_cast<int>(std::lround(cell.height))));
    layout().move(inner_, static_cast<int>(std::lround(cell.x - shown.x)),
                  static_cast<int>(std::lround(cell.y - shown.y)));
  }
  std::function<bool(GdkEvent*)> onUnhandled{};

 private:
  Gtk::Layout& layout() { return static_cast<Gtk::Layout&>(*widget_); }
  bool forward(GdkEvent* ev) { return onUnhandled && onUnhandled(ev); }

  RenderElement& element_;
  Gtk::Box inner_{Gtk::ORIENTATION_VERTICAL};
  Gtk::Widget* child_ = nullptr;
};

class TableNode final : public GtkNode {
 public:
  TableNode(const DrawnTableView& v, RenderElement& e)
      : GtkNode(std::make_unique<Gtk::Overlay>()),
        element_(e),
        hadjustment_(Gtk::Adjustment::create(0, 0, 0)),
        vadjustment_(Gtk::Adjustment::create(0, 0, 0)),
        hlink_(hadjustment_),
        vlink_(vadjustment_),
        canvasFocus_(canvas_) {
    canvas_.set_hexpand(true);
    canvas_.set_vexpand(true);
    canvas_.set_can_focus(true);
    canvas_.add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK |
                       Gdk::LEAVE_NOTIFY_MASK | Gdk::SCROLL_MASK | Gdk::SMOOTH_SCROLL_MASK | Gdk::KEY_PRESS_MASK |
                       Gdk::KEY_RELEASE_MASK | Gdk::FOCUS_CHANGE_MASK);
    overlay_.add(canvas_);
    canvas_.show();

    canvas_.signal_draw().connect([this](const Cairo::RefPtr<Cairo::Context>& cr) {
      paint(cr->cobj());
      canvasFocus_.drawRing(cr);
      return true;
    });
    canvas_.signal_size_allocate().connect([this](Gtk::Allocation& a) { resized(a.get_width(), a.get_height()); });
    canvas_.signal_button_press_event().connect([this](GdkEventButton* ev) { return pressed(ev); });
    canvas_.signal_button_release_event().connect([this](GdkEventButton* ev) {
      pointer(TablePointerEvent::Kind::up, ev->x, ev->y, static_cast<int>(ev->button), ev->state);
      return true;
    });
    canvas_.signal_motion_notify_event().connect([this](GdkEventMotion* ev) {
      pointer(TablePointerEvent::Kind::move, ev->x, ev->y, 0, ev->state);
      return false;
    });
    canvas_.signal_leave_notify_event().connect([this](GdkEventCrossing* ev) {
      left(ev->x, ev->y, ev->state);
      return false;
    });
    canvas_.signal_scroll_event().connect([this](GdkEventScroll* ev) { return scrolled(ev); });
    canvas_.signal_key_press_event().connect([this](GdkEventKey* ev) { return key(ev, true, false); });
    canvas_.signal_key_release_event().connect([this](GdkEventKey* ev) { return key(ev, false, false); });
    canvas_.signal_focus_in_event().connect([this](GdkEventFocus*) {
      canvas_.queue_draw();
      return false;
    });
    canvas_.signal_focus_out_event().connect([this](GdkEventFocus*) {
      held_.clear();
      canvas_.queue_draw();
      return false;
    });
    canvas_.signal_map().connect([this] {
      if (params().autofocus && !autofocused_) {
        autofocused_ = true;
        canvas_.grab_focus();
      }
    });
    // Before the overlay's own placement, which fills the overlay.
    overlay_.signal_get_child_position().connect(
        [this](Gtk::Widget* child, Gdk::Rectangle& r) { return placeEditor(child, r); }, false);
    overlay_.signal_set_focus_child().connect([this](Gtk::Widget* child) { revealFocusedCell(child); });
    overlay_.signal_focus().connect([this](Gtk::DirectionType direction) { return tabStep(direction); }, false);
    overlay().signal_hierarchy_changed().connect([this](Gtk::Widget*) { watchWindowKeys(); });
    hadjustment_->signal_value_changed().connect([this] { scrolledTo(); });
    vadjustment_->signal_value_changed().connect([this] { scrolledTo(); });
    paletteListener_ = Palette::current().addListener([this] { canvas_.queue_draw(); });
    apply(nullptr, v);
  }

  ~TableNode() override {
    Palette::current().removeListener(paletteListener_);
    listen(nullptr);
    watchBars(nullptr, nullptr);
    windowKeys_.disconnect();
    windowKeyUps_.disconnect();
    if (editor_) overlayContainer().remove(*editor_);
    for (auto* slot : slots_) overlayContainer().remove(slot->widget());
    overlay_.remove();
  }

  void update(const View& o, const View& n) override { apply(&as<DrawnTableView>(o), as<DrawnTableView>(n)); }

  void insertChild(Node& child, std::size_t) override {
    if (auto* slot = dynamic_cast<TableCellSlotNode*>(&child)) {
      slots_.push_back(slot);
      slot->onUnhandled = [this](GdkEvent* ev) { return fromCellView(ev); };
      overlay_.add_overlay(slot->widget());
      slot->widget().show();
      overlay_.queue_allocate();
      return;
    }
    editor_ = &widgetOf(child);
    overlay_.add_overlay(*editor_);
    showEditor();
  }
  void removeChild(Node& child) override {
    if (auto* slot = dynamic_cast<TableCellSlotNode*>(&child)) {
      slots_.erase(std::remove(slots_.begin(), slots_.end(), slot), slots_.end());
      slot->onUnhandled = nullptr;
      overlayContainer().remove(slot->widget());
      return;
    }
    if (editor_ != &widgetOf(child)) return;
    overlayContainer().remove(*editor_);
    editor_ = nullptr;
  }

 private:
  Gtk::Overlay& overlay() { return static_cast<Gtk::Overlay&>(*widget_); }
  Gtk::Container& overlayContainer() { return overlay_; }
  const TableViewParams& params() const { return as<DrawnTableView>(element_.view()).params; }

  void apply(const DrawnTableView* old, const DrawnTableView& v) {
    const auto& p = v.params;
    if (!old || old->params.model != p.model) listen(p.model);
    if (!old || old->params.horizontalBar != p.horizontalBar || old->params.verticalBar != p.verticalBar) {
      watchBars(p.horizontalBar, p.verticalBar);
    }
    canvasFocus_.bind(p.focusNode);
    hlink_.set(p.horizontal, 0);
    vlink_.set(p.vertical, p.rowHeight);
    if (!old || old->params.editing != p.editing || old->params.editingField != p.editingField) {
      startEditing(p.editing, p.editing ? std::nullopt : p.editingField);
    }
    relayout();
  }

  // ---- Model -----------------------------------------------------------

  void listen(std::shared_ptr<TableModel> model) {
    if (model_) model_->removeListener(modelListener_);
    model_ = std::move(model);
    modelListener_ = 0;
    current_.reset();
    if (model_) {
      modelListener_ = model_->addListener([this] { changed(model_->lastChange()); });
      current_ = model_->currentCell();
    }
  }

  void changed(const RowChange& change) {
    const bool all = change.kind == RowChange::Kind::changed && change.first == 0 &&
                     change.first + change.count >= model_->rowCount();
    if (editing_ && change.kind != RowChange::Kind::changed) {
      editing_->row = indexAfter(change, editing_->row).value_or(model_->rowCount());
    }
    if (editing_ && (all || editing_->row >= model_->rowCount())) {
      // The edited row's place may be anywhere now (a sort): found by key.
      if (auto row = model_->rowOfKey(editKey_)) {
        editing_->row = *row;
      } else {
        editing_.reset();
      }
    }
    if (editingField_ && *editingField_ >= model_->columnCount()) editingField_.reset();
    if (change.kind == RowChange::Kind::changed && !all) {
      const TableLayout& l = layout();
      const bool inView = change.first < l.endRow && change.first + change.count > l.firstRow;
      if (inView) canvas_.queue_draw();
    } else {
      relayout();
    }
    followCurrentCell();
    showEditor();
  }

  // ---- Layout and scrolling ------------------------------------------------

  const TableLayout& layout() {
    if (!layout_) {
      metrics_ = model_ ? tableMetrics(params(), *model_, size_, hadjustment_->get_value(), vadjustment_->get_value())
                        : TableMetrics{.width = size_.width, .height = size_.height};
      layout_ = layoutTable(metrics_);
    }
    return *layout_;
  }

  // The sizes changed (rows, columns, the area): the scroll bars follow.
  void relayout() {
    layout_.reset();
    const TableLayout& l = layout();
    const double rowsHeight = l.rowsBottom - l.headerHeight;
    // The rows with the room after the last one.
    const double contentHeight = l.maxScrollY + rowsHeight;
    adjusting_ = true;
    vadjustment_->configure(std::min(vadjustment_->get_value(), l.maxScrollY), 0, std::max(contentHeight, rowsHeight),
                            l.rowHeight, std::max(l.rowHeight, rowsHeight - l.rowHeight), rowsHeight);
    // The body's content with the room after its last column.
    hadjustment_->configure(std::min(hadjustment_->get_value(), l.maxScrollX), 0,
                            std::max(l.maxScrollX + l.body.width, l.body.width), 40, std::max(40.0, l.body.width - 40),
                            l.body.width);
    adjusting_ = false;
    layout_.reset();
    feedBars();
    canvas_.queue_draw();
    overlay_.queue_allocate();
  }

  // ---- Scroll bars ----------------------------------------------------------

  void watchBars(std::shared_ptr<ThinScrollBar> h, std::shared_ptr<ThinScrollBar> v) {
    if (hbar_) hbar_->removeListener(hbarListener_);
    if (vbar_) vbar_->removeListener(vbarListener_);
    hoveredBar_ = pressedBar_ = nullptr;
    hbar_ = std::move(h);
    vbar_ = std::move(v);
    if (hbar_) hbarListener_ = hbar_->addListener([this] { canvas_.queue_draw(); });
    if (vbar_) vbarListener_ = vbar_->addListener([this] { canvas_.queue_draw(); });
  }

  // The bars' places: the vertical one along the body's end edge beside the
  // rows (its left edge in right-to-left text), the horizontal one in the
  // strip under the rows and the footers.
  Rect barRect(const ThinScrollBar& bar) {
    const TableLayout& l = layout();
    if (bar.axis() == ScrollBarAxis::vertical) {
      const double w = bar.barThickness();
      const double x = l.rightToLeft ? l.body.x : l.body.x + l.body.width - w;
      return {x, l.headerHeight, w, l.rowsBottom - l.headerHeight};
    }
    return {l.body.x, l.rowsBottom + metrics_.footerHeight, l.body.width, metrics_.bottomInset};
  }

  void feedBars() {
    if (!model_) return;
    const TableLayout& l = layout();
    if (vbar_) {
      vbar_->setExtents(vadjustment_->get_value(), l.maxScrollY, l.rowsBottom - l.headerHeight,
                        l.rowsBottom - l.headerHeight);
    }
    if (hbar_) hbar_->setExtents(hadjustment_->get_value(), l.maxScrollX, l.body.width, l.body.width);
  }

  void paintBar(cairo_t* cr, const ThinScrollBar& bar) { paintThinScrollBar(cr, bar, barRect(bar)); }

  // The bar under a point that takes the pointer, or nothing.
  ThinScrollBar* barAt(double x, double y) {
    for (ThinScrollBar* bar : {vbar_.get(), hbar_.get()}) {
      if (!bar || !bar->scrollable() || bar->ignoresPointer()) continue;
      const Rect r = barRect(*bar);
      if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return bar;
    }
    return nullptr;
  }

  double alongBar(const ThinScrollBar& bar, double x, double y) {
    const Rect r = barRect(bar);
    return bar.axis() == ScrollBarAxis::vertical ? y - r.y : x - r.x;
  }

  // Pointer input over the bars: true when a bar took it.
  bool barPointer(TablePointerEvent::Kind kind, double x, double y, int button) {
    using Kind = TablePointerEvent::Kind;
    ThinScrollBar* under = kind == Kind::exit ? nullptr : barAt(x, y);
    if (pressedBar_) {
      if (kind == Kind::move) pressedBar_->pointerMove(alongBar(*pressedBar_, x, y));
      if (kind == Kind::up && button == 1) {
        ThinScrollBar* bar = pressedBar_;
        pressedBar_ = nullptr;
        bar->pointerUp(alongBar(*bar, x, y));
        if (under != bar) bar->pointerLeave();
        hoveredBar_ = under;
      }
      return true;
    }
    if (under != hoveredBar_) {
      if (hoveredBar_) hoveredBar_->pointerLeave();
      hoveredBar_ = under;
      if (under) under->pointerEnter();
    }
    if (!under) return false;
    if (kind == Kind::move) under->pointerMove(alongBar(*under, x, y));
    if (kind == Kind::down && button == 1) {
      pressedBar_ = under;
      under->pointerDown(alongBar(*under, x, y));
    }
    return kind != Kind::exit;
  }

  void resized(int width, int height) {
    Size size{static_cast<double>(width), static_cast<double>(height)};
    if (size == size_) return;
    size_ = size;
    relayout();
    call(params().onResize, size);
  }

  void scrolledTo() {
    if (adjusting_) return;
    layout_.reset();
    feedBars();
    canvas_.queue_draw();
    overlay_.queue_allocate();
  }

  // A notch of the wheel is wheelStep pixels; a touchpad's smooth delta of
  // 1.0 the same. Shift with a mouse wheel scrolls sideways.
  bool scrolled(GdkEventScroll* ev) {
    const WheelEvent wheel = wheelEventOf(ev, params().wheelStep);
    if (const auto& onWheel = params().onWheel) {
      auto fn = onWheel;
      if (fn(wheel)) return true;
    }
    const bool moved = scrollBy(hadjustment_, wheel.dx);
    return scrollBy(vadjustment_, wheel.dy) || moved;
  }

  static bool scrollBy(const Glib::RefPtr<Gtk::Adjustment>& a, double delta) {
    if (delta == 0) return false;
    const double before = a->get_value();
    a->set_value(std::clamp(before + delta, 0.0, std::max(0.0, a->get_upper() - a->get_page_size())));
    return a->get_value() != before;
  }

  // The model's current cell moved: it is brought into view.
  void followCurrentCell() {
    if (!model_) return;
    auto current = model_->currentCell();
    if (current == current_) return;
    current_ = current;
    if (!current || !params().revealCurrentCell || size_.width <= 0) return;
    auto [x, y] = revealCell(layout(), metrics_, *current);
    if (!params().look.currentFramesRow) hadjustment_->set_value(x);
    vadjustment_->set_value(y);
  }

  // The focus moved into a cell's view other than by the pointer (Tab, an
  // arrow key, a request from code): the table scrolls so that the cell
  // shows, as a scrolled area does with its focused child. Without it a
  // row cut at the table's edge would hold the focus out of sight. A click
  // leaves the table where it is, so that the release lands where the press
  // did.
  void revealFocusedCell(Gtk::Widget* child) {
    if (child == nullptr || !model_ || size_.width <= 0 || byPointer()) return;
    for (TableCellSlotNode* slot : slots_) {
      if (&slot->widget() != child) continue;
      TableCell at = slot->cell();
      // A title's view scrolls only sideways.
      if (slot->title()) at.row = model_->rowCount();
      auto [x, y] = revealCell(layout(), metrics_, at);
      hadjustment_->set_value(x);
      vadjustment_->set_value(y);
      return;
    }
  }
  // Tab and Shift+Tab inside the table. The overlay holds its children in
  // the order they came (the rows shown first, then those scrolled in), and
  // GTK's own step would follow that order; here the step goes in reading
  // order instead: the table itself, the titles' views (and the field's
  // editor), then the rows top to bottom, each from its first column to its
  // last, whatever order its cells were mounted in. Past the last (or,
  // backwards, the first) the step leaves the table as before.
  bool tabStep(Gtk::DirectionType direction) {
    const bool forward = direction == Gtk::DIR_TAB_FORWARD;
    if (!forward && direction != Gtk::DIR_TAB_BACKWARD) return false;
    std::vector<Gtk::Widget*> order = focusOrder();
    if (!forward) std::reverse(order.begin(), order.end());
    auto next = order.begin();
    if (Gtk::Widget* inside = overlay_.get_focus_child()) {
      next = std::find(order.begin(), order.end(), inside);
      // The focus lies in a child that takes no part in the order: GTK's own step.
      if (next == order.end()) return false;
      // Within the child first (a cell view with several controls).
      if ((*next)->child_focus(direction)) return true;
      ++next;
    }
    for (; next != order.end(); ++next) {
      if ((*next)->child_focus(direction)) return true;
    }
    // On to the widget after the table (before it, backwards): the default
    // step, which would go by the children's order, must not run.
    g_signal_stop_emission_by_name(overlay_.gobj(), "focus");
    return false;
  }

  // The overlay's shown children in reading order.
  std::vector<Gtk::Widget*> focusOrder() {
    // (band, row, column, before the cell's view): the table, its header,
    // its rows; an editor comes before the view of the cell it lies over.
    using Place = std::tuple<int, std::size_t, std::size_t, int>;
    std::vector<std::pair<Place, Gtk::Widget*>> places;
    if (canvas_.get_is_drawable()) places.push_back({Place{0, 0, 0, 0}, &canvas_});
    if (editor_ && editor_->get_is_drawable() && editingAny()) {
      places.push_back({editing_ ? Place{2, editing_->row, editing_->column, 0} : Place{1, 1, *editingField_, 0},
                        editor_});
    }
    for (TableCellSlotNode* slot : slots_) {
      if (!slot->widget().get_is_drawable()) continue;
      const TableCell at = slot->cell();
      places.push_back({slot->title() ? Place{1, 0, at.column, 1} : Place{2, at.row, at.column, 1}, &slot->widget()});
    }
    std::stable_sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Gtk::Widget*> order;
    order.reserve(places.size());
    for (const auto& place : places) order.push_back(place.second);
    return order;
  }

  static bool byPointer() {
    GdkEvent* ev = gtk_get_current_event();
    if (ev == nullptr) return false;
    const GdkEventType type = ev->type;
    gdk_event_free(ev);
    switch (type) {
      case GDK_BUTTON_PRESS:
      case GDK_2BUTTON_PRESS:
      case GDK_3BUTTON_PRESS:
      case GDK_BUTTON_RELEASE:
      case GDK_MOTION_NOTIFY:
      case GDK_TOUCH_BEGIN:
      case GDK_TOUCH_UPDATE:
      case GDK_TOUCH_END:
        return true;
      default:
        return false;
    }
  }

  void paint(cairo_t* cr) {
    if (!model_) return;
    const bool focused = canvas_.is_focus() || (editor_ && editorHasFocus());
    paintTable(cr, *model_, metrics_, layout(), params().look, focused);
    if (vbar_) paintBar(cr, *vbar_);
    if (hbar_) paintBar(cr, *hbar_);
  }

  // ---- Editing -----------------------------------------------------------

  void startEditing(const std::optional<TableCell>& cell, std::optional<std::size_t> field) {
    const bool wasEditing = editingAny();
    editing_ = cell;
    if (editing_ && model_ && editing_->row < model_->rowCount()) {
      editKey_ = model_->rowKey(editing_->row);
    } else {
      editing_.reset();
    }
    editingField_ = model_ && field && *field < model_->columnCount() ? field : std::nullopt;
    // The focus moves with the editing: into the editor when the table had
    // it, and back to the table when the editor had it.
    if (editingAny() && !wasEditing && editor_ && canvas_.is_focus()) {
      showEditor();
      if (editor_->get_can_focus()) {
        editor_->grab_focus();
      } else {
        editor_->child_focus(Gtk::DIR_TAB_FORWARD);
      }
      // Typing goes on after the text, instead of replacing it all.
      if (auto* editable = dynamic_cast<Gtk::Editable*>(editor_)) editable->set_position(-1);
    }
    showEditor();
  }

  bool editingAny() const { return editing_ || editingField_; }

  bool editorHasFocus() const {
    auto* top = dynamic_cast<const Gtk::Window*>(widget_->get_toplevel());
    if (!top) return false;
    const Gtk::Widget* focused = top->get_focus();
    for (const Gtk::Widget* w = focused; w; w = w->get_parent()) {
      if (w == editor_) return true;
    }
    return false;
  }

  void showEditor() {
    if (!editor_) return;
    if (editingAny()) {
      editor_->show();
      overlay_.queue_allocate();
      return;
    }
    if (!editor_->get_visible()) return;
    if (editorHasFocus()) canvas_.grab_focus();
    editor_->hide();
  }

  bool placeEditor(Gtk::Widget* child, Gdk::Rectangle& r) {
    for (TableCellSlotNode* slot : slots_) {
      if (&slot->widget() == child) return placeCellView(*slot, r);
    }
    if (child != editor_ || !editingAny() || !model_) return false;
    if (!editing_) {
      // Within the field's box; out of view it keeps its size and focus.
      const Rect field = visibleFieldRect(layout(), metrics_, *editingField_);
      const double inset = params().look.fieldInset;
      const int w = static_cast<int>(std::lround(field.width - 2 * inset));
      const int h = static_cast<int>(std::lround(field.height - 1 - 2 * inset));
      if (w <= 0 || h <= 0) {
        r = Gdk::Rectangle(-200, 0, 100, std::max(1, h));
      } else {
        r = Gdk::Rectangle(static_cast<int>(std::lround(field.x + inset)),
                           static_cast<int>(std::lround(field.y + 1 + inset)), w, h);
      }
      return true;
    }
    const Rect shown = visibleCellRect(layout(), metrics_, *editing_);
    if (shown.width <= 0 || shown.height <= 0) {
      // Out of view: it keeps its size and the focus, outside the overlay.
      const Rect cell = cellRect(layout(), metrics_, *editing_);
      r = Gdk::Rectangle(-static_cast<int>(cell.width) - 100, 0, std::max(1, static_cast<int>(cell.width)),
                         std::max(1, static_cast<int>(cell.height)));
      return true;
    }
    r = Gdk::Rectangle(static_cast<int>(std::lround(shown.x)), static_cast<int>(std::lround(shown.y)),
                       static_cast<int>(std::lround(shown.width)), static_cast<int>(std::lround(shown.height)));
    return true;
  }

  // A cell view lies over its cell within the cell padding, above the
  // row's bottom line; only the part that shows is on screen.
  bool placeCellView(TableCellSlotNode& slot, Gdk::Rectangle& r) {
    if (!model_) return false;
    const TableCell at = slot.cell();
    const bool title = slot.title();
    Rect cell = title ? titleRect(layout(), metrics_, at.column) : cellRect(layout(), metrics_, at);
    const double pad = title ? 0 : params().look.cellPadding;
    cell = {cell.x + pad, cell.y, std::max(1.0, cell.width - 2 * pad), std::max(1.0, cell.height - 1)};
    Rect shown = title ? visibleTitleRect(layout(), metrics_, at.column) : visibleCellRect(layout(), metrics_, at);
    // A cell view stays clear of the vertical scroll bar's strip, which is
    // painted under the views.
    const TableLayout& l = layout();
    if (!title && vbar_ && vbar_->scrollable() && &l.areaOf(at.column) == &l.body) {
      const Rect strip = barRect(*vbar_);
      const double left = std::max(shown.x, l.rightToLeft ? strip.x + strip.width : shown.x);
      const double right = std::min(shown.x + shown.width, l.rightToLeft ? shown.x + shown.width : strip.x);
      shown = {left, shown.y, std::max(0.0, right - left), shown.height};
    }
    const double left = std::max(shown.x, cell.x), right = std::min(shown.x + shown.width, cell.x + cell.width);
    const double top = std::max(shown.y, cell.y), bottom = std::min(shown.y + shown.height, cell.y + cell.height);
    if (right <= left || bottom <= top) {
      // Out of view (the current cell): it keeps its size and state, outside the table.
      slot.place(cell, cell);
      r = Gdk::Rectangle(-static_cast<int>(cell.width) - 100, 0, static_cast<int>(cell.width),
                         static_cast<int>(cell.height));
      return true;
    }
    shown = {std::round(left), std::round(top), std::round(right) - std::round(left), std::round(bottom) - std::round(top)};
    slot.place(cell, shown);
    r = Gdk::Rectangle(static_cast<int>(shown.x), static_cast<int>(shown.y), std::max(1, static_cast<int>(shown.width)),
                       std::max(1, static_cast<int>(shown.height)));
    return true;
  }

  // Input inside a cell view that it did not take: the table's, at the same
  // point.
  bool fromCellView(GdkEvent* ev) {
    auto window = canvas_.get_window();
    double rx = 0, ry = 0;
    if (!window || !gdk_event_get_root_coords(ev, &rx, &ry)) return false;
    int ox = 0, oy = 0;
    window->get_origin(ox, oy);
    const double x = rx - ox, y = ry - oy;
    GdkModifierType state{};
    gdk_event_get_state(ev, &state);
    switch (ev->type) {
      case GDK_BUTTON_PRESS:
      case GDK_2BUTTON_PRESS: {
        GdkEventButton copy = ev->button;
        copy.x = x;
        copy.y = y;
        return pressed(&copy);
      }
      case GDK_BUTTON_RELEASE:
        pointer(TablePointerEvent::Kind::up, x, y, static_cast<int>(ev->button.button), state);
        return true;
      case GDK_MOTION_NOTIFY:
        pointer(TablePointerEvent::Kind::move, x, y, 0, state);
        return false;
      case GDK_LEAVE_NOTIFY:
        left(x, y, state);
        return false;
      default:
        return false;
    }
  }

  // ---- Input -------------------------------------------------------------

  // The pointer left the canvas or a view over it: it has left the table
  // only when it lies outside the canvas (else it went onto the editor or a
  // cell's view, which hand their motion on).
  void left(double x, double y, guint state) {
    const bool inside = x >= 0 && y >= 0 && x < canvas_.get_allocated_width() && y < canvas_.get_allocated_height();
    if (!inside) pointer(TablePointerEvent::Kind::exit, x, y, 0, state);
  }

  bool key(GdkEventKey* ev, bool press, bool fromEditor) {
    KeyPhase phase = KeyPhase::up;
    if (press) {
      phase = held_.insert(ev->keyval).second ? KeyPhase::down : KeyPhase::repeat;
    } else {
      held_.erase(ev->keyval);
    }
    const auto& onKey = params().onKey;
    if (!onKey) return false;
    auto fn = onKey;
    return fn(TableKeyEvent{.key = keyEventOf(ev, phase), .fromEditor = fromEditor});
  }

  // Keys reach the window before its focused widget: while the editor has
  // the focus, the owner sees them first.
  void watchWindowKeys() {
    windowKeys_.disconnect();
    windowKeyUps_.disconnect();
    Gtk::Widget* top = overlay().get_toplevel();
    if (!top || !top->get_is_toplevel()) return;
    auto* window = static_cast<Gtk::Window*>(top);
    windowKeys_ = window->signal_key_press_event().connect(
        [this](GdkEventKey* ev) { return editor_ && editingAny() && editorHasFocus() && key(ev, true, true); }, false);
    windowKeyUps_ = window->signal_key_release_event().connect(
        [this](GdkEventKey* ev) { return editor_ && editingAny() && editorHasFocus() && key(ev, false, true); }, false);
  }

  bool pressed(GdkEventButton* ev) {
    if (ev->type == GDK_BUTTON_PRESS && !canvas_.is_focus() && !(editor_ && editorHasFocus())) canvas_.grab_focus();
    pressDrags_ = ev->type == GDK_BUTTON_PRESS && ev->button == GDK_BUTTON_PRIMARY && dragsFrom(ev);
    if (ev->type == GDK_2BUTTON_PRESS) {
      pointer(TablePointerEvent::Kind::doubleClick, ev->x, ev->y, static_cast<int>(ev->button), ev->state);
    } else if (ev->type == GDK_BUTTON_PRESS) {
      pointer(TablePointerEvent::Kind::down, ev->x, ev->y, static_cast<int>(ev->button), ev->state);
    }
    return true;
  }

  // Whether a press of this device may become a drag that scrolls: a touch
  // always, a mouse or touch pad under a behaviour that says so.
  bool dragsFrom(GdkEventButton* ev) {
    if (!params().dragScrolls) return false;
    GdkDevice* device = gdk_event_get_source_device(reinterpret_cast<GdkEvent*>(ev));
    const GdkInputSource source = device != nullptr ? gdk_device_get_source(device) : GDK_SOURCE_MOUSE;
    if (source == GDK_SOURCE_TOUCHSCREEN) return true;
    return (source == GDK_SOURCE_MOUSE || source == GDK_SOURCE_TOUCHPAD) && dragsWithMouse(element_);
  }

  // A press on the rows that may become a drag (DragScroll): true when the
  // drag took the input, which the owner then does not see.
  bool dragPointer(TablePointerEvent::Kind kind, double x, double y, int button, guint state) {
    using Kind = TablePointerEvent::Kind;
    if (kind == Kind::down && button == 1) {
      drag_.cancel();
      const TableHit hit = hitTest(layout(), metrics_, x, y);
      if (!pressDrags_ || (hit.part != TableHit::Part::cell && hit.part != TableHit::Part::none) ||
          y < layout().headerHeight) {
        return false;
      }
      int threshold = 8;
      g_object_get(canvas_.get_settings()->gobj(), "gtk-dnd-drag-threshold", &threshold, nullptr);
      drag_ = DragScroll(threshold);
      drag_.press(x, y, {hadjustment_->get_value(), vadjustment_->get_value()},
                  {layout().maxScrollX > 0, layout().maxScrollY > 0}, metrics_.rightToLeft);
      return false;
    }
    if (!drag_.pressed()) return false;
    if (kind == Kind::move) {
      const bool before = drag_.moved();
      auto to = drag_.move(x, y);
      if (!before && drag_.moved()) pointer(Kind::cancel, x, y, 1, state);
      if (to) {
        moveTo(hadjustment_, to->x);
        moveTo(vadjustment_, to->y);
      }
      return drag_.moved();
    }
    if (kind == Kind::up && button == 1) return drag_.release();
    return drag_.moved();
  }

  static void moveTo(const Glib::RefPtr<Gtk::Adjustment>& a, double value) {
    if (value != a->get_value()) a->set_value(std::clamp(value, 0.0, std::max(0.0, a->get_upper() - a->get_page_size())));
  }

  void pointer(TablePointerEvent::Kind kind, double x, double y, int button, guint state) {
    if (model_ && kind != TablePointerEvent::Kind::cancel &&
        (barPointer(kind, x, y, button) || dragPointer(kind, x, y, button, state))) {
      return;
    }
    const auto& onPointer = params().onPointer;
    if (!onPointer || !model_) return;
    TablePointerEvent e{.kind = kind, .button = button, .x = x, .y = y,
                        .hit = hitTest(layout(), metrics_, x, y),
                        .ctrl = (state & GDK_CONTROL_MASK) != 0, .shift = (state & GDK_SHIFT_MASK) != 0,
                        .alt = (state & GDK_MOD1_MASK) != 0, .meta = (state & (GDK_META_MASK | GDK_SUPER_MASK)) != 0};
    const TableLayout& l = layout();
    // From the start edge of the column hit.
    auto alongColumn = [&](std::size_t column) {
      const double left = l.columnX(column);
      return l.rightToLeft ? left + l.columnWidth[column] - x : x - left;
    };
    if (e.hit.part == TableHit::Part::field) {
      e.cellX = alongColumn(e.hit.column);
      e.cellY = y - (l.headerHeight - metrics_.fieldHeight);
    } else if (e.hit.part == TableHit::Part::cell || e.hit.part == TableHit::Part::title) {
      e.cellX = alongColumn(e.hit.column);
      e.cellY = e.hit.part == TableHit::Part::cell ? y - l.rowY(e.hit.row)
                : y - (l.headerHeight - metrics_.fieldHeight - metrics_.titleHeight);
    }
    if (auto root = rootPoint(x, y)) {
      e.rootX = root->first;
      e.rootY = root->second;
    }
    auto fn = onPointer;
    fn(e);
  }

  // A point of the canvas from the top left corner of the view host.
  std::optional<std::pair<double, double>> rootPoint(double x, double y) {
    Gtk::Widget* host = &canvas_;
    while (host && !dynamic_cast<ViewHost*>(host)) host = host->get_parent();
    int hx = 0, hy = 0;
    if (!host || !canvas_.translate_coordinates(*host, 0, 0, hx, hy)) return std::nullopt;
    return std::pair{x + hx, y + hy};
  }

  RenderElement& element_;
  Glib::RefPtr<Gtk::Adjustment> hadjustment_, vadjustment_;
  Gtk::Overlay& overlay_ = static_cast<Gtk::Overlay&>(*widget_);
  Gtk::DrawingArea canvas_;
  std::vector<TableCellSlotNode*> slots_;
  std::shared_ptr<ThinScrollBar> hbar_, vbar_;
  ListenerId hbarListener_ = 0, vbarListener_ = 0;
  // The bar under the pointer, and the one a press holds.
  ThinScrollBar* hoveredBar_ = nullptr;
  ThinScrollBar* pressedBar_ = nullptr;
  ControllerLink hlink_, vlink_;
  WidgetFocus canvasFocus_;
  Gtk::Widget* editor_ = nullptr;

  std::shared_ptr<TableModel> model_;
  ListenerId modelListener_ = 0;
  ListenerId paletteListener_ = 0;
  Size size_{};
  TableMetrics metrics_{};
  std::optional<TableLayout> layout_;
  std::optional<TableCell> current_;
  std::optional<TableCell> editing_;
  std::optional<std::size_t> editingField_;
  TableModel::RowKey editKey_ = 0;
  std::set<guint> held_;
  sigc::connection windowKeys_, windowKeyUps_;
  bool adjusting_ = false;
  bool autofocused_ = false;
  // The press being followed as a possible drag, and whether its device
  // may drag.
  DragScroll drag_{8};
  bool pressDrags_ = false;
};

}  // namespace

void registerTableNode(GtkBackend& b) {
  b.registerNode<DrawnTableView, TableNode>();
  b.registerNode<TableCellSlot, TableCellSlotNode>();
}

}  // namespace engine::view::gtk
