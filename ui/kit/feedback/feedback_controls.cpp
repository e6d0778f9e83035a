/*
 * Builds the column of drawing controls and can tell its height without building it. build reads
 * the theme and texts from the scopes above, derives from the mode which buttons take presses, and
 * stacks them in a padded card. heightFor adds up the same pieces by arithmetic, so a change to a
 * button, divider, label style or padding in build has to be repeated there and in turnedLength.
 * The column keeps no state: a press only calls a callback from its params, and the result shows
 * when it is built again with new ones.
 */
#include "ui/kit/feedback/feedback_controls.h"

#include <cairo.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "engine/view/text_metrics.h"
#include "ui/kit/feedback/feedback_localizations.h"
#include "ui/kit/feedback/feedback_theme.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

constexpr double kButton = 48;
// Free space before and after a turned label, measured along the column.
constexpr double kTurnedPadding = 16;
constexpr double kDisabledOpacity = 0.38;

// A square button holding a drawn symbol; dimmed and deaf while disabled.
ev::ViewPtr pressable(ev::KeyPtr key, double width, double height, bool enabled, std::function<void()> onPressed,
                      ev::Painter painter) {
  ev::ViewPtr face = ev::Paint({.painter = std::move(painter), .width = width, .height = height});
  // Disabling works in two places: the opacity layer ignores input and the gesture gets no
  // handler. The key sits on the outermost view, so it identifies the whole button.
  return ev::Cursor({.key = std::move(key),
                     .shape = enabled ? ev::CursorShape::Pointer : ev::CursorShape::Default,
                     .child = ev::Opacity({.opacity = enabled ? 1.0 : kDisabledOpacity,
                                           .ignoreInput = !enabled,
                                           .child = ev::Gesture({.child = face, .onTap = enabled ? onPressed : nullptr})})});
}

void setColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// A symbol of 24 by 24 strokes in the middle of the button.
ev::Painter symbol(Color ink, std::function<void(cairo_t*)> strokes) {
  // The closure owns copies of the colour and the strokes because it runs at paint time, after
  // build has returned. In a 48 by 48 button the shift is 12, so stroke coordinates 0 to 24 land
  // on 12 to 36. Colour and pen are set first, so strokes only has to lay down and paint its path.
  return [ink, strokes = std::move(strokes)](cairo_t* cr, double w, double h) {
    cairo_translate(cr, w / 2 - 12, h / 2 - 12);
    setColor(cr, ink);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokes(cr);
  };
}

// A text button turned a quarter turn clockwise: its label reads from top to
// bottom. Disabled, its label shows in the active mode colour.
ev::ViewPtr turnedTextButton(ev::KeyPtr key, std::string label, bool enabled, Color ink, Color activeColor,
                             std::function<void()> onPressed) {
  const ev::TextStyle style{.color = enabled ? ink : activeColor, .size = 14, .weight = 500};
  const ev::TextMetrics size = ev::measureText(label, style);
  // A label 50 wide takes 50 + 32 = 82 of the column, and one narrower than 20 still takes 52.
  // turnedLength repeats this sum and must agree with it.
  const double length = std::max(20.0, size.width) + 2 * kTurnedPadding;
  ev::ViewPtr face = ev::Paint({.painter = [label, style, size](cairo_t* cr, double w, double) {
                                  // After the quarter turn the text runs downwards and its height
                                  // extends to the left, so the origin lies half the text's height
                                  // right of the middle. With a height of 16 in the width of 48
                                  // the text covers x 32 down to 16, which is centred.
                                  cairo_translate(cr, w / 2 + size.height / 2, kTurnedPadding);
                                  cairo_rotate(cr, std::numbers::pi / 2);
                                  ev::drawText(cr, 0, 0, label, style);
                                },
                                .width = kButton,
                                .height = length});
  return ev::Cursor({.key = std::move(key),
                     .shape = enabled ? ev::CursorShape::Pointer : ev::CursorShape::Default,
                     .child = ev::Gesture({.child = face, .onTap = enabled ? std::move(onPressed) : nullptr})});
}

// Measures with the size and weight turnedTextButton uses; the colour is left out because it has
// no bearing on the width.
double turnedLength(std::string_view label) {
  return std::max(20.0, ev::measureText(label, {.size = 14, .weight = 500}).width) + 2 * kTurnedPadding;
}

ev::ViewPtr divider(Color color) { return ev::SizedBox({.width = 35, .height = 1, .child = ev::DecoratedBox({.color = color})}); }

// The colour as one 32-bit ARGB number, for the key of its button.
long long argb32Of(const Color& c) {
  // Rounds to the nearest step, so 0.5 becomes 128. Opaque red gives 0xFFFF0000, a positive number
  // in the wide type. Channels must lie within 0 to 1, or their bits would run into the
  // neighbouring byte.
  auto byte = [](double v) { return static_cast<long long>(std::lround(v * 255)); };
  return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

}  // namespace

// With five colours the buttons take 48 * 8 = 384. The closing 16 is the card's padding of 8 above
// and below. Pass the same texts that build will show, as the labels' lengths differ by language.
double ControlsColumn::heightFor(const FeedbackLocalizations& texts, std::size_t colors) {
  // Close, undo, clear and the colours are buttons; the two turned labels as
  // long as their texts; two dividers.
  return kButton * static_cast<double>(3 + colors) + turnedLength(texts.navigate) + turnedLength(texts.draw) + 2 + 16;
}

ev::ViewPtr ControlsColumn::build(ev::BuildContext& context) const {
  const auto& p = params;
  const FeedbackThemeData& theme = FeedbackTheme::of(context);
  const FeedbackLocalizations& texts = FeedbackLocalizations::of(context);
  const Color ink = theme.colorScheme.onSurface;
  // Judged by the ink's red channel alone: light ink gets a white line, dark ink a black one.
  const Color line = Color::rgb(ink.r > 0.5 ? 0xFFFFFF : 0x000000, 0.12);
  const bool drawing = p.mode == FeedbackMode::draw;
  // Copies the callback and its arguments into the handler, which may run long after build has
  // returned. An unset callback makes the press do nothing instead of throwing
  // std::bad_function_call.
  auto call = [](const auto& fn, auto... args) {
    return [fn, args...] {
      if (fn) fn(args...);
    };
  };
  std::vector<ev::ViewPtr> children{
      pressable(ev::key("close_controls_column"), kButton, kButton, true, call(p.onClose),
                symbol(ink, [](cairo_t* cr) {
                  cairo_move_to(cr, 6, 6), cairo_line_to(cr, 18, 18), cairo_move_to(cr, 18, 6), cairo_line_to(cr, 6, 18);
                  cairo_stroke(cr);
                })),
      divider(line),
      turnedTextButton(ev::key("navigate_button"), std::string(texts.navigate), drawing, ink, theme.activeModeColor,
                       call(p.onModeChanged, FeedbackMode::navigate)),
      divider(line),
      turnedTextButton(ev::key("draw_button"), std::string(texts.draw), !drawing, ink, theme.activeModeColor,
                       call(p.onModeChanged, FeedbackMode::draw)),
      pressable(ev::key("undo_button"), kButton, kButton, drawing, call(p.onUndo), symbol(ink, [](cairo_t* cr) {
                  cairo_move_to(cr, 9, 14), cairo_line_to(cr, 4, 9), cairo_line_to(cr, 9, 4);
                  cairo_move_to(cr, 4, 9), cairo_line_to(cr, 15, 9);
                  // The arc starts at (15, 9), where the line before it ends, and bends round the
                  // right side to (15, 20), so shaft and bend form one path.
                  cairo_arc(cr, 15, 14.5, 5.5, -std::numbers::pi / 2, std::numbers::pi / 2);
                  cairo_line_to(cr, 11, 20);
                  cairo_stroke(cr);
                })),
      pressable(ev::key("clear_button"), kButton, kButton, drawing, call(p.onClear), symbol(ink, [](cairo_t* cr) {
                  cairo_move_to(cr, 3, 6), cairo_line_to(cr, 21, 6);
                  cairo_move_to(cr, 19, 6), cairo_line_to(cr, 18, 21), cairo_line_to(cr, 6, 21), cairo_line_to(cr, 5, 6);
                  cairo_move_to(cr, 9, 6), cairo_line_to(cr, 9, 3), cairo_line_to(cr, 15, 3), cairo_line_to(cr, 15, 6);
                  cairo_stroke(cr);
                })),
  };
  for (const Color& color : p.colors) {
    const bool active = color == p.activeColor;
    // The key comes from the colour and not from its position, so a button keeps its key when the
    // palette is reordered. Colours within one palette should differ, since equal ones get equal
    // keys.
    children.push_back(pressable(ev::key(argb32Of(color)), kButton, kButton, drawing,
                                 call(p.onColorChanged, color), symbol(color, [active](cairo_t* cr) {
                                   // The current colour shows as a filled disc, the others as
                                   // rings, each drawn in its own colour instead of the ink.
                                   cairo_arc(cr, 12, 12, 9, 0, 2 * std::numbers::pi);
                                   if (active) {
                                     cairo_fill(cr);
                                   } else {
                                     cairo_stroke(cr);
                                   }
                                 })));
  }
  // An elevated card with corners of 24.
  return ev::DecoratedBox({.color = theme.feedbackSheetColor,
                           .radius = 24,
                           .shadow = ev::BoxShadow{.color = Color::rgb(0x000000, 0.3), .blur = 6, .dy = 2},
                           .padding = ev::EdgeInsets::symmetric(0, 8),
                           .child = ev::SizedBox({.width = kWidth,
                                                  .child = ev::Column({.children = std::move(children),
                                                                       .crossAlign = ev::CrossAlign::Center})})});
}

}  // namespace tavrix
