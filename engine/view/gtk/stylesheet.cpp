#include "engine/view/gtk/stylesheet.h"

#include <glibmm/main.h>
#include <gtkmm/settings.h>
#include <gtkmm/stylecontext.h>

#include <algorithm>
#include <charconv>

#include "engine/log/logger.h"
#include "engine/view/gtk/gtk_backend.h"
#include "engine/view/palette.h"
#include "engine/view/pango_text.h"
#include "engine/view/widget_brightness.h"

namespace engine::view::gtk {

namespace {

const char* const kClassKey = "tavrix-style-class";
const char* const kPartClassKey = "tavrix-part-style-class";
const char* const kRulesClassKey = "tavrix-rules-style-class";

// New styles, and widgets given them, at most that a load takes as sheets of
// the widgets' own. A part of the desktop that comes in after the window has
// been shown (the footer of a configuration read once the session's first
// calls are answered) brings some ten new styles on two dozen widgets: each
// in a sheet of its own restyles those widgets, where the screen's rules
// would restyle every widget of the desktop before its first painting.
constexpr std::size_t kOwnSheetsAtMost = 16;
constexpr std::size_t kOwnSheetWidgetsAtMost = 64;

// The share of a new palette's colours, at most, that a sheet of changes
// over the loaded palette takes (the stored session's desktop changes a
// tenth of them as its frame is built); a palette that changes more, or
// names other colours, is loaded in full.
constexpr std::size_t kPaletteChangesAtMostOneIn = 4;

const engine::log::Logger& stylesheetLogger() { return engine::log::Logger::get("Stylesheet"); }

// Reports what GTK refuses; lines holds the declarations by line of the text.
void reportParsingErrors(const Glib::RefPtr<Gtk::CssProvider>& provider, const std::vector<std::string>* lines) {
  provider->signal_parsing_error().connect(
      [lines](const Glib::RefPtr<const Gtk::CssSection>& section, const Glib::Error& error) {
        std::string where;
        if (lines && section) {
          auto line = static_cast<std::size_t>(section->get_start_line());
          if (line < lines->size()) where = " in \"" + (*lines)[line] + "\"";
        }
        stylesheetLogger().warning("style refused" + where + ": " + std::string(error.what()));
      });
}

void load(const Glib::RefPtr<Gtk::CssProvider>& provider, const std::string& text) {
  try {
    provider->load_from_data(text);
  } catch (const Glib::Error&) {
    // Reported by the parsing-error handler; the valid rules are loaded.
  }
}

// Rules of the toolkit's own classes, over the desktop theme's and under the
// generated ones. A subtree that takes no input (Opacity) is insensitive, and
// the theme greys insensitive texts and icons: there they keep the colours
// they inherit, since the subtree shows its state by its opacity.
// A subtree of the class kWithoutTransitions takes its new styles at once:
// the theme's transitions (a text input's font and border eased over 200 ms)
// are off there.
// A selected text is white on a blue a shade darker than the desktop theme's
// light one, on which white reads at 3.8:1 only.
const char* const kBaseRules =
    "selection{background-color:#1c71d8;color:#ffffff;}"
    ".tx-ignore-input label:disabled{color:inherit;}"
    ".tx-ignore-input *:disabled{-gtk-icon-effect:none;}"
    ".tx-without-transitions,.tx-without-transitions *{transition:none;}";

}  // namespace

Stylesheet& Stylesheet::instance() {
  static Stylesheet* sheet = new Stylesheet();
  return *sheet;
}

Stylesheet::Stylesheet() {
  reportParsingErrors(palette_, nullptr);
  reportParsingErrors(paletteChanges_, nullptr);
  reportParsingErrors(rules_, &declarations_);
  auto screen = Gdk::Screen::get_default();
  auto base = Gtk::CssProvider::create();
  reportParsingErrors(base, nullptr);
  load(base, kBaseRules);
  // Loaded before it joins the screen: each change of a screen's rules
  // restyles every widget on it.
  loadPalette();
  // The desktop theme comes with the settings' priority.
  Gtk::StyleContext::add_provider_for_screen(
      screen, base, (GTK_STYLE_PROVIDER_PRIORITY_SETTINGS + GTK_STYLE_PROVIDER_PRIORITY_APPLICATION) / 2);
  Gtk::StyleContext::add_provider_for_screen(screen, palette_, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // A named colour comes from the sheet of the highest priority that defines it.
  Gtk::StyleContext::add_provider_for_screen(screen, paletteChanges_, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
  Gtk::StyleContext::add_provider_for_screen(screen, rules_, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  Palette::current().addListener([this] { followPalette(); });
  brightnessDue_ = true;
  takeBrightness();
  WidgetBrightness::current().addListener([this] { followBrightness(); });
}

void Stylesheet::followPalette() {
  // Each load of the palette's colours restyles every widget on the screen:
  // a start that sets the palette several times in one turn (the desktop's
  // theme, then the customer's, then its scheme) loads only the last one,
  // before the next paint or at the frame's flush, whichever comes first.
  if (paletteDue_) return;
  paletteDue_ = true;
  Glib::signal_idle().connect_once([this] { takePalette(); }, Glib::PRIORITY_HIGH_IDLE);
}

void Stylesheet::takePalette() {
  if (!paletteDue_) return;
  paletteDue_ = false;
  loadPalette();
}

void Stylesheet::followBrightness() {
  // Setting GTK's preference reloads the whole desktop theme and restyles
  // every widget (some 25 ms at start, many times that under a large
  // window), so it waits for the frame: a theme that is replaced, or one
  // mounted inside another, changes the brightness back and forth within one
  // turn of the loop, and only where it ends counts.
  if (brightnessDue_) return;
  brightnessDue_ = true;
  Glib::signal_idle().connect_once([this] { takeBrightness(); }, Glib::PRIORITY_HIGH_IDLE);
}

void Stylesheet::takeBrightness() {
  if (!brightnessDue_) return;
  brightnessDue_ = false;
  // The desktop theme's dark variant, where it has one, for what it draws
  // itself; a theme named in GTK_THEME keeps its own variant. The preference
  // is set only when it changes: GTK reloads the theme even for the value it
  // has.
  auto settings = Gtk::Settings::get_default();
  if (!settings) return;
  const bool dark = WidgetBrightness::current().dark();
  if (settings->property_gtk_application_prefer_dark_theme().get_value() != dark) {
    settings->property_gtk_application_prefer_dark_theme() = dark;
  }
}

void Stylesheet::loadPalette() {
  // The desktop's palette defines a thousand colours, whose parsing takes
  // most of a load; a later palette of a start changes a hundred of them.
  // Those come in a sheet of changes over the loaded palette, as long as the
  // names stay the same and the changes few.
  const Palette::Colors& colors = Palette::current().colors();
  std::string changes;
  std::size_t changed = 0;
  bool sameNames = !loadedPalette_.empty() && loadedPalette_.size() == colors.size();
  for (auto now = colors.begin(), was = loadedPalette_.cbegin(); sameNames && now != colors.end(); ++now, ++was) {
    if (now->first != was->first) {
      sameNames = false;
    } else if (now->second != was->second && ++changed <= colors.size() / kPaletteChangesAtMostOneIn) {
      changes += "@define-color " + now->first + " " + cssColor(now->second) + ";\n";
    }
  }
  if (sameNames && changed <= colors.size() / kPaletteChangesAtMostOneIn) {
    if (changes == paletteChangesText_) return;
    paletteChangesText_ = std::move(changes);
    load(paletteChanges_, paletteChangesText_);
    return;
  }
  std::string text;
  for (const auto& [name, color] : colors) {
    text += "@define-color " + name + " " + cssColor(color) + ";\n";
  }
  loadedPalette_ = colors;
  if (!paletteChangesText_.empty()) {
    paletteChangesText_.clear();
    load(paletteChanges_, "");
  }
  load(palette_, text);
}

const std::string& Stylesheet::classFor(std::string_view part, const std::string& declarations) {
  std::string rule = part.empty() ? declarations : std::string(part) + "\n" + declarations;
  auto [it, added] = classes_.try_emplace(std::move(rule));
  if (added) {
    it->second = "tx-s" + std::to_string(declarations_.size());
    declarations_.push_back(declarations);
    const std::string selector = part.empty() ? "." + it->second : "." + it->second + ">" + std::string(part);
    const std::string line = selector + "{" + declarations + "}\n";
    text_ += line;
    if (part.empty()) {
      unloaded_.emplace(it->second, line);
    } else {
      screenNeeded_ = true;
    }
    this->added();
  }
  return it->second;
}

const std::string& Stylesheet::classFor(const std::vector<std::pair<std::string, std::string>>& rules) {
  std::string key = "\n";
  for (const auto& [selector, declarations] : rules) key += selector + "\n" + declarations + "\n";
  auto [it, added] = classes_.try_emplace(std::move(key));
  if (added) {
    it->second = "tx-s" + std::to_string(declarations_.size());
    // One line of the text for each rule.
    for (const auto& [selector, declarations] : rules) {
      declarations_.push_back(declarations);
      text_ += "." + it->second + selector + "{" + declarations + "}\n";
    }
    screenNeeded_ = true;
    this->added();
  }
  return it->second;
}

void Stylesheet::added() {
  if (!loaded_) return;
  loaded_ = false;
  // Frames load their rules when built; a style given outside a frame is
  // loaded before the next paint.
  Glib::signal_idle().connect_once([this] { flush(); }, Glib::PRIORITY_HIGH_IDLE);
}

void Stylesheet::setClass(Gtk::Widget& widget, const char* dataKey, const std::string* now) {
  auto* object = G_OBJECT(widget.gobj());
  const auto* old = static_cast<const std::string*>(g_object_get_data(object, dataKey));
  if (old == now) return;
  auto context = widget.get_style_context();
  if (old) {
    context->remove_class(*old);
    if (auto sheet = ownSheets_.find(*old); sheet != ownSheets_.end()) takeOwnSheet(widget.gobj(), sheet->second);
  }
  // The class names live as long as the stylesheet, that is for the whole run.
  g_object_set_data(object, dataKey, const_cast<std::string*>(now));
  if (!now) return;
  context->add_class(*now);
  const bool own = dataKey == kClassKey && alone(widget);
  if (auto sheet = ownSheets_.find(*now); sheet != ownSheets_.end()) {
    if (own) {
      giveOwnSheet(widget.gobj(), sheet->second);
    } else {
      screenNeeded_ = true;
      added();
    }
  } else if (unloaded_.count(*now) != 0) {
    if (own) {
      given_.emplace_back(GTK_WIDGET(g_object_ref(widget.gobj())), now);
    } else {
      screenNeeded_ = true;
    }
  }
  // A widget with a style of its own sheet that takes another style.
  if (dataKey != kClassKey) {
    const auto* mine = static_cast<const std::string*>(g_object_get_data(object, kClassKey));
    if (mine && ownSheets_.count(*mine) != 0) {
      screenNeeded_ = true;
      added();
    }
  }
}

bool Stylesheet::alone(Gtk::Widget& widget) {
  auto* object = G_OBJECT(widget.gobj());
  return g_object_get_data(object, kPartClassKey) == nullptr && g_object_get_data(object, kRulesClassKey) == nullptr;
}

void Stylesheet::giveOwnSheet(GtkWidget* widget, const Glib::RefPtr<Gtk::CssProvider>& sheet) {
  // Over the screen's rules, as a rule later in their text would be.
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(sheet->gobj()),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
  sheetHolders_.emplace_back(GTK_WIDGET(g_object_ref(widget)), sheet);
}

void Stylesheet::takeOwnSheet(GtkWidget* widget, const Glib::RefPtr<Gtk::CssProvider>& sheet) {
  auto held = std::find_if(sheetHolders_.begin(), sheetHolders_.end(),
                           [&](const auto& holder) { return holder.first == widget && holder.second == sheet; });
  if (held == sheetHolders_.end()) return;
  gtk_style_context_remove_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(sheet->gobj()));
  g_object_unref(held->first);
  sheetHolders_.erase(held);
}

void Stylesheet::apply(Gtk::Widget& widget, const std::string& declarations) {
  setClass(widget, kClassKey, declarations.empty() ? nullptr : &classFor({}, declarations));
}

void Stylesheet::applyToPart(Gtk::Widget& widget, std::string_view part, const std::string& declarations) {
  setClass(widget, kPartClassKey, declarations.empty() ? nullptr : &classFor(part, declarations));
}

void Stylesheet::applyRules(Gtk::Widget& widget, const std::vector<std::pair<std::string, std::string>>& rules) {
  setClass(widget, kRulesClassKey, rules.empty() ? nullptr : &classFor(rules));
}

void Stylesheet::flush() {
  // A frame built or a tree coming into the window takes the palette and the
  // brightness with its rules.
  takePalette();
  takeBrightness();
  if (loaded_) return;
  loaded_ = true;
  if (!screenLoaded_ || screenNeeded_ || unloaded_.size() > kOwnSheetsAtMost ||
      given_.size() > kOwnSheetWidgetsAtMost) {
    loadScreen();
    return;
  }
  for (const auto& [name, line] : unloaded_) {
    auto sheet = Gtk::CssProvider::create();
    reportParsingErrors(sheet, nullptr);
    load(sheet, line);
    ownSheets_.emplace(name, sheet);
  }
  unloaded_.clear();
  for (auto& [widget, name] : given_) {
    // Unless it has taken another style since.
    if (g_object_get_data(G_OBJECT(widget), kClassKey) == name) giveOwnSheet(widget, ownSheets_.at(*name));
    g_object_unref(widget);
  }
  given_.clear();
}

void Stylesheet::loadScreen() {
  load(rules_, text_);
  screenLoaded_ = true;
  screenNeeded_ = false;
  unloaded_.clear();
  for (auto& [widget, name] : given_) g_object_unref(widget);
  given_.clear();
  for (auto& [widget, sheet] : sheetHolders_) {
    gtk_style_context_remove_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(sheet->gobj()));
    g_object_unref(widget);
  }
  sheetHolders_.clear();
  ownSheets_.clear();
}

void setWidgetCss(Gtk::Widget& widget, const std::string& css) { Stylesheet::instance().apply(widget, css); }

void setWidgetPartCss(Gtk::Widget& widget, std::string_view part, const std::string& css) {
  Stylesheet::instance().applyToPart(widget, part, css);
}

std::string cssNumber(double v) {
  char buf[64];
  // The shortest text that reads back as the same number.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, end) : "0";
}

std::string cssColor(const ColorRef& ref) {
  if (!ref.name().empty()) return "@" + ref.name();
  const Color& c = ref.color();
  auto channel = [](double v) { return std::to_string(static_cast<int>(std::clamp(v, 0.0, 1.0) * 255 + 0.5)); };
  return "rgba(" + channel(c.r) + "," + channel(c.g) + "," + channel(c.b) + "," + cssNumber(std::clamp(c.a, 0.0, 1.0)) + ")";
}

std::string cssString(std::string_view text) {
  static const char hex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c == 0x7f) {
      // A character escape ends at the blank after its code.
      out += '\\';
      out += hex[c >> 4];
      out += hex[c & 0xf];
      out += ' ';
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string textCss(const TextStyle& s) {
  std::string css;
  if (s.color) css += "color:" + cssColor(*s.color) + ";";
  if (!s.family.empty()) css += "font-family:" + cssString(s.family) + ";";
  if (s.size > 0) css += "font-size:" + cssNumber(s.size) + "px;";
  if (int weight = fontWeight(s)) css += "font-weight:" + std::to_string(weight) + ";";
  if (s.italic) css += "font-style:italic;";
  if (s.underline) css += "text-decoration-line:underline;";
  return css;
}

}  // namespace engine::view::gtk
