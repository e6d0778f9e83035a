// Labels for texts and rich texts. Their font and colour come from the
// screen's stylesheet; the spans of a rich text and line heights are Pango
// attributes made as measuring makes them (pango_text.h).

#include <gtkmm/label.h>
#include <gtkmm/settings.h>
#include <gtkmm/window.h>
#include <pangomm/attrlist.h>

#include <algorithm>

#include "engine/view/basic_views.h"
#include "engine/view/default_text_style.h"
#include "engine/view/element.h"
#include "engine/view/fonts.h"
#include "engine/view/glyph_warm_up.h"
#include "engine/view/gtk/gtk_backend.h"
#include "engine/view/palette.h"
#include "engine/view/pango_text.h"
#include "engine/view/text_metrics.h"
#include "engine/view/rich_text.h"

namespace engine::view::gtk {

namespace {

// Texts take new sizes from a new font map, which GTK's size caches do not
// know of.
void remeasure(GtkWidget* widget, gpointer) {
  gtk_widget_queue_resize(widget);
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), remeasure, nullptr);
}

// Measuring and painting lay text out as labels do: in the font, resolution
// and font options of a label of the screen. Fonts registered at run time
// come with a new font map, which every window takes for its widgets.
void shareLabelTextContext() {
  static bool shared = false;
  if (shared) return;
  shared = true;
  auto share = [] {
    Gtk::Label probe;
    setTextContext(probe.create_pango_context()->gobj());
  };
  share();
  auto settings = Gtk::Settings::get_default();
  settings->property_gtk_font_name().signal_changed().connect(share);
  settings->property_gtk_xft_dpi().signal_changed().connect(share);
  fontRegistrations().addListener([share] {
    for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
      gtk_widget_set_font_map(GTK_WIDGET(window->gobj()), pango_cairo_font_map_get_default());
      remeasure(GTK_WIDGET(window->gobj()), nullptr);
    }
    share();
  });
}

// The paragraph's line height over the whole text, then the spans' styles.
Pango::AttrList labelAttributes(const TextStyle& paragraph, const std::vector<TextSpan>& spans = {}) {
  PangoAttrList* list = pango_attr_list_new();
  insertTextAttributes(list, TextStyle{.lineHeight = paragraph.lineHeight}, PANGO_ATTR_INDEX_FROM_TEXT_BEGINNING,
                       PANGO_ATTR_INDEX_TO_TEXT_END);
  guint start = 0;
  for (const auto& span : spans) {
    auto end = static_cast<guint>(start + span.text.size());
    insertTextAttributes(list, span.style, start, end);
    start = end;
  }
  return Pango::AttrList(list, false);
}

void applyParagraph(Gtk::Label& label, TextAlign align, bool wrap, bool selectable) {
  label.set_xalign(align == TextAlign::Start ? 0.0f : align == TextAlign::Center ? 0.5f : 1.0f);
  label.set_justify(align == TextAlign::Center ? Gtk::JUSTIFY_CENTER
                    : align == TextAlign::End  ? Gtk::JUSTIFY_RIGHT
                                               : Gtk::JUSTIFY_LEFT);
  label.set_line_wrap(wrap);
  if (wrap) label.set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  label.set_selectable(selectable);
}

class TextNode final : public GtkNode {
 public:
  TextNode(const TextView& v, RenderElement& e) : GtkNode(std::make_unique<Gtk::Label>()), element_(e) {
    apply(nullptr, v);
  }
  void update(const View& o, const View& n) override { apply(&as<TextView>(o), as<TextView>(n)); }

 private:
  Gtk::Label& label() { return static_cast<Gtk::Label&>(*widget_); }
  void apply(const TextView* old, const TextView& v) {
    const auto& p = v.params;
    const bool textChanged = !old || old->params.text != p.text;
    const bool styleChanged = !old || old->params.style != p.style;
    if (textChanged || styleChanged) {
      std::string buffer;
      const std::string_view shown = shownText(p.text, buffer);
      if (textChanged) label().set_text(std::string(shown));
      if (warmingGlyphs()) warmGlyphs(shown, mergeTextStyles(inheritedTextStyleOf(element_), p.style));
    }
    if (styleChanged) {
      setWidgetCss(label(), textCss(p.style));
      auto attributes = labelAttributes(p.style);
      label().set_attributes(attributes);
    }
    applyParagraph(label(), p.align, p.wrap, p.selectable);
    label().set_ellipsize(p.ellipsize ? Pango::ELLIPSIZE_END : Pango::ELLIPSIZE_NONE);
    label().set_lines(p.maxLines > 0 ? p.maxLines : -1);
  }
  RenderElement& element_;
};

// Markup holds the spans' texts and the links, every text escaped; the
// spans' styles are attributes over the label's text.
std::string markupOf(const std::vector<TextSpan>& spans) {
  auto escape = [](const std::string& given) {
    std::string buffer;
    const std::string_view text = shownText(given, buffer);
    gchar* escaped = g_markup_escape_text(text.data(), static_cast<gssize>(text.size()));
    std::string out(escaped);
    g_free(escaped);
    return out;
  };
  std::string markup;
  for (const auto& span : spans) {
    if (span.link.empty()) {
      markup += escape(span.text);
    } else {
      markup += "<a href=\"" + escape(span.link) + "\">" + escape(span.text) + "</a>";
    }
  }
  return markup;
}

class RichTextNode final : public GtkNode {
 public:
  RichTextNode(const RichTextView& v, RenderElement& e) : GtkNode(std::make_unique<Gtk::Label>()), element_(e) {
    label().set_track_visited_links(false);
    label().signal_activate_link().connect(
        [this](const Glib::ustring& target) {
          call(params().onLink, std::string(target));
          return true;
        },
        false);
    // Theme colours of spans are attributes: a new palette sets them anew.
    paletteListener_ = Palette::current().addListener([this] { applyAttributes(params()); });
    apply(nullptr, v);
  }
  ~RichTextNode() override {
    Palette::current().removeListener(paletteListener_);
    // GTK's accessible of a label, made once the label had the focus, and
    // the accessibles of its links hold one another: without the links they
    // go with the label, rather than staying for the process's life.
    if (hasLinks_) label().set_text({});
  }
  void update(const View& o, const View& n) override { apply(&as<RichTextView>(o), as<RichTextView>(n)); }

 private:
  Gtk::Label& label() { return static_cast<Gtk::Label&>(*widget_); }
  const RichTextParams& params() const { return as<RichTextView>(element_.view()).params; }
  void apply(const RichTextView* old, const RichTextView& v) {
    const auto& p = v.params;
    bool spansChanged = !old || old->params.spans != p.spans;
    if (spansChanged) {
      label().set_markup(markupOf(p.spans));
      hasLinks_ = std::any_of(p.spans.begin(), p.spans.end(), [](const TextSpan& s) { return !s.link.empty(); });
    }
    if (warmingGlyphs() && (spansChanged || old->params.style != p.style)) {
      const TextStyle paragraph = mergeTextStyles(inheritedTextStyleOf(element_), p.style);
      for (const auto& span : p.spans) {
        std::string buffer;
        warmGlyphs(shownText(span.text, buffer), mergeTextStyles(paragraph, span.style));
      }
    }
    if (!old || old->params.style != p.style) setWidgetCss(label(), textCss(p.style));
    if (spansChanged || old->params.style.lineHeight != p.style.lineHeight) applyAttributes(p);
    applyParagraph(label(), p.align, p.wrap, p.selectable);
  }
  void applyAttributes(const RichTextParams& p) {
    auto attributes = labelAttributes(p.style, p.spans);
    label().set_attributes(attributes);
  }
  RenderElement& element_;
  ListenerId paletteListener_ = 0;
  bool hasLinks_ = false;
};

}  // namespace

void registerTextNodes(GtkBackend& b) {
  shareLabelTextContext();
  b.registerNode<TextView, TextNode>();
  b.registerNode<RichTextView, RichTextNode>();
}

}  // namespace engine::view::gtk
