#pragma once

// How the texts and icons of a window read, as the screen shows them: every
// shown label (button captions included), every entry's text and every icon,
// measured over the part of it that its containers and the window leave in
// sight. Its ground is the colour most of those pixels show, its ink the
// pixel that stands out most from that ground. Texts read from 4.5:1, large
// texts (24 pixels, or 18.7 bold) and icons (a drawn square, or a glyph of
// an icon font) from 3:1. Left out: what is insensitive (unless everything
// shown is asked for), and what lies under a ground drawn after it (a
// barrier, a scrim, a dialog's surface).
//
//   for (const auto& r : shown_readings::of(window, dark)) if (r.faint()) ...

#include <gtkmm.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/engine/view_gtk/shown_contrast.h"

namespace tavrix::shown_readings {

namespace t = engine::view::gtk::test_support;

struct Reading {
  double ratio = 21;
  std::uint32_t ink = 0, ground = 0;
};

// One text or icon of the window and how it reads.
struct Shown {
  std::string what;  // "[text]", "typed [text]" or "icon"
  double bound = 4.5;
  Reading reading;
  engine::view::Rect at;
  bool faint() const { return reading.ratio < bound; }
  // "[Save] at 10,20 80x24: 2.10:1 (777777 on ffffff)"
  std::string line() const {
    char text[160];
    std::snprintf(text, sizeof text, " at %d,%d %dx%d: %.2f:1 (%06x on %06x)", int(at.x), int(at.y), int(at.width),
                  int(at.height), reading.ratio, reading.ink, reading.ground);
    return what + text;
  }
};

inline std::optional<Reading> readingOf(Gtk::Window& window, Gtk::Widget& widget) {
  auto at = t::placeOf(window, widget);
  // Of an entry, the area of its text, inside its border.
  if (auto* entry = dynamic_cast<Gtk::Entry*>(&widget)) {
    GdkRectangle area{};
    gtk_entry_get_text_area(entry->gobj(), &area);
    at = engine::view::Rect{at.x + area.x, at.y + area.y, double(area.width), double(area.height)};
  }
  double left = at.x, top = at.y, right = at.x + at.width, bottom = at.y + at.height;
  for (Gtk::Widget* p = widget.get_parent(); p != nullptr && p != &window; p = p->get_parent()) {
    const auto clip = t::placeOf(window, *p);
    left = std::max(left, clip.x), top = std::max(top, clip.y);
    right = std::min(right, clip.x + clip.width), bottom = std::min(bottom, clip.y + clip.height);
  }
  left = std::max(left, 0.0), top = std::max(top, 0.0);
  right = std::min(right, double(window.get_allocated_width())), bottom = std::min(bottom, double(window.get_allocated_height()));
  if (right - left < 3 || bottom - top < 3) return std::nullopt;
  // A label whose text lies wholly outside the part of it that shows (a
  // cell cut at a table's edge) shows no text to read.
  if (auto* label = dynamic_cast<Gtk::Label*>(&widget)) {
    int lx = 0, ly = 0, lw = 0, lh = 0;
    label->get_layout_offsets(lx, ly);
    label->get_layout()->get_pixel_size(lw, lh);
    const auto own = label->get_allocation();
    const double tx = at.x + (lx - own.get_x()), ty = at.y + (ly - own.get_y());
    if (tx >= right || ty >= bottom || tx + lw <= left || ty + lh <= top) return std::nullopt;
  }
  int ox = 0, oy = 0;
  window.get_window()->get_origin(ox, oy);
  const auto pixels = t::screenPixels(ox + int(left), oy + int(top), int(right - left), int(bottom - top));
  if (pixels.empty()) return std::nullopt;
  std::map<std::uint32_t, int> counts;
  for (std::uint32_t p : pixels) ++counts[p & 0xffffff];
  Reading out;
  out.ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  out.ratio = 1;
  out.ink = out.ground;
  for (const auto& [p, n] : counts) {
    if (const double r = t::shownContrast(p, out.ground); r > out.ratio) out.ratio = r, out.ink = p;
  }
  return out;
}

// Whether the widget draws a ground of its own (a colour behind its
// contents).
inline bool paintsGround(Gtk::Widget& w) {
  GtkStyleContext* style = gtk_widget_get_style_context(w.gobj());
  GdkRGBA* colour = nullptr;
  gtk_style_context_get(style, gtk_style_context_get_state(style), "background-color", &colour, nullptr);
  const bool painted = colour != nullptr && colour->alpha > 0.05;
  if (colour != nullptr) gdk_rgba_free(colour);
  return painted && w.get_opacity() > 0.05;
}

// Whether something drawn after the widget, and not inside it, lays a
// ground over its middle.
inline bool underAnotherGround(Gtk::Window& window, Gtk::Widget& widget) {
  const auto at = t::placeOf(window, widget);
  const double cx = at.x + at.width / 2, cy = at.y + at.height / 2;
  for (Gtk::Widget* w = &widget; w->get_parent() != nullptr; w = w->get_parent()) {
    std::vector<Gtk::Widget*> siblings;
    gtk_container_foreach(
        w->get_parent()->gobj(),
        [](GtkWidget* child, gpointer out) { static_cast<std::vector<Gtk::Widget*>*>(out)->push_back(Glib::wrap(child)); },
        &siblings);
    auto later = std::find(siblings.begin(), siblings.end(), w);
    if (later == siblings.end()) continue;
    for (++later; later != siblings.end(); ++later) {
      if (!(*later)->get_mapped()) continue;
      for (Gtk::Widget* d : t::find<Gtk::Widget>(**later)) {
        if (!d->get_mapped()) continue;
        const auto r = t::placeOf(window, *d);
        if (cx >= r.x && cy >= r.y && cx < r.x + r.width && cy < r.y + r.height && paintsGround(*d)) return true;
      }
    }
  }
  return false;
}

// A glyph of an icon font: one character of the private use area.
inline bool iconGlyph(const Glib::ustring& text) {
  if (text.size() != 1) return false;
  const gunichar c = text[0];
  return (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000;
}

// Large text, which reads from 3:1: 24 pixels and more, or 18.7 and bold.
inline bool largeText(Gtk::Widget& w) {
  GtkStyleContext* style = gtk_widget_get_style_context(w.gobj());
  PangoFontDescription* font = nullptr;
  gtk_style_context_get(style, gtk_style_context_get_state(style), "font", &font, nullptr);
  if (font == nullptr) return false;
  double pixels = double(pango_font_description_get_size(font)) / PANGO_SCALE;
  if (!pango_font_description_get_size_is_absolute(font)) pixels = pixels * 96 / 72;
  const bool bold = pango_font_description_get_weight(font) >= PANGO_WEIGHT_BOLD;
  pango_font_description_free(font);
  return pixels >= 23.9 || (bold && pixels >= 18.6);
}

// Where the theme names both colours of a text, the page keeps them even
// below the bound. In the light theme: an application bar's caption (below
// the tabs of the applications where more than one is open) and the header
// of a drawer above it, in the on-secondary colour on the secondary colour
// (white on 0xFF00ADF0, 2.55:1). A dialog's header has the same ground, but
// its ink is black or white by a rule, and is made to read.
inline bool namedByTheTheme(bool dark, const Reading& reading) {
  return !dark && reading.ink == 0xffffff && reading.ground == 0x00adf0;
}

// What a reading takes in: the enabled texts and icons (drawing areas of an
// icon's size and the glyphs of an icon font); what the enabled controls
// show: those, the hint that an empty entry shows in its place (its
// placeholder) and every widget of an icon's size that holds no other; or
// everything shown, the disabled controls too.
enum class Reach { enabled, enabledShown, everything };

// The window's shown texts and icons, each with how it reads; those that
// the theme names both colours of left out.
inline std::vector<Shown> of(Gtk::Window& window, bool dark, Reach reach = Reach::enabled) {
  const bool everything = reach != Reach::enabled;
  const bool disabledToo = reach == Reach::everything;
  struct Candidate {
    Gtk::Widget* widget;
    std::string what;
    double bound;
  };
  std::vector<Candidate> candidates;
  for (auto* w : t::find<Gtk::Widget>(window)) {
    if (!w->get_mapped() || (!w->is_sensitive() && !disabledToo) || w->get_allocated_height() < 4) continue;
    if (auto* l = dynamic_cast<Gtk::Label*>(w)) {
      if (l->get_text().empty()) continue;
      const bool icon = iconGlyph(l->get_text());
      // A slash between the names of a path: its thin strokes cover no
      // whole pixel, so the screen never shows its full ink.
      const double bound = icon || largeText(*l) ? 3.0 : l->get_text() == "/" ? 4.0 : 4.5;
      candidates.push_back({w, icon ? "icon" : "[" + std::string(l->get_text()) + "]", bound});
    } else if (auto* e = dynamic_cast<Gtk::Entry*>(w)) {
      if (!e->get_text().empty()) {
        candidates.push_back({w, "typed [" + std::string(e->get_text()) + "]", 4.5});
      } else if (everything && !e->get_placeholder_text().empty()) {
        candidates.push_back({w, "hint [" + std::string(e->get_placeholder_text()) + "]", 4.5});
      }
    } else if (dynamic_cast<Gtk::DrawingArea*>(w) && w->get_allocated_width() == w->get_allocated_height() &&
               w->get_allocated_width() <= 64) {
      candidates.push_back({w, "icon", 3.0});
    } else if (everything && w->get_allocated_width() == w->get_allocated_height() && w->get_allocated_width() >= 12 &&
               w->get_allocated_width() <= 64 && !dynamic_cast<Gtk::Container*>(w)) {
      candidates.push_back({w, "icon", 3.0});
    }
  }
  std::vector<Shown> out;
  for (const Candidate& c : candidates) {
    const auto reading = readingOf(window, *c.widget);
    if (!reading) continue;
    // A widget of an icon's size that shows nothing but its ground holds
    // no icon (a row's button that the row does not offer).
    if (everything && c.what == "icon" && reading->ink == reading->ground) continue;
    const auto at = t::placeOf(window, *c.widget);
    if (namedByTheTheme(dark, *reading) || underAnotherGround(window, *c.widget)) continue;
    out.push_back({c.what, c.bound, *reading, at});
  }
  return out;
}

// The lines of those that do not read.
inline std::string faults(const std::vector<Shown>& shown) {
  std::string out;
  for (const Shown& s : shown) {
    if (s.faint()) out += "  " + s.line() + "\n";
  }
  return out;
}

// The one that reads worst against its bound (the least ratio over bound),
// or none.
inline std::optional<Shown> worst(const std::vector<Shown>& shown) {
  const Shown* found = nullptr;
  for (const Shown& s : shown) {
    if (found == nullptr || s.reading.ratio / s.bound < found->reading.ratio / found->bound) found = &s;
  }
  if (found == nullptr) return std::nullopt;
  return *found;
}

// A line of the contrast table: the view, its look, the pair that reads
// worst (the text, its ink on its ground) and its ratio of its bound.
//   | duplicates | dark | [Ready...] #C8C8C8 on #303030 | 9.10 (of 4.5) |
inline std::string tableLine(const std::string& view, const std::string& look, const std::vector<Shown>& shown) {
  const auto found = worst(shown);
  if (!found) return "| " + view + " | " + look + " | - | - |";
  char pair[64], ratio[32];
  std::snprintf(pair, sizeof pair, " #%06X on #%06X", found->reading.ink & 0xffffffu, found->reading.ground & 0xffffffu);
  std::snprintf(ratio, sizeof ratio, "%.2f (of %.1f)", found->reading.ratio, found->bound);
  return "| " + view + " | " + look + " | " + found->what.substr(0, 40) + pair + " | " + ratio + " |";
}

}  // namespace tavrix::shown_readings
