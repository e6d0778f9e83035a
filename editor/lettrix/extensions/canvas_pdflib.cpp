// The document export: the root of the PDF token tree with the fonts to load
// (with substitutes where a face is missing), the spot colours of the
// document's colours, the graphics state, the layers, the style sheet and
// the pages.

#include <algorithm>

#include "colours/colors/colors.h"
#include "core/extensions/string_extension.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "editor/lettrix/extensions/colour_book_lookup.h"
#include "editor/lettrix/extensions/lettrix_numbers.h"
#include "editor/lettrix/models/canvas_model.h"
#include "editor/lettrix/models/element_model.h"
#include "editor/pdflib_tokens/pdflib_tokens.h"
#include "engine/log/logger.h"

namespace tavrix::lettrix {

using namespace pdflib;

namespace {

const engine::log::Logger& exportLogger() { return engine::log::Logger::get("CanvasModel"); }

// The font name the document asks for and the file loaded under that name. After substitution the
// two differ, as in "Foo-Bold" with "Foo-Regular.ttf".
struct FontInfo {
  std::string font;
  std::string file;
};

// Both fields count, so one font name with two different files makes two entries.
bool sameName(const FontInfo& a, const FontInfo& b) { return a.font == b.font && a.file == b.file; }

}  // namespace

// Sorts every family, style and extension combination into found and missing files, reduces the
// missing ones to fonts without any file, finds substitutes for those, and drops repeated pairs.
// Each family gives eight candidates, such as "Foo-Bold.otf", compared exactly with
// availableFonts, which must therefore hold bare file names.
std::vector<TokenPtr> CanvasModel::pdflibFonts(const ValueMap& document,
                                               const std::vector<std::string>& availableFonts) const {
  std::vector<FontInfo> found;
  std::vector<std::string> missing;
  for (const auto& family : collectUsedFonts(document)) {
    for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"}) {
      for (const char* extension : {"ttf", "otf"}) {
        const std::string font = family + "-" + style;
        const std::string file = font + "." + extension;
        if (std::find(availableFonts.begin(), availableFonts.end(), file) != availableFonts.end()) {
          found.push_back({font, file});
        } else {
          addDistinct(missing, file);
        }
      }
    }
  }
  // A missing file matters only if its twin is missing too: with "Foo-Bold.otf" found, the absent
  // "Foo-Bold.ttf" needs no substitute.
  std::vector<std::string> missingFonts;
  for (const auto& file : missing) {
    const std::string font = StringExtension::beforeLast(file, ".");
    const std::string extension = StringExtension::afterLast(file, ".");
    const std::string twin = StringExtension::equalsIgnoreCase(extension, "ttf") ? "otf" : "ttf";
    const bool twinFound = std::any_of(found.begin(), found.end(), [&](const FontInfo& f) {
      return f.font == font && StringExtension::equalsIgnoreCase(StringExtension::afterLast(f.file, "."), twin);
    });
    if (!twinFound) addDistinct(missingFonts, font);
  }
  std::vector<std::string> unsubstituted;
  for (const auto& font : missingFonts) {
    // Cutting at the last hyphen keeps hyphens inside the family: "My-Font-Bold" gives "My-Font".
    const std::string family = font.find('-') == std::string::npos ? font : StringExtension::beforeLast(font, "-");
    // The regular face is preferred; failing that, the first found face with the family's prefix
    // is taken. Substitutes join found and serve later searches: if only Foo-Bold exists,
    // Foo-Regular gets its file first, and Foo-Italic then gets the same file through Foo-Regular.
    auto substitute = std::find_if(found.begin(), found.end(), [&](const FontInfo& f) { return f.font == family + "-Regular"; });
    if (substitute == found.end()) {
      substitute = std::find_if(found.begin(), found.end(), [&](const FontInfo& f) { return f.font.rfind(family + "-", 0) == 0; });
    }
    if (substitute != found.end()) {
      // The name is copied before push_back, which may move the vector's storage and invalidate
      // the iterator.
      const std::string file = substitute->file;
      found.push_back({font, file});
      ZQTracerMixin::info(exportLogger(), "Font substitute: " + family + " -> " + file);
    } else {
      ZQTracerMixin::warning(exportLogger(), "Cannot find a substitute font for " + font);
      ZQTracerMixin::warning(exportLogger(), "Font substitute: " + font + " -> Arial.ttf");
      unsubstituted.push_back(font);
    }
  }
  std::vector<FontInfo> all = found;
  for (const auto& font : unsubstituted) all.push_back({font, "Arial.ttf"});
  // Arial is loaded for every document because the style sheet written by toPdflib names it.
  all.push_back({"Arial", "Arial.ttf"});
  std::vector<FontInfo> distinct;
  for (const auto& f : all) {
    if (std::none_of(distinct.begin(), distinct.end(), [&](const FontInfo& d) { return sameName(d, f); })) distinct.push_back(f);
  }
  std::vector<TokenPtr> tokens;
  for (const auto& f : distinct) tokens.push_back(std::make_unique<Loadfont>(f.font, f.file));
  return tokens;
}

std::vector<TokenPtr> CanvasModel::pdflibColors(const ValueMap& document) const {
  // The tokens keep their concrete type until they are sorted, since the sort reads their name;
  // only then do they move into the general token list.
  std::vector<std::unique_ptr<Makespotcolor>> colours;
  colours.push_back(std::make_unique<Makespotcolor>("white", "0.0", "0.0", "0.0", "0.0", 0.0));
  colours.push_back(std::make_unique<Makespotcolor>("black", "0.0", "0.0", "0.0", "1.0", 1.0));
  // The keys of the two fixed colours are entered beforehand, so a document that uses 000000 or
  // FFFFFF gets no second token for it.
  std::vector<std::string> named{"000000", "FFFFFF"};
  for (const auto& text : collectUsedColors(document)) {
    if (text == "transparent") continue;
    // Comparing keys instead of the raw texts makes different spellings of one colour yield one
    // token.
    const std::string key = shortHex(text);
    if (std::find(named.begin(), named.end(), key) != named.end()) continue;
    // A colour that no book holds comes back under its own key, so "336699" is also its name.
    const auto entry = hex2entry(key);
    const CMYK cmyk = RGB2CMYKv2(HEX2RGB(entry.hex));
    // Components are texts of reals: "0.0", "1.0", 0.4235.
    const std::string name = entry.flag ? "PANTONE " + entry.shortName : entry.shortName;
    named.push_back(key);
    colours.push_back(std::make_unique<Makespotcolor>(name, realText(cmyk.cyan().value), realText(cmyk.magenta().value), realText(cmyk.yellow().value),
                                                      realText(cmyk.black().value), 1.0));
  }
  // The fixed colours are sorted along with the rest, and equal names keep the order in which they
  // were added.
  std::stable_sort(colours.begin(), colours.end(),
                   [](const auto& a, const auto& b) { return text::compareUtf16(a->name, b->name) < 0; });
  std::vector<TokenPtr> tokens;
  for (auto& c : colours) tokens.push_back(std::move(c));
  return tokens;
}

std::unique_ptr<Pdflib> CanvasModel::toPdflib(BuildContext& context, const std::vector<std::string>& availableFonts) const {
  // Fonts and colours are both collected from this one map, while the pages come from the element
  // models.
  const auto document = toMap(false);
  Tokens children;
  children.push_back(std::make_unique<Fonts>(pdflibFonts(*document, availableFonts)));
  children.push_back(std::make_unique<Colors>(pdflibColors(*document)));
  Tokens states;
  states.push_back(std::make_unique<Makegraphicsstate>());
  children.push_back(std::make_unique<Graphicsstates>(std::move(states)));
  Tokens layers;
  // pdflibPage opens layers called Pagina, Register and Snij-file, so renaming one of them has to
  // be done in both places.
  layers.push_back(std::make_unique<Makelayer>("Pagina"));
  layers.push_back(std::make_unique<Makelayer>("Register"));
  // The options make this layer visible on screen but leave it out of print at first.
  layers.push_back(std::make_unique<Makelayer>("Snij-file", "initialprintstate=false initialviewstate=true"));
  layers.push_back(std::make_unique<Makelayer>("Info"));
  layers.push_back(std::make_unique<Makelayer>("Cut-marks"));
  children.push_back(std::make_unique<Layers>(std::move(layers)));
  Tokens rules;
  rules.push_back(std::make_unique<Cdata>("p {fontname=Arial fontsize=16 leading=16 encoding=unicode charref=true}"));
  children.push_back(std::make_unique<Stylesheet>(std::move(rules)));
  // Only the children of the first model are exported, not that model itself. Without models a
  // single empty page is written.
  if (!elementModels_.empty()) {
    for (const auto& child : elementModels_.front()->children()) {
      // Element types without a PDF form return null and are skipped.
      if (auto token = child->toPdflib(context)) children.push_back(std::move(token));
    }
  } else {
    children.push_back(std::make_unique<Page>());
  }
  Tokens root;
  root.push_back(std::make_unique<Document>(std::move(children)));
  return std::make_unique<Pdflib>(720 / 25.4, std::move(root));
}

}  // namespace tavrix::lettrix
