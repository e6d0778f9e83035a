/*
 * Shows the folder editor and connects it to its round, which holds the folder and does the
 * validating and saving. The state creates the round once, passes button presses and field changes
 * to it and rebuilds when it notifies. The form settings are derived from the folder, the report
 * and the parent. If the scope is incomplete there is no round, and a substitute view appears.
 */
#include "appkit/slideouts/zq_folder_record_editor_slideout.h"

#include "appkit/slideouts/zq_folder_record_editor_round.h"
#include "appkit/slideouts/zq_record_editor_link.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "appkit/slideouts/zq_slideout_views.h"
#include "core/mixins/root_context.h"
#include "core/models/record_stores/folders_store.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/scaffold/frame/zq_application_caption.h"
#include "ui/scaffold/frame/zq_slideout.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// Shared by initState and caption, so both find the same folder. The parameters may be null here,
// and the lookup then receives a null pointer.
std::shared_ptr<TavrixFolder> folderPayload(const ValueMapPtr& parameters, const FoldersStore& folders) {
  return ZQSlideoutRecords::payload<TavrixFolder>(parameters.get(), folders);
}

// Its callbacks capture this, so dispose has to release the listener while the state still exists.
class ZQFolderRecordEditorSlideoutState final : public ev::State<ZQFolderRecordEditorSlideout> {
 public:
  void initState() override {
    scope_ = ZQSlideoutScope::read(context());
    const auto& parameters = view().parameters;
    // Filled in before the scope test, since the substitute view in build takes its component id
    // from here.
    info_ = parameters ? ZQApplicationInfo::fromMap(*parameters) : ZQApplicationInfo::make({});
    // Past this line the folders store is dereferenced without a test. The early return leaves
    // round_ null, as build and dispose expect.
    if (!scope_.complete()) return;
    auto payload = folderPayload(parameters, *scope_.folders);
    round_ = std::make_shared<ZQFolderRecordEditorRound>(scope_.editorServices(), info_, payload);
    // Lets the round read the form through the link whose key goes on the container in build.
    round_->setForm(link_.form());
    // The report is put on the form first, then the rebuild is requested.
    roundListener_.listen(round_, [this] {
      link_.showReport(round_->report());
      setState();
    });
  }

  // The listener goes first, so that a notification during the round's disposal does not call
  // setState on a state that is ending. Without a session there is no round to dispose.
  void dispose() override {
    roundListener_.reset();
    if (round_) round_->dispose();
  }

  ViewPtr build(ev::BuildContext&) override {
    if (!round_) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    // The three values are the ones formSettings() takes from the round. If it comes to use
    // another, that value has to be added here and to the type of form_.
    auto settings = form_.get({round_->folder(), round_->report(), round_->parent()}, [this] { return formSettings(); });
    // The buttons stay enabled while busy: the progress indicator stands in
    // the container's place, so they find no form to read.
    auto footer = ZQRecordEditorLink::footer([this] { round_->validate(TavrixText::of(context())); },
                                             [this] { round_->cancel(); },
                                             [this] { round_->save(TavrixText::of(context())); }, false);
    // Escape runs the same cancel as the button, so both ways out pass through the round.
    return ZQSlideout::make(
        {.caption = ZQApplicationCaption::make({.key = ev::key(info_->componentId), .applicationId = info_->componentId}),
         .content = ZQMetadataContainer::make({.key = link_.key(), .settings = settings}),
         .actions = std::move(footer),
         .busy = round_->busy(),
         .scrollable = true,
         .padded = true,
         .onEscape = [this] { round_->cancel(); }});
  }

 private:
  // Describes the form in edit mode. The entity is the round's own folder pointer, and field
  // changes are reported to the round by name.
  std::shared_ptr<const ZQMetadataSettings> formSettings() {
    auto folder = round_->folder();
    const bool inactive = !folder->active;
    const bool mayEdit = scope_.mayEditRecordFields();
    // The context row comes first and the access rows follow it. Both kinds are told whether the
    // folder is inactive, which is just the negation of its active flag.
    std::vector<ZQMetadataFieldEntry> rows{zqContextRow(round_->parent(), inactive, false)};
    for (auto& row : ZQRecordEditorLink::accessRows(round_, *folder, inactive, mayEdit)) rows.push_back(std::move(row));
    return std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
        .entity = folder,
        .metadataDefinitionsStore = scope_.definitions,
        .foldersStore = scope_.folders,
        .mode = ZQMetadataContainerMode::edit,
        .viewtype = ViewType::form,
        .excludedFields = scope_.excludedEditorFields(),
        .showSystemFields = false,
        .validationResult = round_->report(),
        .valueChangedCallback = ZQRecordEditorLink::fieldChanged(
            this, [this](const std::string& field) { round_->valueChanged(field, TavrixText::of(context())); }),
        .suffixFields = std::move(rows)});
  }


  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  // Null without a complete scope; build tests it before anything else.
  std::shared_ptr<ZQFolderRecordEditorRound> round_;
  ZQRecordEditorLink link_;
  // The types stand in the order of the values given in build: folder, report, parent.
  ZQFormSettings<std::shared_ptr<TavrixFolder>, std::shared_ptr<const TavrixValidationResult>,
                 std::shared_ptr<TavrixFolder>>
      form_;
  ev::ListenerBinding<ev::Listenable> roundListener_;
};

}  // namespace

ViewPtr ZQFolderRecordEditorSlideout::create(const ev::KeyPtr& key, const ValueMapPtr& parameters) {
  return std::make_shared<const ZQFolderRecordEditorSlideout>(key, parameters);
}

std::unique_ptr<ev::StateBase> ZQFolderRecordEditorSlideout::createState() const {
  return std::make_unique<ZQFolderRecordEditorSlideoutState>();
}

// Finds the folder by itself, so a title is available before any state exists. Without a folders
// store the result is the general text.
ZQCaptionFunction ZQFolderRecordEditorSlideout::caption(ev::BuildContext& context) const {
  auto folders = context.maybeRead<FoldersStore>();
  auto folder = folders ? folderPayload(parameters, *folders) : nullptr;
  // An id of 1 or more gives the title with the name; a missing id or id 0 gives the general one.
  // The name is read only after this test has shown that the folder exists.
  const bool named = folder && folder->id && *folder->id >= 1;
  const std::string name = named ? folder->name : std::string();
  // The function keeps its own copies of the flag and the name and looks up the texts when it is
  // called, so it needs neither the folder nor the context later.
  return captionOf([named, name] {
    const TavrixText& texts = rootTexts();
    return named ? std::string(texts.folderNamed(name)) : std::string(texts.folder());
  });
}

namespace {
// Constructed during static initialisation, so the tag is bound to create without an explicit call
// here.
const ZQWidgetFactory::Registration kFolderEditorRegistration(tags::kFolderRecordEditorSlideout,
                                                              &ZQFolderRecordEditorSlideout::create);
}  // namespace

}  // namespace tavrix
