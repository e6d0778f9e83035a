/*
 * Draws the overwrite question and wires its controls to a model that holds the decision. Typing
 * and clicks go to the model, its notifications come back as rebuilds, and its decided future
 * closes the dialog with the payload. The model reads and writes the name input through two
 * functions, so it needs no knowledge of the view. The services it works with are looked up in
 * show, before the dialog opens, and travel in as parameters.
 */
#include "appkit/dialogs/zq_file_overwrite_dialog.h"

#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "engine/view/text_editing_controller.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "ui/components/buttons/zq_action_buttons.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/folders/zq_folder_path.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_check_box.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/scaffold/form/zq_form_field.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using engine::async::Future;
using ev::ViewPtr;

namespace {

// The caret position at the end of a text, in characters.
int characterCount(const std::string& text) {
  int n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are left out, so "é.txt" has 6 bytes but
  // counts as 5.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// Keeps what has to survive rebuilds: the model, the text controller and the widened form layout
// are made once in initState, and build only reads them.
class FileOverwriteDialogState final : public ev::State<ZQFileOverwriteDialog> {
 public:
  void initState() override {
    const auto& p = view().params;
    model_ = std::make_shared<ZQFileOverwriteDialogModel>(p.services, p.payload, p.fileCount);
    // The model dereferences its texts when it announces a validation verdict, so they are set
    // before any input can reach it.
    model_->setTexts(TavrixText::of(context()));
    // The input opens with the source file's name, so that is also the target name in the answer
    // if nobody edits it.
    name_ = std::make_shared<ev::TextEditingController>(model_->sourceName());
    // Both functions hold the controller by shared pointer and not through the state, so the model
    // can call them without depending on the state's lifetime.
    model_->setInput({.text = [name = name_] { return name->text(); },
                      .setText = [name = name_](const std::string& text) {
                        // The same offset is passed twice so that nothing is selected and the
                        // caret stands after the last character. A byte count would point past the
                        // end for a name with accented letters.
                        const int end = characterCount(text);
                        name->setValue(text, end, end);
                      }});
    listener_ = model_->addListener(guard().bind([this] { setState({}); }));
    model_->decided().then(guard().bind([this](const ZQFileOverwriteDialogPayload& answer) {
      ev::closeDialog<ZQFileOverwriteDialogPayload>(context(), answer);
    }));
    auto outer = ZQProvider<ZQFormFieldModel>::maybeOf(context());
    if (!outer) outer = std::make_shared<ZQFormFieldModel>();
    // Measured from the caller's layout before the widening below. With a data column of 450 the
    // input is 350 wide, while the dialog's own column becomes 610; the difference leaves room for
    // the Suggest button.
    inputWidth_ = outer->dataWidth() - ZQFileOverwriteDialog::kInputNarrower;
    form_ = outer->copyWith({.dataWidth = outer->dataWidth() + ZQFileOverwriteDialog::kExtraWidth});
  }
  void dispose() override {
    // The listener goes first, so that nothing in the model's own disposal can ask this state to
    // rebuild.
    model_->removeListener(listener_);
    model_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    // Given again at each build, so that announcements use the same texts as the labels on screen.
    model_->setTexts(texts);
    // The handlers below capture this pointer instead of the state, and so keep the model alive
    // themselves.
    auto model = model_;
    const auto& payload = model_->payload();
    // Both path rows end in the source file's name; they do not follow what is typed into the
    // input.
    const std::string name = model_->sourceName();

    auto row = [](std::string label, ViewPtr control) {
      return ZQFormField::make({.dividerLines = ZQFormFieldDividerLines::none,
                                .label = [label] { return label; },
                                .control = std::move(control)});
    };
    ViewPtr nameRow = ev::Row(
        {.children = {ev::SizedBox({.width = inputWidth_,
                                    .child = ev::TextInput({.controller = name_,
                                                            .onChanged = [model](const std::string& text) {
                                                              model->ON_Input(text);
                                                            }})}),
                      ZQFlatButton::make({.label = [text = std::string(texts.suggestLabel())] { return text; },
                                          .tooltip = [text = std::string(texts.suggestNewNameLabel())] { return text; },
                                          .onPressed = [model] { model->ON_SuggestClick(); },
                                          .disabled = !model_->suggestEnabled()})},
         .spacing = 10,
         .crossAlign = ev::CrossAlign::Center});
    ViewPtr body = ev::Column(
        {.children = {row(std::string(texts.source()),
                          ZQFolderPath::make({.folderId = payload.sourceFolderId, .trailingText = name})),
                      row(std::string(texts.targetLabel()),
                          ZQFolderPath::make({.folderId = payload.parentId, .trailingText = name})),
                      row(std::string(texts.renameLabel()), nameRow),
                      ZQInputError::make({.text = model_->errorMessage()})},
         .mainAlign = ev::MainAlign::Center,
         .crossAlign = ev::CrossAlign::Center});
    // Puts the widened layout around the rows, so that a lookup from inside the body finds it
    // before the caller's narrower one.
    body = ZQProvider<ZQFormFieldModel>::make(
        {.create = [form = form_](ev::BuildContext&) { return form; }, .child = std::move(body)});

    const bool apply = model_->showApplyToAll();
    // When "Apply to all" is not offered, its two places hold null and the buttons keep their
    // order. Cancel and Skip have no condition, so there is a way out even when the name is
    // invalid or its check failed; Rename and Overwrite depend on the model.
    std::vector<ViewPtr> footer{
        apply ? ev::Text(std::string(texts.applyToAllLabel())) : nullptr,
        apply ? material::ZQCheckBox::make(
                    {.value = model_->all(), .onChanged = [model](bool value) { model->ON_ApplyToAllClick(value); }})
              : nullptr,
        ZQCancelButton::make({.onPressed = [model] { model->ON_CancelClick(); }, .showLabel = true}),
        ZQRenameButton::make(
            {.onPressed = [model] { model->ON_RenameClick(); }, .disabled = !model_->renameEnabled(), .showLabel = true}),
        ZQOverwriteButton::make({.onPressed = [model] { model->ON_OverwriteClick(); },
                                 .disabled = !model_->overwriteEnabled(),
                                 .showLabel = true}),
        ZQSkipButton::make({.onPressed = [model] { model->ON_SkipClick(); }, .showLabel = true}),
    };
    // Busy covers the time between the click that decides and the moment the dialog closes.
    return material::ZQDialog::make(
        {.width = form_->slideoutWidth(),
         .height = ZQFileOverwriteDialog::kHeight,
         .footer = material::ZQDialogFooter::make({.children = std::move(footer)}),
         .body = material::ZQDialogBody::make({.children = {ev::Expanded({.child = body})}}),
         .header = material::ZQDialogHeader::make(
             {.title = [text = std::string(texts.fileAlreadyExistsLabel())] { return text; }}),
         .busy = model_->closing()});
  }

 private:
  std::shared_ptr<ZQFileOverwriteDialogModel> model_;
  std::shared_ptr<ev::TextEditingController> name_;
  std::shared_ptr<ZQFormFieldModel> form_;
  // The value here is only a placeholder; initState replaces it before the first build.
  double inputWidth_ = 350;
  ev::ListenerId listener_{};
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQFileOverwriteDialog::createState() const {
  return std::make_unique<FileOverwriteDialogState>();
}

Future<std::optional<ZQFileOverwriteDialogPayload>> ZQFileOverwriteDialog::show(ev::BuildContext& context,
                                                                                 ZQFileOverwriteDialogPayload payload,
                                                                                 int fileCount) {
  // Looked up in the caller's context, since the dialog's own place in the tree need not lie under
  // these providers. Any of them may be missing, and the model tests each before use. The locale
  // is passed as a function, so each check reads the current one.
  ZQFileOverwriteDialogServices services{.client = ZQProvider<Client>::maybeOf(context),
                                         .bus = ZQProvider<EventBus>::maybeOf(context),
                                         .user = ZQProvider<ZQUserInfoModel>::maybeOf(context),
                                         .definitions = ZQProvider<MetadataDefinitionsStore>::maybeOf(context),
                                         .locale = [] { return DefaultLocale::current(); }};
  return ev::showDialog<ZQFileOverwriteDialogPayload>(
      context,
      [payload = std::move(payload), fileCount, services](ev::BuildContext&) {
        // The payload is copied out of the capture and not moved, so the builder gives the same
        // dialog if it is called again.
        return ZQFileOverwriteDialog::make({.payload = payload, .fileCount = fileCount, .services = services});
      },
      {.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)});
}

}  // namespace tavrix
