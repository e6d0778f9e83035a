// Laying out 1,000 rich texts of two styles in display mode (the Pango
// layout with its line metrics and the three text forms written) against
// Pango laying out the same plain strings at the same width (goal: at most
// 1.5x).

#include <benchmark/benchmark.h>

#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/text.h"
#include "editor/rich_text_editor/controllers/zq_rich_text_controller.h"

namespace {

std::string plain(int i) { return "Offer " + std::to_string(i) + ": two fresh loaves and a jar of honey for the price of one"; }

// The same words as plain(i), with the middle part in bold, which gives the text its second style.
std::string markup(int i) {
  return "<span><ff value=\"Roboto\"><fs value=\"5.0\"><h value=\"1.2\">Offer " + std::to_string(i) +
         ": <b>two fresh loaves</b> and a jar of honey for the price of one</h></fs></ff></span>";
}

void BM_LayOutRichTexts(benchmark::State& state) {
  std::vector<std::unique_ptr<tavrix::ZQRichTextController>> fields;
  for (int i = 0; i < 1000; ++i) {
    // The controllers are created once, outside the timing; the loop only calls layout on them
    // again.
    fields.push_back(std::make_unique<tavrix::ZQRichTextController>(
        tavrix::ZQRichTextControllerParams{.editing = false, .text = markup(i), .useSpotcolors = true}));
    fields.back()->layoutWidth = 60;
  }
  for (auto _ : state) {
    for (auto& field : fields) field->layout();
    benchmark::DoNotOptimize(fields.back()->pdflibText());
  }
}
BENCHMARK(BM_LayOutRichTexts)->Unit(benchmark::kMillisecond);

void BM_ReferencePangoPlainStrings(benchmark::State& state) {
  PangoFontMap* map = pango_cairo_font_map_new();
  PangoContext* context = pango_font_map_create_context(map);
  PangoFontDescription* font = pango_font_description_from_string("Roboto");
  // Pango counts sizes in units of 1/PANGO_SCALE, so 5 is scaled here to match the fs value of the
  // markup.
  pango_font_description_set_absolute_size(font, 5 * PANGO_SCALE);
  std::vector<std::string> texts;
  for (int i = 0; i < 1000; ++i) texts.push_back(plain(i));
  for (auto _ : state) {
    int lines = 0;
    for (const auto& text : texts) {
      PangoLayout* layout = pango_layout_new(context);
      pango_layout_set_font_description(layout, font);
      pango_layout_set_width(layout, 57 * PANGO_SCALE);
      // Lines break between words, and inside a word only where it does not fit on a line by
      // itself.
      pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
      pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
      // Pango lays out lazily: asking for the line count forces the line breaking. Without this
      // call the loop would time little more than setting properties.
      lines += pango_layout_get_line_count(layout);
      // Each layout is released within its iteration, so creating and freeing it are part of the
      // measured time.
      g_object_unref(layout);
    }
    benchmark::DoNotOptimize(lines);
  }
  // A font description is no GObject and has its own free function, unlike the context and the
  // map.
  pango_font_description_free(font);
  g_object_unref(context);
  g_object_unref(map);
}
BENCHMARK(BM_ReferencePangoPlainStrings)->Unit(benchmark::kMillisecond);

}  // namespace

