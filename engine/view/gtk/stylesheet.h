#pragma once

// The screen's one stylesheet. Widgets get their style declarations through
// setWidgetCss (gtk_backend.h): every distinct set of declarations becomes one
// generated class, shared by every widget that has the same style, and the
// rules are loaded once per frame, after its build (GtkBackend::frameBuilt),
// so a screen of many decorated widgets loads its styles once (a style given
// outside a frame is loaded before the next paint). The palette's
// colours are named colours of the stylesheet (@name in declarations), defined
// in a provider of their own: a new palette restyles the screen without
// touching a rule, a widget or a view. A new palette that changes a few of
// the colours defines those in a second provider over the first. A few fixed rules of the toolkit's own
// classes (a subtree that takes no input) lie between the desktop theme and
// the generated rules.
//
// Loading the screen's rules restyles every widget on the screen. Once the
// screen has its rules, a few new styles (up to some dozen, on a few dozen
// widgets) of widgets that have no other style of the stylesheet (a text
// field's outline as it takes the focus, a part of the page that comes in
// later) come instead in sheets of their widgets' own, which restyle those
// widgets and their subtrees alone; the next load of the screen's rules
// takes them up and the widgets' own sheets go.

#include <gtkmm/cssprovider.h>
#include <gtkmm/widget.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/view/palette.h"

namespace engine::view::gtk {

// The class of a subtree whose style changes take effect at once, without
// the desktop theme's transitions (one of the rules below the generated ones).
inline constexpr const char* kWithoutTransitions = "tx-without-transitions";

class Stylesheet {
 public:
  // The stylesheet of the default screen.
  static Stylesheet& instance();

  // Gives the widget the declarations ("background-color:@surface;"),
  // replacing those it had; empty ones remove its style.
  void apply(Gtk::Widget& widget, const std::string& declarations);
  // Gives the widget's own child nodes of a CSS name ("separator" of a
  // paned) the declarations, replacing those given before; a widget has one
  // such style besides its own.
  void applyToPart(Gtk::Widget& widget, std::string_view part, const std::string& declarations);
  // Gives the widget rules that reach its states and child nodes: each
  // rule's selector follows the widget's own class (":checked",
  // ":disabled>slider"; "" for the widget itself). The set replaces the one
  // given before; a widget has one such set besides the styles above.
  void applyRules(Gtk::Widget& widget, const std::vector<std::pair<std::string, std::string>>& rules);
  // Loads the rules added since the last load, if any.
  void flush();

 private:
  Stylesheet();
  void loadPalette();
  // Loads the palette's new colours before the next paint or at the next
  // flush (takePalette), once for all the changes until then.
  void followPalette();
  void takePalette();
  // Puts GTK's own widgets in the brightness that WidgetBrightness says,
  // before the next paint or at the next flush (takeBrightness).
  void followBrightness();
  void takeBrightness();
  // The class of a rule: of the widget itself, or of its child nodes named
  // part.
  const std::string& classFor(std::string_view part, const std::string& declarations);
  const std::string& classFor(const std::vector<std::pair<std::string, std::string>>& rules);
  // A rule was added: load the rules before the next paint.
  void added();
  void setClass(Gtk::Widget& widget, const char* dataKey, const std::string* now);
  // Whether the widget's style may come from a sheet of its own: it has no
  // other style of the stylesheet (whose rules would otherwise be weighed
  // against it in another order than in the screen's).
  static bool alone(Gtk::Widget& widget);
  void giveOwnSheet(GtkWidget* widget, const Glib::RefPtr<Gtk::CssProvider>& sheet);
  void takeOwnSheet(GtkWidget* widget, const Glib::RefPtr<Gtk::CssProvider>& sheet);
  // Loads the screen's rules and takes the widgets' own sheets away.
  void loadScreen();

  Glib::RefPtr<Gtk::CssProvider> palette_ = Gtk::CssProvider::create();
  // The palette as palette_ defines it, and the colours changed since then,
  // defined over it by paletteChanges_.
  Palette::Colors loadedPalette_;
  Glib::RefPtr<Gtk::CssProvider> paletteChanges_ = Gtk::CssProvider::create();
  std::string paletteChangesText_;
  Glib::RefPtr<Gtk::CssProvider> rules_ = Gtk::CssProvider::create();
  std::unordered_map<std::string, std::string> classes_;  // part + declarations -> class
  std::vector<std::string> declarations_;                 // by line of the rules' text
  std::string text_;
  bool loaded_ = true;
  bool screenLoaded_ = false;
  // The brightness changed since GTK's preference was last set.
  bool brightnessDue_ = false;
  // The palette changed since its colours were last loaded.
  bool paletteDue_ = false;
  // Since the last load: the rules of the new widgets' own styles by class,
  // the widgets given one of them (held until the next load), and whether a
  // new style needs the screen's rules.
  std::unordered_map<std::string, std::string> unloaded_;
  std::vector<std::pair<GtkWidget*, const std::string*>> given_;
  bool screenNeeded_ = false;
  // The classes that sheets of their widgets' own hold, and those widgets.
  std::unordered_map<std::string, Glib::RefPtr<Gtk::CssProvider>> ownSheets_;
  std::vector<std::pair<GtkWidget*, Glib::RefPtr<Gtk::CssProvider>>> sheetHolders_;
};

}  // namespace engine::view::gtk
