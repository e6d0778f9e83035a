// Widgets of buttons, text inputs, check boxes, images and painted areas.

#include <algorithm>
#include <cstring>
#include <fstream>
#include <gdkmm/pixbuf.h>
#include <gdkmm/pixbufloader.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/menu.h>
#include <gtkmm/menuitem.h>
#include <gtkmm/window.h>
#include <pangomm/attributes.h>
#include <pangomm/attrlist.h>

#include "engine/async/scheduler.h"
#include "engine/view/basic_views.h"
#include "engine/view/default_text_style.h"
#include "engine/view/element.h"
#include "engine/view/focus_node.h"
#include "engine/view/glyph_warm_up.h"
#include "engine/view/gtk/gtk_backend.h"
#include "engine/view/picture_decoding.h"
#include "engine/view/gtk/widget_focus.h"
#include "engine/view/text_editing_controller.h"
#include "engine/view/text_metrics.h"

namespace engine::view::gtk {

namespace {

class ButtonNode final : public GtkNode {
 public:
  ButtonNode(const ButtonView& v, RenderElement& e) : GtkNode(std::make_unique<Gtk::Button>()), element_(e) {
    button().signal_clicked().connect([this] { call(as<ButtonView>(element_.view()).params.onPressed); });
    keepTooltipUnderDialogs(button());
    apply(v);
  }
  void update(const View&, const View& n) override { apply(as<ButtonView>(n)); }
  void insertChild(Node& child, std::size_t) override {
    if (button().get_child()) button().remove();
    button().add(widgetOf(child));
  }
  void removeChild(Node& child) override {
    if (button().get_child() == &widgetOf(child)) button().remove();
    apply(as<ButtonView>(element_.view()));
  }

 private:
  Gtk::Button& button() { return static_cast<Gtk::Button&>(*widget_); }
  void apply(const ButtonView& v) {
    const auto& p = v.params;
    if (const std::string label = shownString(p.label); !p.child && button().get_label() != label) {
      button().set_label(label);
    }
    // The label that set_label made, anew each time.
    if (auto* label = dynamic_cast<Gtk::Label*>(button().get_child()); label && !p.child) {
      setWidgetCss(*label, textCss(p.style));
    }
    button().set_sensitive(p.enabled);
    button().set_relief(p.flat ? Gtk::RELIEF_NONE : Gtk::RELIEF_NORMAL);
    if (p.tight != tight_) {
      tight_ = p.tight;
      setWidgetCss(button(), tight_ ? "padding:0;border-width:0;min-width:0;min-height:0;" : "");
    }
    button().set_tooltip_text(shownString(p.tooltip));
    button().set_has_tooltip(!p.tooltip.empty());
  }
  RenderElement& element_;
  bool tight_ = false;
};

int characterCount(const Glib::ustring& s) { return static_cast<int>(s.length()); }

// GTK names the entries of a text's context menu in its own translations:
// an entry whose label is GTK's text for one of them takes the given label.
void relabelTextMenu(Gtk::Menu& menu, const TextMenuLabels& labels) {
  const std::pair<const char*, const std::string*> entries[] = {
      {"Cu_t", &labels.cut},        {"_Copy", &labels.copy},           {"_Paste", &labels.paste},
      {"_Delete", &labels.remove}, {"Select _All", &labels.selectAll}, {"Insert _Emoji", &labels.insertEmoji}};
  for (Gtk::Widget* child : menu.get_children()) {
    auto* item = dynamic_cast<Gtk::MenuItem*>(child);
    if (item == nullptr) continue;
    const std::string shown = item->get_label();
    for (const auto& [gtkText, label] : entries) {
      if (label->empty() || shown != g_dgettext("gtk30", gtkText)) continue;
      item->set_use_underline(false);
      item->set_label(*label);
    }
  }
}

class TextInputNode final : public GtkNode {
 public:
  TextInputNode(const TextInputView& v, RenderElement& e)
      : GtkNode(std::make_unique<Gtk::Entry>()), element_(e), focus_(entry()) {
    entry().signal_changed().connect([this] { onEdited(); });
    entry().property_cursor_position().signal_changed().connect([this] { onCaretMoved(); });
    entry().property_selection_bound().signal_changed().connect([this] { onCaretMoved(); });
    entry().signal_activate().connect([this] { call(params().onSubmitted, std::string(entry().get_text())); });
    // A field without a frame has no focus line of the desktop's: it shows
    // the toolkit's ring while the keyboard gave it the focus.
    entry().signal_draw().connect(
        [this](const Cairo::RefPtr<Cairo::Context>& cr) {
          if (!params().frame) focus_.drawRing(cr);
          return false;
        },
        true);
    entry().signal_populate_popup().connect([this](Gtk::Menu* menu) {
      if (const auto& labels = params().menuLabels) relabelTextMenu(*menu, *labels);
    });
    if (v.params.autofocus) {
      entry().signal_map().connect([this] {
        if (!autofocused_) {
          autofocused_ = true;
          entry().grab_focus();
        }
      });
    }
    apply(nullptr, v);
  }
  void update(const View& o, const View& n) override { apply(&as<TextInputView>(o), as<TextInputView>(n)); }

 private:
  Gtk::Entry& entry() { return static_cast<Gtk::Entry&>(*widget_); }
  const TextInputParams& params() const { return as<TextInputView>(element_.view()).params; }

  void apply(const TextInputView* old, const TextInputView& v) {
    const auto& p = v.params;
    if (!old || old->params.controller != p.controller) bindController(p.controller);
    focus_.bind(p.focusNode);
    if (entry().get_placeholder_text() != p.placeholder) entry().set_placeholder_text(p.placeholder);
    if (!old || old->params.placeholderColor != p.placeholderColor) colourPlaceholder(p.placeholderColor);
    if (!old || old->params.style != p.style || old->params.frame != p.frame) {
      // Without a frame the field lies in a box that draws its own focus
      // ring: the toolkit's focus line does not show inside it.
      setWidgetCss(entry(), textCss(p.style) + (p.frame ? "" : "box-shadow:none;outline-style:none;"));
    }
    entry().set_visibility(!p.obscure);
    if (p.obscuringCharacter != 0) {
      entry().set_invisible_char(static_cast<gunichar>(p.obscuringCharacter));
    } else {
      entry().unset_invisible_char();
    }
    entry().set_sensitive(p.enabled);
    entry().set_width_chars(p.widthChars);
    entry().set_has_frame(p.frame);
    if (warmingGlyphs()) {
      const TextStyle font = mergeTextStyles(inheritedTextStyleOf(element_), p.style);
      warmGlyphs(p.placeholder, font);
      // An obscured text shows as its invisible characters.
      warmGlyphs(p.obscure ? Glib::ustring(1, entry().get_invisible_char()).raw() : entry().get_text().raw(), font);
    }
  }

  // The desktop draws an entry's placeholder in its named colour
  // "placeholder_text_color" (a mid grey when none is named, 3.9:1 on
  // white): a colour given names it for this entry alone.
  void colourPlaceholder(const std::optional<ColorRef>& colour) {
    auto context = entry().get_style_context();
    if (placeholderCss_) context->remove_provider(placeholderCss_);
    placeholderCss_.reset();
    if (!colour) return;
    placeholderCss_ = Gtk::CssProvider::create();
    try {
      placeholderCss_->load_from_data("@define-color placeholder_text_color " + cssColor(*colour) + ";");
    } catch (const Glib::Error&) {
      placeholderCss_.reset();
      return;
    }
    context->add_provider(placeholderCss_, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 2);
  }

  void bindController(std::shared_ptr<TextEditingController> controller) {
    controller_.listen(std::move(controller), [this] { syncFromController(); });
    syncFromController();
  }
  // The controller changed from code: show its text unless it is already
  // shown. A text longer than a field can show is shown cut and cannot be
  // edited here: what the field would give back is the stored text, whole.
  void syncFromController() {
    if (syncing_ || !controller_) return;
    const bool cut = controller_->text().size() > kLongestShownText;
    if (cut != cut_) {
      cut_ = cut;
      entry().set_editable(!cut);
    }
    const std::string shown = cut ? shownString(controller_->text()) : std::string();
    if (entry().get_text() == (cut ? shown : controller_->text())) return;
    syncing_ = true;
    entry().set_text(cut ? shown : controller_->text());
    entry().set_position(controller_->selectionEnd() < 0 ? -1 : controller_->selectionEnd());
    // A text given selected (an offered value): what is typed replaces it.
    if (controller_->selectionStart() >= 0 && controller_->selectionStart() < controller_->selectionEnd()) {
      entry().select_region(controller_->selectionStart(), controller_->selectionEnd());
    }
    syncing_ = false;
  }

  void onEdited() {
    if (syncing_ || cut_) return;
    std::string text = entry().get_text();
    if (params().filter) {
      std::string kept = params().filter(text);
      if (kept != text) {
        // GTK places the caret after the edit once this returns; past the
        // end it lands at the end.
        const int caret = std::min(entry().get_position(), characterCount(kept));
        syncing_ = true;
        entry().set_text(kept);
        entry().set_position(caret);
        syncing_ = false;
        text = std::move(kept);
      }
    }
    if (controller_) {
      syncing_ = true;
      int start = 0, end = 0;
      if (!entry().get_selection_bounds(start, end)) start = end = entry().get_position();
      // The caret has not moved yet when "changed" runs: after an insertion
      // it is at the end of what was typed at the latest.
      int count = characterCount(entry().get_text());
      controller_->updateFromInput(text, std::min(start, count), std::min(end, count));
      syncing_ = false;
    }
    call(params().onChanged, text);
  }

  void onCaretMoved() {
    if (syncing_ || cut_ || !controller_) return;
    int start = 0, end = 0;
    if (!entry().get_selection_bounds(start, end)) start = end = entry().get_position();
    syncing_ = true;
    controller_->updateFromInput(entry().get_text(), start, end);
    syncing_ = false;
  }

  RenderElement& element_;
  WidgetFocus focus_;
  bool cut_ = false;
  ListenerBinding<TextEditingController> controller_;
  Glib::RefPtr<Gtk::CssProvider> placeholderCss_;
  bool syncing_ = false;
  bool autofocused_ = false;
};

class CheckBoxNode final : public GtkNode {
 public:
  CheckBoxNode(const CheckBoxView& v, RenderElement& e) : GtkNode(std::make_unique<Gtk::CheckButton>()), element_(e) {
    apply(v);
    box().signal_toggled().connect([this] {
      if (applying_) return;
      bool now = box().get_active();
      // The box shows its view's value: the click is a request that the
      // owner grants by rebuilding with the new value.
      applying_ = true;
      box().set_active(as<CheckBoxView>(element_.view()).params.value);
      applying_ = false;
      call(as<CheckBoxView>(element_.view()).params.onChanged, now);
    });
  }
  void update(const View&, const View& n) override { apply(as<CheckBoxView>(n)); }

 private:
  Gtk::CheckButton& box() { return static_cast<Gtk::CheckButton&>(*widget_); }
  void apply(const CheckBoxView& v) {
    applying_ = true;
    box().set_active(v.params.value);
    if (const std::string label = shownString(v.params.label); box().get_label() != label) box().set_label(label);
    box().set_sensitive(v.params.enabled);
    applying_ = false;
  }
  RenderElement& element_;
  bool applying_ = false;
};

Glib::RefPtr<Gdk::PixbufLoader> loaderFor(const unsigned char* data, std::size_t size) {
  return Glib::wrap(newPictureLoader(data, size));
}

// The loader scales the picture to the sizes given: with contain (and both
// sizes) it fits inside them; else a size given is kept and the other
// follows the picture's proportions. A picture of more pixels than any is
// decoded at is refused before its pixels are read (picture_decoding.h).
void scaleTo(const Glib::RefPtr<Gdk::PixbufLoader>& loader, int width, int height, bool contain,
             PictureSizeCheck& check) {
  checkPictureSize(loader->gobj(), {.width = width, .height = height, .contain = contain, .enlarge = true}, check);
}

class ImageNode final : public GtkNode {
 public:
  ImageNode(const ImageView& v, RenderElement&) : GtkNode(std::make_unique<Gtk::Image>()) { apply(nullptr, v); }
  void update(const View& o, const View& n) override { apply(&as<ImageView>(o), as<ImageView>(n)); }

 private:
  Gtk::Image& image() { return static_cast<Gtk::Image&>(*widget_); }
  void apply(const ImageView* old, const ImageView& v) {
    const auto& p = v.params;
    if (old && old->params.path == p.path && old->params.iconName == p.iconName && old->params.bytes == p.bytes &&
        old->params.width == p.width && old->params.height == p.height && old->params.contain == p.contain) {
      return;
    }
    Glib::RefPtr<Gdk::PixbufLoader> loader;
    PictureSizeCheck check;
    try {
      if (!p.iconName.empty()) {
        image().set_from_icon_name(p.iconName, Gtk::ICON_SIZE_BUTTON);
        if (p.width > 0) image().set_pixel_size(p.width);
        return;
      }
      if (!p.path.empty()) {
        // A file's picture fits inside both sizes when both are given.
        std::ifstream file(p.path, std::ios::binary);
        unsigned char chunk[64 * 1024];
        while (file.read(reinterpret_cast<char*>(chunk), sizeof chunk) || file.gcount() > 0) {
          const auto n = static_cast<std::size_t>(file.gcount());
          if (!loader) {
            loader = loaderFor(chunk, n);
            scaleTo(loader, p.width, p.height, true, check);
          }
          loader->write(chunk, n);
          if (check.refused) break;
        }
      } else if (p.bytes && !p.bytes->empty()) {
        loader = loaderFor(p.bytes->data(), p.bytes->size());
        scaleTo(loader, p.width, p.height, p.contain, check);
        loader->write(p.bytes->data(), p.bytes->size());
      } else {
        image().clear();
        return;
      }
      if (!loader) {
        failed(p);
        return;
      }
      loader->close();
      auto pixbuf = loader->get_pixbuf();
      if (!pixbuf) {
        failed(p);
        return;
      }
      image().set(pixbuf);
    } catch (const Glib::Error&) {
      // A loader that stopped is closed all the same.
      if (loader) {
        try {
          loader->close();
        } catch (const Glib::Error&) {
        }
      }
      failed(p);
    }
  }
  void failed(const ImageParams& p) {
    if (!p.onError) {
      image().set_from_icon_name("image-missing", Gtk::ICON_SIZE_BUTTON);
      return;
    }
    image().clear();
    engine::async::runLater(p.onError);
  }
};

// Paints where it lies, in the window of the views around it, with no window
// of its own: a painted icon inside a gesture leaves the gesture its clicks
// and its hover, and a screen of icons costs no window each.
class PaintArea final : public Gtk::Widget {
 public:
  explicit PaintArea(RenderElement& e) : element_(e) { set_has_window(false); }
  void setSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    queue_resize();
  }

 protected:
  void get_preferred_width_vfunc(int& minimum, int& natural) const override { minimum = natural = std::max(width_, 0); }
  void get_preferred_height_vfunc(int& minimum, int& natural) const override { minimum = natural = std::max(height_, 0); }
  void get_preferred_height_for_width_vfunc(int, int& minimum, int& natural) const override {
    get_preferred_height_vfunc(minimum, natural);
  }
  void get_preferred_width_for_height_vfunc(int, int& minimum, int& natural) const override {
    get_preferred_width_vfunc(minimum, natural);
  }
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override {
    const auto& p = as<PaintView>(element_.view()).params;
    if (p.painter) {
      Painter painter = p.painter;
      painter(cr->cobj(), get_allocated_width(), get_allocated_height());
    }
    return true;
  }

 private:
  RenderElement& element_;
  int width_ = -1;
  int height_ = -1;
};

class PaintNode final : public GtkNode {
 public:
  PaintNode(const PaintView& v, RenderElement& e) : GtkNode(std::make_unique<PaintArea>(e)) { apply(v); }
  void update(const View&, const View& n) override {
    apply(as<PaintView>(n));
    area().queue_draw();
  }

 private:
  PaintArea& area() { return static_cast<PaintArea&>(*widget_); }
  void apply(const PaintView& v) {
    area().setSize(v.params.width < 0 ? -1 : static_cast<int>(v.params.width),
                   v.params.height < 0 ? -1 : static_cast<int>(v.params.height));
  }
};

}  // namespace

void registerBasicNodes(GtkBackend& b) {
  b.registerNode<ButtonView, ButtonNode>();
  b.registerNode<TextInputView, TextInputNode>();
  b.registerNode<CheckBoxView, CheckBoxNode>();
  b.registerNode<ImageView, ImageNode>();
  b.registerNode<PaintView, PaintNode>();
}

}  // namespace engine::view::gtk
