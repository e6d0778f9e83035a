#pragma once

// The GTK 3 back end: every primitive view becomes a retained GTK widget that
// lives as long as the view's element, so typed text, the caret, the focus and
// scroll positions survive rebuilds.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include <gtkmm/widget.h>

#include "engine/async/handler_failure.h"
#include "engine/view/backend.h"
#include "engine/view/gtk/desktop_clipboard.h"
#include "engine/view/style.h"

namespace engine::view::gtk {

// A node owning one widget. The element removes it from its parent's widget
// before destroying it.
class GtkNode : public Node {
 public:
  explicit GtkNode(std::unique_ptr<Gtk::Widget> widget);
  ~GtkNode() override;
  Gtk::Widget& widget() const { return *widget_; }
  // The widget's allocation relative to the view host that shows it.
  std::optional<Rect> bounds() const override;

 protected:
  std::unique_ptr<Gtk::Widget> widget_;
};

inline Gtk::Widget& widgetOf(Node& node) { return static_cast<GtkNode&>(node).widget(); }

class GtkBackend final : public Backend {
 public:
  using Factory = std::function<std::unique_ptr<Node>(const View&, RenderElement&)>;

  GtkBackend();
  ~GtkBackend() override;

  std::unique_ptr<Node> createNode(const View& view, RenderElement& element) override;
  // Loads the styles that the frame's widgets brought.
  void frameBuilt() override;

  // Adds (or replaces) the widget mapping of a primitive view type V; N is a
  // GtkNode made from (const V&, RenderElement&).
  template <class V, class N>
  void registerNode() {
    factories_[typeid(V)] = [](const View& v, RenderElement& e) -> std::unique_ptr<Node> {
      return std::make_unique<N>(static_cast<const V&>(v), e);
    };
  }
  void registerFactory(std::type_index type, Factory factory) { factories_[type] = std::move(factory); }

  Clipboard& clipboard() override { return clipboard_; }

 private:
  std::unordered_map<std::type_index, Factory> factories_;
  DesktopClipboard clipboard_;
};

// CSS helpers for nodes: numbers through to_chars, colours as rgba() or as a
// theme colour (@name), strings quoted and escaped, a text style as font and
// colour declarations (its line height is a Pango attribute, see pango_text.h).
std::string cssNumber(double v);
std::string cssColor(const ColorRef& c);
std::string cssString(std::string_view text);
std::string textCss(const TextStyle& style);
// Gives one widget its style declarations, replacing those given before,
// through the screen's stylesheet (stylesheet.h): "background-color:" +
// cssColor(color) + ";". They take effect once the frame is built, or before
// the next paint when given outside a frame.
void setWidgetCss(Gtk::Widget& widget, const std::string& css);
// The same for the widget's own child nodes of a CSS name ("separator").
void setWidgetPartCss(Gtk::Widget& widget, std::string_view part, const std::string& css);

// For a widget with windows of its own (a scrolled page, a stack of pages):
// GDK gives a click or a move to the deepest window under the pointer that
// asks for such events, and GTK passes it on from that window's widget to the
// widgets around it. A window that does not ask passes it to the window it
// lies in instead, past every view in between (a gesture around a scrolled
// page would never see its clicks), so the back end's windows all ask.
void takePointerEvents(Gtk::Widget& widget);

// Whether a modal entry of an overlay (a dialog) lies over the widget: its
// tooltip then does not show. keepTooltipUnderDialogs makes a widget whose
// tooltip GTK itself shows (its tooltip text) ask so.
bool underModalEntry(Gtk::Widget& widget);
void keepTooltipUnderDialogs(Gtk::Widget& widget);

// The primitive view of a node's kind.
template <class V>
const V& as(const View& v) {
  return static_cast<const V&>(v);
}

// Calls a copy of a view's callback: the call may rebuild, and so replace, the
// view that holds it. What escapes the callback is reported as a failure of
// a signal handler named after the callback (engine/async/handler_failure.h),
// and the widget's signal ends normally.
template <class F, class... A>
void call(const F& fn, A&&... args) {
  if (!fn) return;
  F copy = fn;
  engine::async::runHandler("signal handler", copy, std::forward<A>(args)...);
}

// What escapes any other handler that GTK calls through gtkmm (a widget's
// signal, a timeout, an idle, a tick) is reported as a failure of a GTK
// handler instead of ending the program; installed once, by the first back
// end made.
void reportEscapedHandlerErrors();

void registerBasicNodes(GtkBackend& backend);
void registerLayoutNodes(GtkBackend& backend);
void registerPlacingNodes(GtkBackend& backend);
void registerInteractionNodes(GtkBackend& backend);
void registerInputNodes(GtkBackend& backend);
void registerDragNodes(GtkBackend& backend);
void registerScrollNodes(GtkBackend& backend);
void registerOverlayNodes(GtkBackend& backend);
void registerIndexedStackNode(GtkBackend& backend);
void registerTextNodes(GtkBackend& backend);
void registerPointerNodes(GtkBackend& backend);
void registerTableNode(GtkBackend& backend);
void registerCanvasNode(GtkBackend& backend);
void registerPictureNodes(GtkBackend& backend);

}  // namespace engine::view::gtk
