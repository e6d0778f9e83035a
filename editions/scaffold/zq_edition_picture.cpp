/*
 * Shows an edition's image from the best source there is. Building a picture tries the asset file
 * first, then the art drawn for that asset name, and ends with a plain panel and a text, so there
 * is a view to return in each case. The drawn art is looked up in a fixed table, whose kind
 * selects one of the cairo painters; these work in fractions of the width and height and so fit
 * whatever size is asked for. The mark is laid over the painting as a text view.
 */
#include "editions/scaffold/zq_edition_picture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "core/models/config/asset_bundle.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

using Kind = ZQEditionArt::Kind;

// Splits a 0xRRGGBB number into cairo's channels from 0 to 1: 0xFFB300 becomes 1.0, about 0.70 and
// 0.
void source(cairo_t* cr, unsigned rgb, double alpha = 1) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

// Adds the outline to the path and leaves filling or clipping to the caller. The arcs run
// clockwise from the upper right corner and cairo joins them with straight lines; the new sub-path
// keeps a line from an earlier point out of the shape. The radius may be half the shorter side at
// most, or the arcs would overlap; both callers see to that.
void roundedRectangle(cairo_t* cr, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, w - r, r, r, -std::numbers::pi / 2, 0);
  cairo_arc(cr, w - r, h - r, r, 0, std::numbers::pi / 2);
  cairo_arc(cr, r, h - r, r, std::numbers::pi / 2, std::numbers::pi);
  cairo_arc(cr, r, r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
  cairo_close_path(cr);
}

// Rolling hills under a sky that lightens towards them, with a sun: the
// desktop pictures.
void paintLandscape(cairo_t* cr, double w, double h, const ZQEditionArt& art) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(sky, 0, ((art.ground >> 16) & 0xFF) / 255.0, ((art.ground >> 8) & 0xFF) / 255.0,
                                   (art.ground & 0xFF) / 255.0);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.93, 0.95, 0.97);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  // Drops this function's own reference. The context holds another one while the pattern is its
  // source, so nothing is freed too early.
  cairo_pattern_destroy(sky);
  source(cr, 0xFFF3C4);
  cairo_arc(cr, w * 0.78, h * 0.28, h * 0.11, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  // From back to front: each layer starts lower (0.55, 0.67, 0.79 of the height) and is more
  // opaque (0.45, 0.70, 0.95), which gives the depth. The order matters, as nearer hills must
  // cover farther ones.
  for (int layer = 0; layer < 3; ++layer) {
    const double top = h * (0.55 + 0.12 * layer);
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, top);
    for (int i = 1; i <= 32; ++i) {
      const double x = w * i / 32.0;
      // The layer number adds half a wave and shifts the phase, so that the ridges don't run
      // parallel. They swing by 6% of the height around their top.
      cairo_line_to(cr, x, top - h * 0.06 * std::sin(x / w * (3 + layer) * std::numbers::pi + layer));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    source(cr, art.accent, 0.45 + 0.25 * layer);
    cairo_fill(cr);
  }
}

// Diagonal bands over the edition's colour: the login illustrations.
void paintIllustration(cairo_t* cr, double w, double h, const ZQEditionArt& art) {
  source(cr, art.ground);
  cairo_paint(cr);
  for (int i = 0; i < 6; ++i) {
    // The bands start left of the picture because each leans right by 0.6 of the height. At 960 by
    // 1080 the first has its foot at -480 and its top at 168, so it still crosses the upper left
    // corner.
    const double x = w * (i / 3.0 - 0.5);
    cairo_move_to(cr, x, h);
    cairo_line_to(cr, x + h * 0.6, 0);
    cairo_line_to(cr, x + h * 0.6 + w * 0.12, 0);
    cairo_line_to(cr, x + w * 0.12, h);
    cairo_close_path(cr);
    source(cr, art.accent, 0.18 + 0.06 * (i % 3));
    cairo_fill(cr);
  }
}

// A mark on a square in the edition's colour with a band of its accent
// below: the logos; the badges have rounded corners.
void paintMark(cairo_t* cr, double w, double h, const ZQEditionArt& art) {
  // A badge is one rounded shape without an accent band; the area outside its corners is left
  // unpainted.
  if (art.kind == Kind::badge) {
    roundedRectangle(cr, w, h, std::min(w, h) * 0.18);
    source(cr, art.ground);
    cairo_fill(cr);
    return;
  }
  source(cr, art.ground);
  cairo_paint(cr);
  source(cr, art.accent);
  cairo_rectangle(cr, 0, h * 0.82, w, h * 0.18);
  cairo_fill(cr);
}

ev::ViewPtr drawn(const ZQEditionArt& art, const ZQEditionPictureParams& p) {
  auto painting = ev::Paint({.painter =
                                 [art, radius = p.radius](cairo_t* cr, double w, double h) {
                                   if (radius > 0) {
                                     // Clipping first confines whatever the painters fill, even a
                                     // cairo_paint over the whole surface. A radius of 24 on a
                                     // picture 40 high is cut to 20.
                                     roundedRectangle(cr, w, h, std::min(radius, std::min(w, h) / 2));
                                     cairo_clip(cr);
                                   }
                                   if (art.kind == Kind::landscape) {
                                     paintLandscape(cr, w, h, art);
                                   } else if (art.kind == Kind::illustration) {
                                     paintIllustration(cr, w, h, art);
                                   } else {
                                     paintMark(cr, w, h, art);
                                   }
                                 },
                             .width = p.width,
                             .height = p.height});
  std::vector<ev::ViewPtr> layers{painting};
  if (!art.text.empty()) {
    // The mark fills about half the height of a logo or badge.
    const double size = art.kind == Kind::landscape ? p.textSize : std::max(9.0, p.height * 0.3);
    layers.push_back(ev::Center(ev::Text(art.text, {.color = ev::Color::rgb(0xFFFFFF), .size = size, .weight = 800})));
  }
  return ev::SizedBox({.width = p.width, .height = p.height, .child = ev::Stack({.children = std::move(layers)})});
}

}  // namespace

std::optional<ZQEditionArt> ZQEditionArt::of(const std::string& asset) {
  struct Entry {
    const char* asset;
    ZQEditionArt art;
  };
  // Filled by position: kind, text, ground, accent. The last two have the same type, so swapping
  // those fields in the struct would exchange the colours without a compile error.
  static const Entry entries[] = {
      {"assets/images/qo/logo.png", {Kind::logo, "QO", 0xC62828, 0xFFB300}},
      {"assets/images/qo/login_illustration.png", {Kind::illustration, "", 0xB71C1C, 0xFFFFFF}},
      {"assets/images/talvo_media_manager/logo.png", {Kind::logo, "TMM", 0x0D47A1, 0x4FC3F7}},
      {"assets/images/talvo_media_manager/login_illustration.jpg", {Kind::illustration, "", 0x0D47A1, 0xFFFFFF}},
      {"assets/images/brantel/logo.png", {Kind::logo, "B", 0x1B5E20, 0xC0CA33}},
      {"assets/images/brantel/login_illustration.png", {Kind::illustration, "", 0x1B5E20, 0xFFFFFF}},
      {"assets/images/fenwo/desktop-background.jpg", {Kind::landscape, "Fenwo", 0x00838F, 0x00695C}},
      {"assets/images/talvo_merisk/desktop-background.jpg", {Kind::landscape, "Talvo Merisk", 0x1565C0, 0x283593}},
      {"assets/icons/talvomerisk.png", {Kind::badge, "TM", 0x0D47A1, 0x0D47A1}},
      {"assets/icons/linkedin.png", {Kind::badge, "in", 0x1565C0, 0x1565C0}},
  };
  // The whole path has to match, including case and extension.
  for (const auto& e : entries) {
    if (asset == e.asset) return e.art;
  }
  return std::nullopt;
}

bool ZQEditionPicture::exists(const std::string& asset) {
  if (asset.empty()) return false;
  std::error_code error;
  // With the error code a missing or unreadable path yields false instead of an exception, and the
  // caller goes on to the drawn art.
  return std::filesystem::is_regular_file(AssetBundle::applicationFile(asset), error);
}

ev::ViewPtr ZQEditionPicture::build(ev::BuildContext& context) const {
  const auto& p = params;
  if (exists(p.asset)) {
    // The image takes whole pixels, so a width of 480.5 becomes 481.
    return ev::Image({.path = AssetBundle::applicationFile(p.asset),
                      .width = static_cast<int>(std::lround(p.width)),
                      .height = static_cast<int>(std::lround(p.height))});
  }
  if (auto art = ZQEditionArt::of(p.asset)) return drawn(*art, p);
  const auto& style = ZQMaterialTheme::of(context);
  return ev::SizedBox(
      {.width = p.width,
       .height = p.height,
       .child = ev::DecoratedBox(
           {.color = style.colors.primary,
            .child = ev::Center(ev::Text(p.text, {.color = style.colors.onPrimary, .size = p.textSize, .weight = 700}))})});
}

}  // namespace tavrix
