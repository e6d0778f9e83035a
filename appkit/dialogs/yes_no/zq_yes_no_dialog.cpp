/*
 * Asks a yes-or-no question in a modal dialog and completes with "yes", "no", or an empty string
 * when the dialog closes without an answer. ask() translates a command's question into dialog
 * options and show() puts them on an overlay; the context overloads just look the overlay up. In
 * the state, the buttons and Escape lead to answer(), which accepts the first answer and closes
 * after a delay. Export writes the supplied text to a file and leaves the question open. Static
 * initialization also hooks the dialog up for the metadata pages.
 */
#include "appkit/dialogs/yes_no/zq_yes_no_dialog.h"

#include <functional>
#include <utility>

#include "appkit/commands/zq_command_runner.h"
#include "core/formatters/date_time_extension.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "core/services/file_io.h"
#include "core/values/date_time.h"
#include "engine/log/logger.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "metadata/zq_metadata_tab_media.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_label.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const engine::log::Logger& yesNoLog() { return engine::log::Logger::get("ZQYesNoDialog"); }

// Copies the text between hits and puts the replacement in place of each hit, in one pass from the
// left; replaced text is not searched again. The searched text must not be empty: find() would
// then hit at the same position for ever.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  std::string out;
  std::size_t at = 0;
  for (std::size_t hit; (hit = text.find(from, at)) != std::string::npos; at = hit + from.size()) {
    out.append(text, at, hit - at).append(to);
  }
  return out.append(text, at, std::string::npos);
}

// The metadata pages ask their questions through this dialog.
const bool kFilled = [] {
  ZQMetadataTabMediaParts::setYesNoDialog([](ev::BuildContext& context, const ZQYesNoDialogParams& p) {
    ZQYesNoDialogOptions params{.title = p.title, .question = p.text, .width = p.width};
    // The icon is copied just when one is given, so the options' own default survives; an absent
    // colour is passed on as absent and resolved in build().
    if (p.icon) params.icon = *p.icon;
    params.iconColor = p.iconColor;
    return ZQYesNoDialog::show(context, std::move(params));
  });
  return true;
}();

class ZQYesNoDialogState final : public ev::State<ZQYesNoDialog> {
 public:
  // May be null; the model is needed just for the customer name in the export's file name.
  void initState() override { userInfoModel_ = context().maybeRead<ZQUserInfoModel>(); }

  ViewPtr build(ev::BuildContext&) override {
    const auto& p = view().params;
    // The text functions are called again in each build, so a rebuild picks up changed texts. With
    // no question function the text is a lone "?".
    const std::string question = ZQYesNoDialog::questionText(p.question ? p.question() : "");
    std::vector<ViewPtr> body{ev::Row(
        {.children = {material::ZQIcon::make(
                          {.icon = p.icon, .color = p.iconColor.value_or(ZQYesNoDialog::kDefaultIconColor), .size = 48}),
                      ev::SizedBox({.width = 20}),
                      material::ZQLabel::make({.text = [question] { return question; }, .softWrap = true, .width = 532})},
         .crossAlign = ev::CrossAlign::Center})};
    // The left inset of 68 is the icon's 48 plus the gap of 20, which lines these texts up under
    // the question. Without a colour the default text style applies.
    auto line = [](std::string text, std::optional<ev::Color> color) {
      ev::TextStyle style{};
      if (color) style.color = *color;
      return ev::Padding(
          {.padding = ev::EdgeInsets{.left = 68, .top = 10},
           .child = material::ZQLabel::make(
               {.style = style, .text = [text = std::move(text)] { return text; }, .softWrap = true, .width = 450})});
    };
    if (p.detail) body.push_back(line(p.detail(), std::nullopt));
    if (p.warning) {
      // Evaluated once and tested, so an empty warning adds no blank padded line to the body.
      std::string warning = p.warning();
      if (!warning.empty()) body.push_back(line(std::move(warning), ZQYesNoDialog::kWarningColor));
    }
    std::vector<ViewPtr> leading, footer;
    // The export button exists just when there is a text to export, and ON_ExportClick
    // dereferences exportText on that condition.
    if (p.exportText) {
      leading.push_back(ZQNamedButtons::make(ZQNamedButtonKind::export_,
                                             {.onPressed = [this] { ON_ExportClick(); }, .disabled = processing_}));
    }
    // Escape answers "no", as the No button does (none once answered).
    std::function<void()> no;
    if (!processing_) no = [this] { ON_NoClick(); };
    footer.push_back(ev::DialogCancel(
        {.onCancel = no,
         .child = ZQNamedButtons::make(ZQNamedButtonKind::no,
                                       {.onPressed = [this] { ON_NoClick(); }, .disabled = processing_, .showLabel = true})}));
    footer.push_back(ZQNamedButtons::make(
        ZQNamedButtonKind::yes, {.onPressed = [this] { ON_YesClick(); }, .disabled = processing_, .showLabel = true}));
    return material::ZQDialog::make(
        {.width = p.width,
         .footer = material::ZQDialogFooter::make({.children = std::move(footer), .leading = std::move(leading)}),
         .body = material::ZQDialogBody::make({.children = {ev::Column({.children = std::move(body)})},
                                               .mainAlign = ev::MainAlign::Center}),
         .header = material::ZQDialogHeader::make({.title = p.title}),
         .busy = processing_});
  }

 private:
  void ON_YesClick() {
    yesNoLog().finest("ON_YesClick");
    answer("yes");
  }
  void ON_NoClick() {
    yesNoLog().finest("ON_NoClick");
    answer("no");
  }

  // The first answer closes the dialog, half a second later.
  void answer(std::string text) {
    // Two clicks, or a click and Escape, can both arrive before the rebuild disables the buttons;
    // the first one wins and the dialog is closed once.
    if (processing_) return;
    setState([this] { processing_ = true; });
    // The answer is moved into the callback, since the parameter is gone by the time the delay
    // ends. Meanwhile the dialog shows as busy.
    engine::async::Future<void>::delayed(ZQYesNoDialog::kCloseDelay)
        .then(guard().bind([this, text = std::move(text)] { ev::closeDialog<std::string>(context(), text); }));
  }

  // Leaves processing_ alone, so the user can still answer, or export again. A failed write is
  // swallowed here and does not disturb the dialog.
  void ON_ExportClick() {
    yesNoLog().finest("ON_ExportClick");
    const auto customer = userInfoModel_ ? userInfoModel_->customerName() : std::nullopt;
    FileIo::instance()
        .writeStringToDownloadFolderWithNotification(*view().params.exportText,
                                                     ZQYesNoDialog::exportFilename(customer, DateTime::now()))
        .catchError([](std::exception_ptr) {});
  }

  // Goes from false to true with the first answer and stays there; the buttons, the Escape handler
  // and the busy display all depend on it.
  bool processing_ = false;
  std::shared_ptr<ZQUserInfoModel> userInfoModel_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQYesNoDialog::createState() const { return std::make_unique<ZQYesNoDialogState>(); }

engine::async::Future<std::string> ZQYesNoDialog::ask(ev::BuildContext& context, const ZQCommandQuestion& q) {
  return ask(ev::Overlay::of(context), q);
}

engine::async::Future<std::string> ZQYesNoDialog::ask(ev::Overlay& overlay, const ZQCommandQuestion& q) {
  // A tone other than go or danger leaves the colour empty, and build() then uses
  // kDefaultIconColor.
  std::optional<ev::Color> color;
  if (q.tone == ZQQuestionTone::go) color = kGoColor;
  if (q.tone == ZQQuestionTone::danger) color = kWarningColor;
  // The texts are captured by copy because the dialog calls these functions long after the
  // reference q may have ended.
  ZQYesNoDialogOptions options{.title = [t = q.title] { return t; },
                               .question = [t = q.text] { return t; },
                               .icon = q.icon,
                               .iconColor = color,
                               .width = q.width};
  // Empty strings leave their option unset. build() adds the detail line whenever the function
  // exists, without looking at its text, so this test is what prevents a blank line for commands.
  if (!q.detail.empty()) options.detail = [t = q.detail] { return t; };
  if (!q.warning.empty()) options.warning = [t = q.warning] { return t; };
  if (!q.exportText.empty()) options.exportText = q.exportText;
  return show(overlay, std::move(options));
}

engine::async::Future<std::string> ZQYesNoDialog::show(ev::BuildContext& context, ZQYesNoDialogOptions params) {
  return show(ev::Overlay::of(context), std::move(params));
}

// The builder owns the options and makes the view from them without consuming them, so it can run
// more than once. The barrier does not dismiss the dialog.
engine::async::Future<std::string> ZQYesNoDialog::show(ev::Overlay& overlay, ZQYesNoDialogOptions params) {
  auto shown = ev::showDialog<std::string>(
      overlay, [params = std::move(params)](ev::BuildContext&) { return make(params); },
      {.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)});
  return shown.then([](const std::optional<std::string>& answer) { return answer.value_or(""); });
}

std::string ZQYesNoDialog::questionText(const std::string& question) {
  return replaceAll(replaceAll(question + "?", "?.?", "?"), "??", "?");
}

// A customer "Acme" gives "Acme_data_", the time and ".txt"; a missing or empty name gives
// "default_data_" instead. The customer name is used as it stands, while the time goes through a
// path-suitable format.
std::string ZQYesNoDialog::exportFilename(const std::optional<std::string>& customer, const DateTime& now) {
  const std::string name = customer && !customer->empty() ? *customer : "default";
  return name + "_data_" + DateTimeExtension::toPathSuitableString(now) + ".txt";
}

}  // namespace tavrix
