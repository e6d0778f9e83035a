#pragma once

// The system's question dialog: a title, an icon beside the question and,
// when given, a detail and a red warning under it; it answers "yes" or "no"
// (Escape answers "no"), half a second after the click, during which it
// takes no more input. With
// an export text it also offers to save that text into the downloads folder.
//
//   ZQYesNoDialog::show(context, {.title = [] { return std::string("Delete"); },
//                                 .question = [] { return std::string("Delete 'flyer.pdf'"); },
//                                 .icon = material::ZQIcons::delete_})
//       .then([](const std::string& answer) { if (answer == "yes") ...; });

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"

namespace engine::view {
class Overlay;
}

namespace tavrix {

class DateTime;
struct ZQCommandQuestion;

struct ZQYesNoDialogOptions {
  engine::view::KeyPtr key{};
  std::function<std::string()> title{};
  std::function<std::string()> question{};
  std::function<std::string()> detail{};
  std::function<std::string()> warning{};
  material::ZQIcons icon = material::ZQIcons::help;
  std::optional<engine::view::Color> iconColor{};
  std::optional<std::string> exportText{};
  double width = 640;
};

class ZQYesNoDialog final
    : public engine::view::ParamsView<ZQYesNoDialog, ZQYesNoDialogOptions, engine::view::StatefulView> {
 public:
  static constexpr std::chrono::milliseconds kCloseDelay{500};
  static constexpr engine::view::Color kDefaultIconColor = engine::view::Color::rgb(0x2196F3);
  static constexpr engine::view::Color kWarningColor = engine::view::Color::rgb(0xDC3545);

  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // Opens the dialog modally over a half-transparent barrier that a click
  // does not close; "yes" or "no", or the empty text when the dialog went
  // without an answer (its window closed).
  static engine::async::Future<std::string> show(engine::view::BuildContext& context, ZQYesNoDialogOptions params);
  static engine::async::Future<std::string> show(engine::view::Overlay& overlay, ZQYesNoDialogOptions params);
  // A command's question (the hook an application gives its frame's
  // runner): its detail and warning lines, and its tone as the icon's colour
  // (a step forward green, a dangerous one red).
  static engine::async::Future<std::string> ask(engine::view::BuildContext& context, const ZQCommandQuestion& question);
  static engine::async::Future<std::string> ask(engine::view::Overlay& overlay, const ZQCommandQuestion& question);
  static constexpr engine::view::Color kGoColor = engine::view::Color::rgb(0x198754);

  // The question as shown: one question mark at its end.
  static std::string questionText(const std::string& question);
  // "<customer>_data_<local time, path-safe>.txt"; "default" without a customer.
  static std::string exportFilename(const std::optional<std::string>& customer, const DateTime& now);
};

}  // namespace tavrix
