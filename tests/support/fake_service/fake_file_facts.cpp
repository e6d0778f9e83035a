/*
 * Reads stored file bytes with the platform's libraries: Poppler and Cairo draw PDF pages as PNG
 * bytes, and FreeType reads a font's names and weight. Both functions work in memory, free the
 * library objects they open, and report unreadable input with an empty result.
 */
#include "tests/support/fake_service/fake_file_facts.h"

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <glib.h>
#include <poppler.h>

namespace tavrix::fake {

std::vector<std::string> drawPdfPages(const std::string& pdf, int width) {
  std::vector<std::string> pages;
  GBytes* bytes = g_bytes_new(pdf.data(), pdf.size());
  PopplerDocument* document = poppler_document_new_from_bytes(bytes, nullptr, nullptr);
  g_bytes_unref(bytes);
  if (!document) return pages;
  for (int i = 0; i < poppler_document_get_n_pages(document); ++i) {
    PopplerPage* page = poppler_document_get_page(document, i);
    double w = 0, h = 0;
    poppler_page_get_size(page, &w, &h);
    // Scales the page to the asked width and keeps its proportions: a page of 500 by 700 at width
    // 1000 gets scale 2 and a height of 1400. A page without width is drawn unscaled.
    const double scale = w > 0 ? width / w : 1;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, static_cast<int>(h * scale + 0.5));
    cairo_t* cr = cairo_create(surface);
    // The paper is painted first, since a new surface starts out black and the page draws just its
    // own content.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    poppler_page_render(page, cr);
    cairo_destroy(cr);
    std::string png;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
          // Cairo hands over the PNG in pieces, so each is appended to the string behind the
          // closure.
          static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
          return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(surface);
    g_object_unref(page);
    pages.push_back(std::move(png));
  }
  g_object_unref(document);
  return pages;
}

std::optional<Json> fontFacts(const std::string& font) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return std::nullopt;
  FT_Face face = nullptr;
  std::optional<Json> facts;
  // FreeType reads the bytes in place, without a copy, so the font string must outlive the face,
  // as it does here.
  if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(font.data()), static_cast<FT_Long>(font.size()), 0,
                         &face) == 0) {
    const std::string family = face->family_name ? face->family_name : "";
    const std::string style = face->style_name ? face->style_name : "";
    const char* postscript = FT_Get_Postscript_Name(face);
    // The bold flag gives a first guess of 700 or 400. A weight above 0 in the font's OS/2 table
    // replaces it, so a font marked 600 reports "600" and parses as "normal".
    int weight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->usWeightClass > 0) {
      weight = os2->usWeightClass;
    }
    gchar* digest = g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(font.data()), font.size());
    facts = Json{{"__className__", "TavrixFontInfoResult"},
                 {"name", family + (style.empty() ? "" : " " + style)},
                 {"postscriptName", postscript ? postscript : ""},
                 {"family", family},
                 {"familyParsed", family},
                 {"style", style},
                 {"styleParsed", (face->style_flags & FT_STYLE_FLAG_ITALIC) ? "italic" : "normal"},
                 {"weight", std::to_string(weight)},
                 {"weightParsed", weight >= 700 ? "bold" : "normal"},
                 {"symbol", false},
                 {"sha256hash", digest},
                 {"length", static_cast<std::int64_t>(font.size())}};
    // Freed after the JSON has copied the digest's text.
    g_free(digest);
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return facts;
}

}  // namespace tavrix::fake
