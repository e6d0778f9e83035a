#include "engine/view/glyph_warm_up.h"

#include <malloc.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/view/pango_text.h"

namespace engine::view {

namespace {

// What the thread lays out its texts with: the loop's text context as it is
// when the first text comes (the application's fonts are registered by then).
struct Settings {
  cairo_font_options_t* options = nullptr;
  double resolution = 96;
  PangoLanguage* language = nullptr;
  PangoFontDescription* base = nullptr;
};

struct Text {
  PangoFontDescription* font = nullptr;
  std::string text;
};

// The size of the surface that the thread draws on, each glyph at the same
// place; cairo makes the picture of a glyph that falls on it at all.
constexpr int kPage = 64;

class WarmUp {
 public:
  ~WarmUp() { stop(); }

  void begin() {
    std::lock_guard lock(mutex_);
    if (!used_) open_ = true;
  }

  bool open() {
    std::lock_guard lock(mutex_);
    return open_;
  }

  void add(std::string_view text, const TextStyle& style) {
    {
      std::lock_guard lock(mutex_);
      if (!open_ || text.empty()) return;
    }
    PangoContext* context = textContext();
    if (!thread_.joinable() && !start(context)) return;
    PangoFontDescription* font = styledFont(context, style);
    {
      std::lock_guard lock(mutex_);
      if (open_) {
        waiting_.push_back({font, std::string(text)});
        font = nullptr;
      }
    }
    if (font != nullptr) pango_font_description_free(font);
    wake_.notify_one();
  }

  void end() {
    {
      std::lock_guard lock(mutex_);
      open_ = false;
      used_ = true;
      quit_ = true;
    }
    wake_.notify_one();
  }

  void pause() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    quit_ = false;
  }

  void stop() {
    end();
    if (thread_.joinable()) thread_.join();
  }

 private:
  // Whether the thread runs; without one the warm-up ends: the loop makes
  // every glyph itself.
  bool start(PangoContext* context) {
    Settings settings;
    if (const cairo_font_options_t* options = pango_cairo_context_get_font_options(context)) {
      settings.options = cairo_font_options_copy(options);
    }
    settings.resolution = pango_cairo_context_get_resolution(context);
    settings.language = pango_context_get_language(context);
    settings.base = pango_font_description_copy(pango_context_get_font_description(context));
    try {
      thread_ = std::thread([this, settings] { run(settings); });
      return true;
    } catch (const std::system_error&) {
      if (settings.options != nullptr) cairo_font_options_destroy(settings.options);
      pango_font_description_free(settings.base);
      end();
      return false;
    }
  }

  // The next text, or none once the warm-up has ended.
  bool next(Text& text) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return quit_ || !waiting_.empty(); });
    if (quit_) {
      for (Text& dropped : waiting_) pango_font_description_free(dropped.font);
      waiting_.clear();
      return false;
    }
    text = std::move(waiting_.front());
    waiting_.pop_front();
    return true;
  }

  void run(Settings settings) {
    // A font map of the thread's own: Pango's maps are not shared between
    // threads, cairo's fonts and fontconfig's configuration are.
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(map);
    pango_cairo_context_set_resolution(context, settings.resolution);
    if (settings.options != nullptr) pango_cairo_context_set_font_options(context, settings.options);
    pango_context_set_language(context, settings.language);
    pango_context_set_font_description(context, settings.base);
    // Widgets measure text by their fonts' metrics, which lay out a sample
    // text; the context's own font is the one of widgets without a style.
    std::vector<PangoFontDescription*> measured;
    auto measure = [&](const PangoFontDescription* font) {
      if (std::any_of(measured.begin(), measured.end(),
                      [font](const PangoFontDescription* known) { return pango_font_description_equal(known, font); }))
        return;
      measured.push_back(pango_font_description_copy(font));
      pango_font_metrics_unref(pango_context_get_metrics(context, font, settings.language));
    };
    measure(settings.base);
    page_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPage, kPage);
    pen_ = cairo_create(page_);

    for (Text text; next(text);) {
      measure(text.font);
      PangoLayout* layout = pango_layout_new(context);
      pango_layout_set_font_description(layout, text.font);
      pango_layout_set_text(layout, text.text.data(), static_cast<int>(text.text.size()));
      // Laying the text out gives its glyphs' metrics.
      PangoLayoutIter* runs = pango_layout_get_iter(layout);
      do {
        const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(runs);
        if (run == nullptr) continue;
        // A line height lays a text out by the metrics of its runs' fonts.
        pango_font_metrics_unref(pango_font_get_metrics(run->item->analysis.font, run->item->analysis.language));
        draw(run);
      } while (pango_layout_iter_next_run(runs));
      pango_layout_iter_free(runs);
      g_object_unref(layout);
      pango_font_description_free(text.font);
    }

    cairo_destroy(pen_);
    cairo_surface_destroy(page_);
    for (PangoFontDescription* font : measured) pango_font_description_free(font);
    g_object_unref(context);
    g_object_unref(map);
    if (settings.options != nullptr) cairo_font_options_destroy(settings.options);
    pango_font_description_free(settings.base);
    // What the thread held is free again but its pages stay with the heap it
    // used, which no thread uses after it: they go back to the system (the
    // glyphs it made stay in cairo's caches, which the loop draws from).
    ::malloc_trim(0);
  }

  // Draws the run's glyphs one at a time: cairo holds a font's glyph cache
  // while it draws a string, and the loop waits for no more than one glyph
  // of the thread where both use one font.
  void draw(const PangoLayoutRun* run) {
    cairo_scaled_font_t* font = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font));
    if (font == nullptr || cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) return;
    cairo_set_scaled_font(pen_, font);
    for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
      const PangoGlyph glyph = run->glyphs->glyphs[i].glyph;
      if (glyph == PANGO_GLYPH_EMPTY || (glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0) continue;
      const cairo_glyph_t one{.index = glyph, .x = kPage / 4.0, .y = kPage * 3 / 4.0};
      cairo_show_glyphs(pen_, &one, 1);
    }
  }

  // What the thread draws its glyphs on.
  cairo_surface_t* page_ = nullptr;
  cairo_t* pen_ = nullptr;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Text> waiting_;
  bool open_ = false;
  // Ended once: a warm-up is for the start only.
  bool used_ = false;
  // The thread is to end (the warm-up has ended, or is paused).
  bool quit_ = false;
  std::thread thread_;
};

WarmUp& warmUp() {
  static WarmUp warmUp;
  return warmUp;
}

}  // namespace

void beginGlyphWarmUp() { warmUp().begin(); }

bool warmingGlyphs() { return warmUp().open(); }

void warmGlyphs(std::string_view text, const TextStyle& style) { warmUp().add(text, style); }

void endGlyphWarmUp() { warmUp().end(); }

void pauseGlyphWarmUp() { warmUp().pause(); }

}  // namespace engine::view
