#pragma once

// Ties a view's FocusNode to the widget that takes the keyboard focus: the
// node's requests move the focus to the widget or away from it (a request
// made before the widget is shown, as for a view asked for the focus when it
// is made, is carried out when it is), and the widget's focus changes reach
// the node. Beside it, what the widgets that
// hold the focus share: a widget pointer that outlives its widget, the round
// of Tab inside a modal part, and the ring that shows the focus.

#include <cairo.h>
#include <gtkmm/widget.h>

#include <memory>

#include "engine/view/focus_node.h"

namespace engine::view::gtk {

class WidgetFocus {
 public:
  explicit WidgetFocus(Gtk::Widget& widget);
  ~WidgetFocus();
  WidgetFocus(const WidgetFocus&) = delete;
  WidgetFocus& operator=(const WidgetFocus&) = delete;

  // Attaches node (none: detaches the one attached).
  void bind(std::shared_ptr<FocusNode> node);
  const std::shared_ptr<FocusNode>& node() const { return node_; }
  // For a widget that draws itself (a drawn table, a canvas), at the end of
  // its drawing: the focus ring over it while the keyboard gave it the focus.
  void drawRing(const Cairo::RefPtr<Cairo::Context>& cr) const;

 private:
  Gtk::Widget& widget_;
  std::shared_ptr<FocusNode> node_;
  // A request that came while the widget was not shown yet.
  bool focusWhenShown_ = false;
};

// A widget pointer that becomes null when the widget is finalized.
class WeakWidget {
 public:
  WeakWidget() = default;
  ~WeakWidget() { reset(); }
  WeakWidget(const WeakWidget&) = delete;
  WeakWidget& operator=(const WeakWidget&) = delete;
  void reset(GtkWidget* w = nullptr);
  GtkWidget* get() const { return widget_; }

 private:
  GtkWidget* widget_ = nullptr;
};

// Where the focus comes back to when a modal part (a dialog, a drawer) that
// took it goes. A target inside another part that is waiting to give its
// focus back (the entry of a drawer that opened the dialog) follows that
// part: when it goes first (the drawer closed beneath the dialog), the
// target becomes where that part's focus comes back to (the button that
// opened the drawer).
class FocusReturn {
 public:
  FocusReturn();
  ~FocusReturn();
  FocusReturn(const FocusReturn&) = delete;
  FocusReturn& operator=(const FocusReturn&) = delete;
  // part (which outlives this) takes the focus from target.
  void save(GtkWidget* target, Gtk::Widget& part);
  // The part goes: while the focus is inside it (or nowhere), back to the
  // target when that is still shown in the window, else nowhere.
  void giveBack(Gtk::Widget& part);

 private:
  WeakWidget target_;
  Gtk::Widget* part_ = nullptr;  // while it holds the focus
  FocusReturn* within_ = nullptr;  // the part's whose the target lies in
};

// Whether widget is ancestor or lies inside it.
bool isInside(GtkWidget* widget, Gtk::Widget& ancestor);

// The focus of the window that widget is shown in, or none.
GtkWidget* windowFocus(Gtk::Widget& widget);

// Moves the keyboard focus one step in direction inside scope only: past
// its last widget it comes round to its first (and back). False when scope
// holds nothing that takes the focus.
bool focusRoundInside(Gtk::Widget& scope, Gtk::DirectionType direction);

// The focus while it was given by the keyboard: where the window shows its
// focus, a ring inside the widget's edge, 2 pixels of a blue that stands out
// at 3:1 against white and against black alike.
bool showsKeyboardFocus(Gtk::Widget& widget);
void drawFocusRing(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height);
// The ring over what the widget draws (its children too) while it has the
// focus by keyboard: for a container that takes the focus itself when
// nothing inside it does (a scrolled area) and that its theme gives no
// ring.
void ringWhileFocused(Gtk::Widget& widget);

}  // namespace engine::view::gtk
