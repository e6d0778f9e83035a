/*
 * Builds the dialogs page: two lines with the current folder and file ids, then a button for each
 * dialog. The view state collects the services and a set of opener functions and hands both to
 * ZQTestCoDialogsState when it starts. A press calls open() on that state, which can reach the
 * real dialogs through the openers without knowing the page's context. The ids come back as
 * notifiers, which update the two lines and enable or disable the buttons that depend on them.
 */
#include "applications/gallery/pages/zq_test_co_dialogs.h"

#include <optional>
#include <string>
#include <vector>

#include "appkit/dialogs/pickers/zq_user_picker_dialogs.h"
#include "appkit/dialogs/pickers/zq_metadata_definitions_picker_dialog.h"
#include "appkit/dialogs/field_select/zq_field_select_dialog.h"
#include "appkit/dialogs/yes_no/zq_yes_no_dialog.h"
#include "appkit/dialogs/zq_file_overwrite_dialog.h"
#include "appkit/dialogs/zq_file_upload_dialog.h"
#include "appkit/dialogs/zq_record_select_dialogs.h"
#include "applications/gallery/pages/zq_test_co_dialogs_state.h"
#include "applications/gallery/zq_test_pages.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_consumer.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "metadata/zq_metadata_tab_media.h"
#include "protocol/client/client.h"
#include "ui/components/buttons/zq_action_buttons.h"
#include "ui/kit/material/zq_text.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using engine::async::Future;
using Dialog = ZQTestCoDialogsState::Dialog;

namespace {

// Wraps the answer as it is, so the result is never empty: false becomes an optional that holds
// false, and an id of 0 one that holds 0.
template <class T>
std::optional<T> dialogAnswer(const T& value) {
  return value;
}
// The dialogs that answer a text answer the empty text when they went
// without one.
std::optional<std::string> dialogTextAnswer(const std::string& text) {
  // An empty text becomes no value, while "a.txt" becomes an optional holding "a.txt".
  return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// Joins the screen to the page's logic: it supplies context and widgets, and leaves to
// ZQTestCoDialogsState what a press does.
class ZQTestCoDialogsViewState final : public ev::State<ZQTestCoDialogs> {
 public:
  void initState() override {
    // Read once, when the state starts. A language chosen later does not reach state_ from here.
    ZQTestCoDialogsServices services{.client = context().maybeRead<Client>(),
                                     .files = context().maybeRead<FilesStore>(),
                                     .folders = context().maybeRead<FoldersStore>(),
                                     .bus = context().maybeRead<EventBus>(),
                                     .language = TavrixText::of(context()).language()};
    // Must come before the first build, because page() and the buttons use state_ without checking
    // it for null.
    state_ = std::make_unique<ZQTestCoDialogsState>(std::move(services), openers());
  }
  void dispose() override { state_->dispose(); }

  ev::ViewPtr build(ev::BuildContext&) override {
    return ZQConsumer<ZQFormFieldModel>(
        {.builder = [this](ev::BuildContext&, ZQFormFieldModel& form) { return page(form); }});
  }

 private:
  // The dialogs open over this page's context; each answer is turned into
  // the state's optional result.
  ZQTestCoDialogsOpeners openers() {
    // Each function captures this and asks for context() when it is called, so the context is not
    // stored. They can be called only while this view state exists.
    return {
        .fieldSelect = [this](const ZQFieldSelectDialogParams& p) {
          return ZQFieldSelectDialog::show(context(), p).then(&dialogAnswer<bool>);
        },
        .fileOverwrite = [this](const ZQFileOverwriteDialogPayload& payload, int fileCount) {
          // Passed on unchanged, without the conversion that the other openers apply to their
          // answers.
          return ZQFileOverwriteDialog::show(context(), payload, fileCount);
        },
        .fileSelect = [this](const ZQFileSelectDialogParams& p) {
          return ZQFileSelectDialog::show(context(), p).then(&dialogAnswer<std::int64_t>);
        },
        .fileUpload = [this](const ZQFileUploadDialogParams& p) {
          // Uses the text form of the conversion, so an upload dialog that answers the empty text
          // gives no value.
          return ZQFileUploadDialog::show(context(), p).then(&dialogTextAnswer);
        },
        .fixedFolderFileSelect = [this](const ZQFixedFolderSelectDialogParams& p) {
          return ZQFixedFolderFileSelectDialog::show(context(), p).then(&dialogAnswer<std::int64_t>);
        },
        .folderSelect = [this](const ZQFolderSelectDialogParams& p) {
          return ZQFolderSelectDialog::show(context(), p).then(&dialogAnswer<std::int64_t>);
        },
        .metadataDefinitionsPicker = [this](const std::shared_ptr<IDatabaseObject>& folder) {
          return ZQMetadataDefinitionsPickerDialog::show(context(), folder).then(&dialogAnswer<bool>);
        },
        .userGroupsPicker = [this](const std::shared_ptr<IDatabaseObject>& folder) {
          return ZQUserGroupsPickerDialog::show(context(), folder).then(&dialogAnswer<bool>);
        },
        .yesNo = [this](const ZQYesNoDialogOptions& p) { return ZQYesNoDialog::show(context(), p).then(&dialogTextAnswer); },
    };
  }

  ev::ViewPtr page(const ZQFormFieldModel& form) {
    // The width of one form row: paddings of 10, 5 and 10 with a label of 150 and data of 325 make
    // 500.
    const double width =
        form.leftPadding() + form.labelWidth() + form.betweenPadding() + form.dataWidth() + form.rightPadding();
    std::vector<ev::ViewPtr> rows;
    rows.push_back(selection("Folder: ", state_->folderId()));
    rows.push_back(selection("File: ", state_->fileId()));
    // The buttons follow the order of dialogs(), so a dialog added there gets its button here
    // without further change.
    for (Dialog dialog : ZQTestCoDialogsState::dialogs()) rows.push_back(button(dialog));
    return ev::SizedBox({.width = width,
                         .child = ev::Column({.children = std::move(rows),
                                              .spacing = 20,
                                              .crossAlign = ev::CrossAlign::Start})});
  }

  static ev::ViewPtr selection(const std::string& caption,
                               const std::shared_ptr<ev::ValueNotifier<std::int64_t>>& id) {
    // Listens to the one id it shows, so a new id renews this text and not the whole page. The
    // caption is copied because the builder runs again after this function has returned.
    return ev::ValueListenableBuilder<std::int64_t>(
        {.valueListenable = id, .builder = [caption](ev::BuildContext&, const std::int64_t& value, const ev::ViewPtr&) {
           return material::ZQText::make({.text = caption + std::to_string(value)});
         }});
  }

  ev::ViewPtr button(Dialog dialog) {
    // Captures by value, since the builder below keeps a copy of this function and calls it
    // whenever the id changes.
    auto make = [this, dialog](bool disabled) {
      return ZQFlatButton::make({.key = ev::key(ZQTestCoDialogsState::label(dialog)),
                                 .label = [dialog] { return ZQTestCoDialogsState::label(dialog); },
                                 .onPressed = [this, dialog] { state_->open(dialog); },
                                 .upperCase = true,
                                 .disabled = disabled});
    };
    std::shared_ptr<ev::ValueNotifier<std::int64_t>> followed;
    // Picks the id the button depends on. A dialog that needs nothing returns at once and stays
    // enabled, so followed is set whenever the code after the switch is reached.
    switch (ZQTestCoDialogsState::needs(dialog)) {
      case ZQTestCoDialogsState::Needs::folder: followed = state_->folderId(); break;
      case ZQTestCoDialogsState::Needs::file: followed = state_->fileId(); break;
      case ZQTestCoDialogsState::Needs::nothing: return make(false);
    }
    return ev::ValueListenableBuilder<std::int64_t>(
        {.valueListenable = followed,
         .builder = [make](ev::BuildContext&, const std::int64_t& id, const ev::ViewPtr&) {
           // Disabled while nothing is selected. When the id changes from kNone to another value,
           // the button is made again enabled, and a return to kNone disables it.
           return make(id == ZQTestCoDialogsState::kNone);
         }});
  }

  // Null until initState has run; build and dispose rely on it being set.
  std::unique_ptr<ZQTestCoDialogsState> state_;
};

// Hands the title and the factory function to the gallery's registry during static initialisation.
const ZQTestPages::Registration kDialogsPageRegistration("CO dialogs", &ZQTestCoDialogs::create);

}  // namespace

// Each state creates its own ZQTestCoDialogsState in initState, so selections are not shared
// through the constant view.
std::unique_ptr<ev::StateBase> ZQTestCoDialogs::createState() const {
  return std::make_unique<ZQTestCoDialogsViewState>();
}

ev::ViewPtr ZQTestCoDialogs::create() {
  // One instance for the whole run, made on the first call.
  static const ev::ViewPtr page = std::make_shared<const ZQTestCoDialogs>();
  return page;
}

}  // namespace tavrix
