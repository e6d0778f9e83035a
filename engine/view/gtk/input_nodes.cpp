// Widgets of the multi-line text input, the choice controls, the slider, the
// progress bar and the spinner.
//
// A controlled widget reverts every change the user makes to the value of
// its view before it passes the change on as a request: the owner grants it
// by rebuilding with the new value.

#include <gtkmm/box.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/progressbar.h>
#include <gtkmm/radiobutton.h>
#include <gtkmm/scale.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/spinner.h>
#include <gtkmm/switch.h>
#include <gtkmm/textview.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/async/timer.h"
#include "engine/view/element.h"
#include "engine/view/gtk/gtk_backend.h"
#include "engine/view/gtk/source_view_library.h"
#include "engine/view/gtk/stylesheet.h"
#include "engine/view/gtk/widget_focus.h"
#include "engine/view/input_views.h"
#include "engine/view/text_metrics.h"
#include "engine/view/palette.h"
#include "engine/view/text_editing_controller.h"

namespace engine::view::gtk {

namespace {

// Runs fn with the flag set, so that the signals it causes are known as the
// node's own changes.
template <class F>
void applying(bool& flag, F&& fn) {
  bool was = flag;
  flag = true;
  fn();
  flag = was;
}

// The text area's parameters of the views edited as one.
const TextAreaParams& textParams(const TextAreaView& v) { return v.params; }
const TextAreaParams& textParams(const CodeViewView& v) { return v.params.text; }

// Text over several lines in a text view of a scrolled window, bound to a
// controller: the multi-line input, and the code view with its source view.
// V is the view, whose text area's parameters textParams gives.
template <class V>
class TextBufferNode : public GtkNode {
 public:
  // text: a managed text view, which the scrolled window takes.
  TextBufferNode(const V& v, RenderElement& e, Gtk::TextView* text)
      : GtkNode(std::make_unique<Gtk::ScrolledWindow>()), element_(e), text_(*text), focus_(text_) {
    scrolled().set_shadow_type(Gtk::SHADOW_IN);
    scrolled().set_propagate_natural_height(true);
    text_.set_left_margin(6);
    text_.set_right_margin(6);
    text_.set_top_margin(4);
    text_.set_bottom_margin(4);
    text_.show();
    scrolled().add(text_);
    auto buffer = text_.get_buffer();
    // One edit of the user (typing over a selection, pasting) may change the
    // buffer several times: the view hears of it once, when it is done.
    buffer->signal_begin_user_action().connect([this] { ++userAction_; });
    buffer->signal_end_user_action().connect([this] {
      if (--userAction_ == 0 && std::exchange(edited_, false)) onEdited();
    });
    buffer->signal_changed().connect([this] {
      if (userAction_ > 0) {
        edited_ = !syncing_;
      } else {
        onEdited();
      }
    });
    buffer->signal_mark_set().connect([this](const Gtk::TextIter&, const Glib::RefPtr<Gtk::TextMark>& mark) {
      auto buffer = text_.get_buffer();
      if (mark == buffer->get_insert() || mark == buffer->get_selection_bound()) onCaretMoved();
    });
    text_.signal_style_updated().connect([this] { applyLines(params()); });
    apply(nullptr, v);
  }
  void update(const View& o, const View& n) override { apply(&as<V>(o), as<V>(n)); }

 protected:
  Gtk::ScrolledWindow& scrolled() { return static_cast<Gtk::ScrolledWindow&>(*widget_); }
  const TextAreaParams& params() const { return textParams(as<V>(element_.view())); }

  void apply(const V* oldView, const V& v) {
    const TextAreaParams& p = textParams(v);
    const TextAreaParams* old = oldView ? &textParams(*oldView) : nullptr;
    if (!old || old->controller != p.controller) bindController(p.controller);
    focus_.bind(p.focusNode);
    text_.set_wrap_mode(p.wrap ? Gtk::WRAP_WORD_CHAR : Gtk::WRAP_NONE);
    scrolled().set_policy(p.wrap ? Gtk::POLICY_NEVER : Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
    text_.set_editable(!p.readOnly);
    text_.set_cursor_visible(!p.readOnly);
    scrolled().set_sensitive(p.enabled);
    const bool restyled = !old || old->style != p.style;
    if (restyled) setWidgetCss(text_, textCss(p.style));
    if (restyled || old->minLines != p.minLines || old->maxLines != p.maxLines) applyLines(p);
  }

  // Sizes the view in lines of its font.
  void applyLines(const TextAreaParams& p) {
    int width = 0, line = 0;
    text_.create_pango_layout("Ag")->get_pixel_size(width, line);
    int margins = text_.get_top_margin() + text_.get_bottom_margin();
    // The minimum is set first: GTK refuses a maximum below the minimum.
    scrolled().set_max_content_height(-1);
    scrolled().set_min_content_height(std::max(1, p.minLines) * line + margins);
    if (p.maxLines > 0) scrolled().set_max_content_height(std::max(p.maxLines, std::max(1, p.minLines)) * line + margins);
  }

  void bindController(std::shared_ptr<TextEditingController> controller) {
    controller_.listen(std::move(controller), [this] { syncFromController(); });
    syncFromController();
  }

  // The text and selection from code: shown unless they already are.
  void syncFromController() {
    if (syncing_ || !controller_) return;
    auto buffer = text_.get_buffer();
    applying(syncing_, [&] {
      if (buffer->get_text() != controller_->text()) buffer->set_text(controller_->text());
      int count = buffer->get_char_count();
      auto at = [count](int offset) { return offset < 0 || offset > count ? count : offset; };
      auto [start, end] = selection();
      int wantStart = at(controller_->selectionStart()), wantEnd = at(controller_->selectionEnd());
      if (start != wantStart || end != wantEnd) {
        // The selection bound stays at the start, the caret goes to the end.
        buffer->select_range(buffer->get_iter_at_offset(wantEnd), buffer->get_iter_at_offset(wantStart));
      }
    });
  }

  // Start and end of the selection in characters, equal when there is none.
  std::pair<int, int> selection() {
    auto buffer = text_.get_buffer();
    int insert = buffer->get_insert()->get_iter().get_offset();
    int bound = buffer->get_selection_bound()->get_iter().get_offset();
    return {std::min(insert, bound), std::max(insert, bound)};
  }

  void onEdited() {
    if (syncing_) return;
    std::string text = text_.get_buffer()->get_text();
    if (controller_) {
      auto [start, end] = selection();
      applying(syncing_, [&] { controller_->updateFromInput(text, start, end); });
    }
    call(params().onChanged, text);
  }

  void onCaretMoved() {
    if (syncing_ || !controller_) return;
    auto [start, end] = selection();
    applying(syncing_, [&] { controller_->updateFromInput(text_.get_buffer()->get_text(), start, end); });
  }

  RenderElement& element_;
  Gtk::TextView& text_;
  WidgetFocus focus_;
  ListenerBinding<TextEditingController> controller_;
  bool syncing_ = false;
  int userAction_ = 0;
  bool edited_ = false;
};

class TextAreaNode final : public TextBufferNode<TextAreaView> {
 public:
  TextAreaNode(const TextAreaView& v, RenderElement& e) : TextBufferNode(v, e, Gtk::manage(new Gtk::TextView())) {
    // A field of a form: Tab goes on to the next field as from a line of
    // text, rather than typing a tab into the text.
    text_.set_accepts_tab(false);
  }
};

// A source view: the text coloured by its language's syntax in a style
// scheme for a light or a dark background, with line numbers, and the mark
// as an error underline. Without the source view library, a plain text view
// with the mark.
class CodeViewNode final : public TextBufferNode<CodeViewView> {
 public:
  CodeViewNode(const CodeViewView& v, RenderElement& e)
      : TextBufferNode(v, e, newTextView(sourceViewLibrary())), source_(sourceViewLibrary()) {
    text_.set_monospace(true);
    GtkTextBuffer* buffer = text_.get_buffer()->gobj();
    markTag_ = gtk_text_buffer_create_tag(buffer, nullptr, "underline", PANGO_UNDERLINE_ERROR, "background", "#ffd6d6", nullptr);
    // The buffer changes from code and typing: the mark follows each change.
    text_.get_buffer()->signal_changed().connect([this] { applyMark(as<CodeViewView>(element_.view()).params.mark); });
    applyCode(nullptr, v);
  }
  void update(const View& o, const View& n) override {
    TextBufferNode::update(o, n);
    applyCode(&as<CodeViewView>(o), as<CodeViewView>(n));
  }

 private:
  static Gtk::TextView* newTextView(const SourceViewLibrary* source) {
    if (!source) return Gtk::manage(new Gtk::TextView());
    return Gtk::manage(Glib::wrap(GTK_TEXT_VIEW(source->newView())));
  }
  // The widgets are the library's own: their types are not checked again.
  GtkSourceView* view() { return reinterpret_cast<GtkSourceView*>(text_.gobj()); }
  GtkSourceBuffer* buffer() { return reinterpret_cast<GtkSourceBuffer*>(text_.get_buffer()->gobj()); }

  void applyCode(const CodeViewView* old, const CodeViewView& v) {
    const auto& p = v.params;
    if (source_) {
      if (!old || old->params.language != p.language || old->params.fileName != p.fileName) {
        GtkSourceLanguageManager* languages = source_->languageManager();
        GtkSourceLanguage* language = nullptr;
        if (!p.language.empty()) {
          language = source_->language(languages, p.language.c_str());
        } else if (!p.fileName.empty()) {
          language = source_->guessLanguage(languages, p.fileName.c_str(), nullptr);
        }
        source_->setLanguage(buffer(), language);
        source_->setHighlightSyntax(buffer(), language != nullptr);
      }
      if (!old || old->params.dark != p.dark) {
        GtkSourceStyleScheme* scheme =
            source_->styleScheme(source_->styleSchemeManager(), p.dark ? "oblivion" : "classic");
        if (scheme) source_->setStyleScheme(buffer(), scheme);
      }
      source_->setShowLineNumbers(view(), p.lineNumbers);
      source_->setAutoIndent(view(), TRUE);
      source_->setTabWidth(view(), 2);
      source_->setInsertSpacesInsteadOfTabs(view(), TRUE);
    }
    if (!old || old->params.mark != p.mark) applyMark(p.mark);
  }

  void applyMark(const std::optional<CodeMark>& mark) {
    GtkTextBuffer* buffer = text_.get_buffer()->gobj();
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gtk_text_buffer_remove_tag(buffer, markTag_, &start, &end);
    if (!mark) return;
    const int lines = gtk_text_buffer_get_line_count(buffer);
    const int line = std::clamp(mark->line - 1, 0, std::max(0, lines - 1));
    gtk_text_buffer_get_iter_at_line(buffer, &start, line);
    const int length = gtk_text_iter_get_chars_in_line(&start);
    gtk_text_iter_set_line_offset(&start, std::clamp(mark->column - 1, 0, std::max(0, length - 1)));
    end = start;
    if (!gtk_text_iter_ends_line(&end)) gtk_text_iter_forward_to_line_end(&end);
    // A place at the end of a line (or of the text) marks its last character.
    if (gtk_text_iter_equal(&start, &end)) gtk_text_iter_backward_char(&start);
    gtk_text_buffer_apply_tag(buffer, markTag_, &start, &end);
  }

  const SourceViewLibrary* source_;
  GtkTextTag* markTag_ = nullptr;
};

// The drop-down arrow of a choice control is painted here, in the colour
// the desktop theme gives it, as the theme's 16 px arrow shows it: a
// triangle, centred in the arrow's box. Left to the theme, the arrow is an
// icon, and its first painting has GTK read the icon theme's index and
// caches, a tenth of the first painting of a desktop that shows one.
class PaintedArrow {
 public:
  static constexpr int kGlyphSize = 16;

  // The combo box's arrow is a widget of GTK's own type "GtkIcon"; without
  // one (another GTK), the theme's icon stays.
  static void take(GtkWidget* combo) {
    static const GType arrowType = g_type_from_name("GtkIcon");
    if (arrowType == 0) return;
    GtkWidget* arrow = find(combo, arrowType);
    if (arrow == nullptr) return;
    static GtkCssProvider* withoutIcon = [] {
      GtkCssProvider* provider = gtk_css_provider_new();
      gtk_css_provider_load_from_data(provider, "*{-gtk-icon-source:none;}", -1, nullptr);
      return provider;
    }();
    gtk_style_context_add_provider(gtk_widget_get_style_context(arrow), GTK_STYLE_PROVIDER(withoutIcon),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // After the theme's background and border of the box, as its icon was.
    g_signal_connect_after(arrow, "draw", G_CALLBACK(&PaintedArrow::draw), nullptr);
  }

 private:
  static GtkWidget* find(GtkWidget* widget, GType type) {
    if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type)) return widget;
    if (!GTK_IS_CONTAINER(widget)) return nullptr;
    struct Search {
      GType type;
      GtkWidget* found = nullptr;
    } search{type};
    gtk_container_forall(
        GTK_CONTAINER(widget),
        [](GtkWidget* child, gpointer data) {
          auto* s = static_cast<Search*>(data);
          if (s->found == nullptr) s->found = find(child, s->type);
        },
        &search);
    return search.found;
  }

  static gboolean draw(GtkWidget* arrow, cairo_t* cr, gpointer) {
    GtkStyleContext* style = gtk_widget_get_style_context(arrow);
    const GtkStateFlags state = gtk_style_context_get_state(style);
    GtkBorder margin, border, padding;
    gtk_style_context_get_margin(style, state, &margin);
    gtk_style_context_get_border(style, state, &border);
    gtk_style_context_get_padding(style, state, &padding);
    const double left = margin.left + border.left + padding.left;
    const double top = margin.top + border.top + padding.top;
    const double width = gtk_widget_get_allocated_width(arrow) - left - margin.right - border.right - padding.right;
    const double height = gtk_widget_get_allocated_height(arrow) - top - margin.bottom - border.bottom - padding.bottom;
    if (std::min(width, height) < 1) return FALSE;
    GdkRGBA color;
    gtk_style_context_get_color(style, state, &color);
    // Drawn as the theme draws an icon: with the shadow it gives icons there.
    const int scale = gtk_widget_get_scale_factor(arrow);
    cairo_surface_t* glyph = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kGlyphSize * scale, kGlyphSize * scale);
    cairo_surface_set_device_scale(glyph, scale, scale);
    cairo_t* pen = cairo_create(glyph);
    // The corners of the theme's arrow in its 16 px box.
    cairo_move_to(pen, 13.996094, 5);
    cairo_line_to(pen, 8, 11);
    cairo_line_to(pen, 1.996094, 5);
    cairo_close_path(pen);
    gdk_cairo_set_source_rgba(pen, &color);
    cairo_fill(pen);
    cairo_destroy(pen);
    gtk_render_icon_surface(style, cr, glyph, left + (width - kGlyphSize) / 2.0, top + (height - kGlyphSize) / 2.0);
    cairo_surface_destroy(glyph);
    return FALSE;
  }
};

class SelectNode final : public GtkNode {
 public:
  SelectNode(const SelectView& v, RenderElement& e) : GtkNode(std::make_unique<Gtk::ComboBoxText>()), element_(e) {
    PaintedArrow::take(GTK_WIDGET(combo().gobj()));
    // The list opens below the control (above it where there is no room),
    // as long as the screen allows, with all its items: without a wrap
    // width GTK lays the chosen item over the control, which puts the
    // items before it above the top of a low window behind a scroll arrow.
    combo().set_wrap_width(1);
    apply(nullptr, v);
    combo().signal_changed().connect([this] {
      if (applying_) return;
      const auto& p = as<SelectView>(element_.view()).params;
      int chosen = combo().get_active_row_number();
      applying(applying_, [&] { combo().set_active(p.selected); });
      if (p.enabled && chosen >= 0 && chosen != p.selected) call(p.onChanged, chosen);
    });
  }
  void update(const View& o, const View& n) override { apply(&as<SelectView>(o), as<SelectView>(n)); }

 private:
  Gtk::ComboBoxText& combo() { return static_cast<Gtk::ComboBoxText&>(*widget_); }
  void apply(const SelectView* old, const SelectView& v) {
    const auto& p = v.params;
    applying(applying_, [&] {
      if (!old || old->params.items != p.items) {
        combo().remove_all();
        for (const auto& item : p.items) combo().append(shownString(item));
      }
      int selected = p.selected >= 0 && p.selected < static_cast<int>(p.items.size()) ? p.selected : -1;
      if (combo().get_active_row_number() != selected) combo().set_active(selected);
    });
    combo().set_sensitive(p.enabled);
  }
  RenderElement& element_;
  bool applying_ = false;
};

class RadioGroupNode final : public GtkNode {
 public:
  RadioGroupNode(const RadioGroupView& v, RenderElement& e)
      : GtkNode(std::make_unique<Gtk::Box>(v.params.axis == Axis::Horizontal ? Gtk::ORIENTATION_HORIZONTAL
                                                                              : Gtk::ORIENTATION_VERTICAL)),
        element_(e) {
    // Never shown: active when no item is chosen, as a group always has one.
    none_.set_group(group_);
    apply(nullptr, v);
  }
  void update(const View& o, const View& n) override { apply(&as<RadioGroupView>(o), as<RadioGroupView>(n)); }

 private:
  Gtk::Box& box() { return static_cast<Gtk::Box&>(*widget_); }
  const RadioGroupParams& params() const { return as<RadioGroupView>(element_.view()).params; }

  void apply(const RadioGroupView* old, const RadioGroupView& v) {
    const auto& p = v.params;
    box().set_orientation(p.axis == Axis::Horizontal ? Gtk::ORIENTATION_HORIZONTAL : Gtk::ORIENTATION_VERTICAL);
    box().set_spacing(p.axis == Axis::Horizontal ? 12 : 4);
    applying(applying_, [&] {
      if (!old || old->params.items != p.items) makeButtons(p.items);
      show(p.selected);
    });
    box().set_sensitive(p.enabled);
  }

  void makeButtons(const std::vector<std::string>& items) {
    for (auto& button : buttons_) box().remove(*button);
    buttons_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
      auto button = std::make_unique<Gtk::RadioButton>(group_, items[i]);
      button->signal_toggled().connect([this, i] { onToggled(static_cast<int>(i)); });
      button->show();
      box().pack_start(*button, Gtk::PACK_SHRINK);
      buttons_.push_back(std::move(button));
    }
  }

  void show(int selected) {
    Gtk::RadioButton& want =
        selected >= 0 && selected < static_cast<int>(buttons_.size()) ? *buttons_[static_cast<std::size_t>(selected)] : none_;
    if (!want.get_active()) want.set_active(true);
  }

  void onToggled(int index) {
    if (applying_ || !buttons_[static_cast<std::size_t>(index)]->get_active()) return;
    const auto& p = params();
    applying(applying_, [&] { show(p.selected); });
    if (p.enabled && index != p.selected) call(p.onChanged, index);
  }

  RenderElement& element_;
  Gtk::RadioButton::Group group_;
  Gtk::RadioButton none_;
  std::vector<std::unique_ptr<Gtk::RadioButton>> buttons_;
  bool applying_ = false;
};

class SwitchNode final : public GtkNode {
 public:
  SwitchNode(const SwitchView& v, RenderElement& e) : GtkNode(std::make_unique<Gtk::Switch>()), element_(e) {
    toggle().set_halign(Gtk::ALIGN_START);
    toggle().set_valign(Gtk::ALIGN_CENTER);
    apply(v);
    toggle().property_active().signal_changed().connect([this] {
      if (applying_) return;
      const auto& p = as<SwitchView>(element_.view()).params;
      bool now = toggle().get_active();
      applying(applying_, [&] { toggle().set_active(p.value); });
      if (p.enabled && now != p.value) call(p.onChanged, now);
    });
    // The theme's switch shows no focus under the look's colours: a ring.
    ringWhileFocused(toggle());
    // The marks go over the thumb, after the switch has drawn itself.
    toggle().signal_draw().connect(
        [this](const Cairo::RefPtr<Cairo::Context>& cr) {
          drawMark(cr);
          return false;
        },
        true);
  }
  void update(const View&, const View& n) override { apply(as<SwitchView>(n)); }

 private:
  Gtk::Switch& toggle() { return static_cast<Gtk::Switch&>(*widget_); }
  void apply(const SwitchView& v) {
    // Setting the state ends a slide that a click began, and so would lose
    // the click: the state is set only where the view asks for another.
    if (toggle().get_active() != v.params.value) applying(applying_, [&] { toggle().set_active(v.params.value); });
    toggle().set_sensitive(v.params.enabled);
    if (v.params.look != look_) {
      look_ = v.params.look;
      Stylesheet::instance().applyRules(toggle(), rulesOf(look_));
      toggle().queue_draw();
    }
  }
  // The look as rules of the switch's states and of its thumb (the node
  // "slider"); a later rule of the same weight wins, so the disabled thumb
  // comes last.
  static std::vector<std::pair<std::string, std::string>> rulesOf(const SwitchLook& look) {
    std::vector<std::pair<std::string, std::string>> rules;
    auto track = [&](const char* selector, const std::optional<ColorRef>& color) {
      if (color) rules.emplace_back(selector, "background-image:none;background-color:" + cssColor(*color) +
                                                  ";border-color:" + cssColor(*color) + ";");
    };
    auto thumb = [&](const char* selector, const std::optional<ColorRef>& color) {
      if (color) rules.emplace_back(selector, "background-image:none;background-color:" + cssColor(*color) + ";");
    };
    track("", look.trackOff);
    track(":checked", look.trackOn);
    thumb(">slider", look.thumbOff);
    thumb(":checked>slider", look.thumbOn);
    thumb(":disabled>slider", look.thumbDisabled);
    return rules;
  }
  // A check in the thumb while on, a cross while off, when the look has one.
  void drawMark(const Cairo::RefPtr<Cairo::Context>& cr) {
    const bool on = toggle().get_active();
    const auto& mark = on ? look_.checkMark : look_.crossMark;
    if (!mark) return;
    const auto color = Palette::current().resolve(*mark);
    if (!color) return;
    // The thumb is a square as high as the switch at its left or right end.
    const double w = toggle().get_allocated_width(), h = toggle().get_allocated_height();
    const double cx = on ? w - h / 2 : h / 2, cy = h / 2, r = h * 0.18;
    cr->save();
    cr->set_source_rgba(color->r, color->g, color->b, color->a);
    cr->set_line_width(std::max(1.5, h / 12));
    cr->set_line_cap(Cairo::LINE_CAP_ROUND);
    cr->set_line_join(Cairo::LINE_JOIN_ROUND);
    if (on) {
      cr->move_to(cx - r, cy);
      cr->line_to(cx - r * 0.3, cy + r * 0.7);
      cr->line_to(cx + r, cy - r * 0.7);
    } else {
      cr->move_to(cx - r * 0.8, cy - r * 0.8);
      cr->line_to(cx + r * 0.8, cy + r * 0.8);
      cr->move_to(cx + r * 0.8, cy - r * 0.8);
      cr->line_to(cx - r * 0.8, cy + r * 0.8);
    }
    cr->stroke();
    cr->restore();
  }
  RenderElement& element_;
  SwitchLook look_{};
  bool applying_ = false;
};

class SliderNode final : public GtkNode {
 public:
  SliderNode(const SliderView& v, RenderElement& e)
      : GtkNode(std::make_unique<Gtk::Scale>(Gtk::ORIENTATION_HORIZONTAL)), element_(e) {
    scale().set_draw_value(false);
    // The slider rounds to its steps itself.
    scale().set_round_digits(-1);
    apply(v);
    // The widget asks before it moves: the request goes to the owner, and the
    // knob moves when the owner rebuilds with the new value.
    scale().signal_change_value().connect(
        [this](Gtk::ScrollType, double value) {
          requested(value);
          return true;
        },
        false);
    scale().signal_button_press_event().connect(
        [this](GdkEventButton*) {
          pressed_ = true;
          dragged_.reset();
          return false;
        },
        false);
    scale().signal_button_release_event().connect(
        [this](GdkEventButton*) {
          pressed_ = false;
          if (auto last = std::exchange(dragged_, std::nullopt)) call(params().onChangeEnd, *last);
          return false;
        },
        false);
  }
  void update(const View&, const View& n) override { apply(as<SliderView>(n)); }

 private:
  Gtk::Scale& scale() { return static_cast<Gtk::Scale&>(*widget_); }
  const SliderParams& params() const { return as<SliderView>(element_.view()).params; }

  void apply(const SliderView& v) {
    const auto& p = v.params;
    double max = std::max(p.min, p.max);
    double step = p.step > 0 ? p.step : (max - p.min) / 100;
    scale().set_range(p.min, max > p.min ? max : p.min + 1);
    scale().set_increments(step, std::max(step, sliderValue((max - p.min) / 10, 0, max - p.min, p.step)));
    scale().set_value(sliderValue(p.value, p.min, max, p.step));
    scale().set_sensitive(p.enabled);
  }

  void requested(double raw) {
    const auto& p = params();
    if (!p.enabled) return;
    double value = sliderValue(raw, p.min, p.max, p.step);
    if (pressed_) {
      if (dragged_ == value || (!dragged_ && value == p.value)) return;
      dragged_ = value;
      call(p.onChanged, value);
      return;
    }
    if (value == p.value) return;
    call(p.onChanged, value);
    call(params().onChangeEnd, value);
  }

  RenderElement& element_;
  bool pressed_ = false;
  std::optional<double> dragged_;  // the last value asked for while the knob is held
};

class ProgressBarNode final : public GtkNode {
 public:
  ProgressBarNode(const ProgressBarView& v, RenderElement&) : GtkNode(std::make_unique<Gtk::ProgressBar>()) {
    bar().set_valign(Gtk::ALIGN_CENTER);
    bar().set_pulse_step(0.1);
    apply(v);
  }
  void update(const View&, const View& n) override { apply(as<ProgressBarView>(n)); }

 private:
  Gtk::ProgressBar& bar() { return static_cast<Gtk::ProgressBar&>(*widget_); }
  void apply(const ProgressBarView& v) {
    const auto& p = v.params;
    if (p.fraction) {
      pulse_.cancel();
      bar().set_fraction(std::clamp(*p.fraction, 0.0, 1.0));
    } else if (!pulse_.isActive()) {
      bar().pulse();
      pulse_ = engine::async::Timer::periodic(std::chrono::milliseconds(100), [this](engine::async::Timer&) { bar().pulse(); });
    }
    bar().set_show_text(!p.text.empty());
    bar().set_text(shownString(p.text));
  }
  engine::async::ScopedTimer pulse_;
};

class SpinnerNode final : public GtkNode {
 public:
  SpinnerNode(const SpinnerView& v, RenderElement&) : GtkNode(std::make_unique<Gtk::Spinner>()) { apply(v); }
  void update(const View&, const View& n) override { apply(as<SpinnerView>(n)); }

 private:
  Gtk::Spinner& spinner() { return static_cast<Gtk::Spinner&>(*widget_); }
  void apply(const SpinnerView& v) {
    spinner().set_size_request(v.params.size, v.params.size);
    if (v.params.active) {
      spinner().start();
    } else {
      spinner().stop();
    }
  }
};

}  // namespace

void registerInputNodes(GtkBackend& b) {
  b.registerNode<TextAreaView, TextAreaNode>();
  b.registerNode<CodeViewView, CodeViewNode>();
  b.registerNode<SelectView, SelectNode>();
  b.registerNode<RadioGroupView, RadioGroupNode>();
  b.registerNode<SwitchView, SwitchNode>();
  b.registerNode<SliderView, SliderNode>();
  b.registerNode<ProgressBarView, ProgressBarNode>();
  b.registerNode<SpinnerView, SpinnerNode>();
}

}  // namespace engine::view::gtk
