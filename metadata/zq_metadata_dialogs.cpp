#include "metadata/zq_metadata_dialogs.h"

#include <sstream>

#include "core/extensions/string_extension.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "engine/view/text_editing_controller.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_filled_button.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_outlined_button.h"

namespace tavrix {

namespace ev = engine::view;
using engine::async::Future;
using ev::ViewPtr;

namespace {

// Not dismissible, so that the answer comes from one of the dialog's buttons.
constexpr ev::DialogOptions kModal{.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)};

// The comma is added only once there is text: {3, 14} gives "3, 14", and an empty list gives the
// empty text.
std::string idsText(const std::vector<std::int64_t>& ids) {
  std::string text;
  for (std::int64_t id : ids) text += (text.empty() ? "" : ", ") + std::to_string(id);
  return text;
}

// Parts that are no number, or not above zero, are dropped without notice: "5,0,-2" gives {5}.
// Order and duplicates are kept, so "7,7" gives {7, 7}; an empty text gives an empty list.
std::vector<std::int64_t> idsOf(const std::string& text) {
  std::vector<std::int64_t> ids;
  std::stringstream parts(text);
  for (std::string part; std::getline(parts, part, ',');) {
    if (auto id = parseIntStrict(part); id && *id > 0) ids.push_back(*id);
  }
  return ids;
}

// A picker not built yet: the record id(s) typed in; Cancel answers what
// it was opened with.
Future<std::string> standInPicker(ev::BuildContext& context, std::string title, std::string opened) {
  const TavrixText& texts = TavrixText::of(context);
  // Shared, because the text input and the Apply button both use the controller after this
  // function has returned. It starts with the opened text, so Apply without typing answers the
  // same as Cancel.
  auto typed = std::make_shared<ev::TextEditingController>(opened);
  auto closing = ev::showDialog<std::string>(
      context,
      [&texts, title, opened, typed](ev::BuildContext& dialog) -> ViewPtr {
        auto body = material::ZQDialogBody::make(
            {.children = {ev::Text(std::string(texts.enterTheRecordSId())),
                          ev::TextInput({.controller = typed, .autofocus = true})}});
        // Apply hands over the text exactly as typed; checking it is left to oneId and idsOf.
        auto footer = material::ZQDialogFooter::make(
            {.children = {material::ZQOutlinedButton::make(
                              {.onPressed = [&dialog, opened] { ev::closeDialog<std::string>(dialog, opened); },
                               .label = [text = std::string(texts.cancel())] { return text; }}),
                          material::ZQFilledButton::make(
                              {.onPressed = [&dialog, typed] { ev::closeDialog<std::string>(dialog, typed->text()); },
                               .label = [text = std::string(texts.apply())] { return text; }})}});
        return material::ZQDialog::make({.width = 480,
                                         .footer = footer,
                                         .body = body,
                                         .header = material::ZQDialogHeader::make({.title = [title] { return title; }})});
      },
      kModal);
  // A dialog that closes without any answer counts as Cancel.
  return closing.then([opened](const std::optional<std::string>& answer) { return answer.value_or(opened); });
}

// Text that does not parse falls back to the opened id. A number that does parse is taken without
// a range check, unlike in idsOf: "0" answers 0.
Future<std::int64_t> oneId(Future<std::string> answer, std::int64_t opened) {
  return answer.then([opened](const std::string& text) { return parseIntStrict(text).value_or(opened); });
}

Future<std::string> standInYesNo(ev::BuildContext& context, const ZQYesNoDialogParams& p) {
  const TavrixText& texts = TavrixText::of(context);
  // The builder keeps its own copy of the params, since it can run after the caller's object is
  // gone.
  auto closing = ev::showDialog<std::string>(
      context,
      [&texts, p](ev::BuildContext& dialog) -> ViewPtr {
        // Makes the handler for one button. Keeping the bare pointer is enough because both
        // callers pass string literals, which live as long as the program.
        auto answer = [&dialog](const char* text) { return [&dialog, text] { ev::closeDialog<std::string>(dialog, text); }; };
        // Without an icon an empty view takes its place, so the row below has the same two
        // children either way.
        ViewPtr icon = p.icon ? material::ZQIcon::make({.icon = *p.icon,
                                                        .color = p.iconColor ? std::optional<ev::ColorRef>(*p.iconColor)
                                                                             : std::nullopt,
                                                        .size = 32})
                              : ev::Empty();
        return material::ZQDialog::make(
            {.width = p.width,
             .footer = ev::Padding(
                 {.padding = ev::EdgeInsets::all(12),
                  .child = ev::Row({.children = {ev::Spacer(),
                                                 material::ZQOutlinedButton::make(
                                                     {.onPressed = answer("no"),
                                                      .label = [text = std::string(texts.no())] { return text; }}),
                                                 material::ZQFilledButton::make(
                                                     {.onPressed = answer("yes"),
                                                      .label = [text = std::string(texts.yes())] { return text; }})},
                                    .spacing = 12})}),
             .body = ev::Padding(
                 {.padding = ev::EdgeInsets::all(20),
                  .child = ev::Row({.children = {icon, ev::Expanded({.child = ev::Text(p.text ? p.text() : "")})},
                                    .spacing = 16,
                                    .crossAlign = ev::CrossAlign::Center})}),
             .header = material::ZQDialogHeader::make({.title = p.title})});
      },
      kModal);
  // Closing without an answer counts as "no", so a caller goes ahead only on an explicit "yes".
  return closing.then([](const std::optional<std::string>& answer) { return answer.value_or("no"); });
}

struct Dialogs {
  ZQMetadataDialogs::FileSelect fileSelect = [](ev::BuildContext& context, const ZQFileSelectDialogParams& p) {
    const std::string title(TavrixText::of(context).selectAFile());
    // The id serves twice: as the text the prompt opens with, and as the fallback when the typed
    // text is no number. With the default fileId of -1 the prompt opens showing "-1".
    return oneId(standInPicker(context, title, std::to_string(p.fileId)), p.fileId);
  };
  ZQMetadataDialogs::FolderSelect folderSelect = [](ev::BuildContext& context, const ZQFolderSelectDialogParams& p) {
    const std::string title(TavrixText::of(context).selectAFolder());
    return oneId(standInPicker(context, title, std::to_string(p.folderId)), p.folderId);
  };
  ZQMetadataDialogs::FixedFolderFileSelect fixedFolderFileSelect = [](ev::BuildContext& context,
                                                                      const ZQFixedFolderSelectDialogParams& p) {
    // One file can be chosen here, so only the first preselected id counts: {8, 9} opens with 8,
    // and an empty list opens with 0, which is then also the answer on Cancel.
    const std::int64_t opened = p.preselected.empty() ? 0 : p.preselected.front();
    const std::string title(TavrixText::of(context).selectAFile());
    return oneId(standInPicker(context, title, std::to_string(opened)), opened);
  };
  ZQMetadataDialogs::FixedFolderFilesSelect fixedFolderFilesSelect = [](ev::BuildContext& context,
                                                                        const ZQFixedFolderSelectDialogParams& p) {
    const std::string title(TavrixText::of(context).selectFilesLabel());
    // The answer on Cancel is parsed back from the text as well, not taken from p.preselected, so
    // it passes the same filter for positive ids.
    return standInPicker(context, title, idsText(p.preselected)).then([](const std::string& text) { return idsOf(text); });
  };
  ZQMetadataDialogs::YesNo yesNo = standInYesNo;
};

Dialogs& dialogs() {
  // Built on first use, so a dialog registered while another source file's static objects are
  // being set up finds the table ready, whatever the order of initialisation.
  static Dialogs instance;
  return instance;
}

}  // namespace

void ZQMetadataDialogs::setFileSelect(FileSelect dialog) { dialogs().fileSelect = std::move(dialog); }
void ZQMetadataDialogs::setFolderSelect(FolderSelect dialog) { dialogs().folderSelect = std::move(dialog); }
void ZQMetadataDialogs::setFixedFolderFileSelect(FixedFolderFileSelect dialog) {
  dialogs().fixedFolderFileSelect = std::move(dialog);
}
void ZQMetadataDialogs::setFixedFolderFilesSelect(FixedFolderFilesSelect dialog) {
  dialogs().fixedFolderFilesSelect = std::move(dialog);
}
void ZQMetadataDialogs::setYesNo(YesNo dialog) { dialogs().yesNo = std::move(dialog); }
// The getters return a reference to the table's own entry, so a reference that is kept sees later
// registrations. Copy the function to hold on to the present dialog.
const ZQMetadataDialogs::FileSelect& ZQMetadataDialogs::fileSelect() { return dialogs().fileSelect; }
const ZQMetadataDialogs::FolderSelect& ZQMetadataDialogs::folderSelect() { return dialogs().folderSelect; }
const ZQMetadataDialogs::FixedFolderFileSelect& ZQMetadataDialogs::fixedFolderFileSelect() {
  return dialogs().fixedFolderFileSelect;
}
const ZQMetadataDialogs::FixedFolderFilesSelect& ZQMetadataDialogs::fixedFolderFilesSelect() {
  return dialogs().fixedFolderFilesSelect;
}
const ZQMetadataDialogs::YesNo& ZQMetadataDialogs::yesNo() { return dialogs().yesNo; }
// Assigns into the existing table, so all five entries change together and references from the
// getters stay valid.
void ZQMetadataDialogs::reset() { dialogs() = Dialogs{}; }

}  // namespace tavrix
