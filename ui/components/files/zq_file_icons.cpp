/*
 * Draws the file icons and runs the downloads behind the file and folder buttons. An icon's state
 * creates a ZQFileIconModel and rebuilds its button whenever the model notifies. The download
 * buttons collect services, texts and the application id while building; a press then has the
 * service prepare a temporary copy, which writeDownload() saves. The folder button may first ask
 * about Parcelo in a dialog, whose answer becomes a flag of the request. Failures of either
 * download end in the shared error report, because the buttons do not wait for the result.
 */
#include "ui/components/files/zq_file_icons.h"

#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_provider.h"
#include "core/services/file_io.h"
#include "core/translations/tavrix_text.h"
#include "core/types/i_uuid_factory.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "engine/view/overlay.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "ui/components/buttons/zq_button.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/common/zq_component_texts.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_kit_colors.h"
#include "ui/kit/material/zq_label.h"
#include "ui/scaffold/applications/zq_applications_store.h"

#include "core/translations/text_area_listing_begin.inc"
#include "ui/components/common/zq_component_texts.inc"
#include "core/translations/text_area_listing_end.inc"

namespace tavrix {

namespace ev = engine::view;
using engine::async::Future;

namespace {

// Owns the model from initState() to dispose(). The model holds a store listener, so it is
// disposed explicitly here rather than left to the last shared pointer, which the builder in
// build() also holds.
class IconState final : public ev::State<ZQFileIcon> {
 public:
  void initState() override {
    auto client = context().maybeRead<Client>();
    auto user = context().maybeRead<ZQUserInfoModel>();
    auto files = context().maybeRead<FilesStore>();
    auto definitions = context().maybeRead<MetadataDefinitionsStore>();
    auto cache = context().maybeRead<SimpleCaching>();
    // The model needs all five services. If one is missing none is created, and build() and
    // dispose() must cope with an empty model_.
    if (!client || !user || !files || !definitions || !cache) return;
    model_ = std::make_shared<ZQFileIconModel>(ZQFileIconModel::Params{.kind = view().kind,
                                                                       .client = client,
                                                                       .user = user,
                                                                       .files = files,
                                                                       .definitions = definitions,
                                                                       .cache = cache,
                                                                       .recordId = view().params.recordId});
  }
  void dispose() override {
    if (model_) model_->dispose();
  }
  ev::ViewPtr build(ev::BuildContext& context) override {
    if (!model_) return ev::SizedBox({.width = 24});
    auto model = model_;
    const ZQComponentTexts texts = ZQComponentTexts::of(context);
    const bool content = view().kind == ZQFileIconKind::content;
    auto onPressed = view().params.onPressed;
    return ev::ListenableBuilder(
        {.listenable = model_, .builder = [model, texts, content, onPressed](ev::BuildContext&, const ev::ViewPtr&) -> ev::ViewPtr {
           // An empty type means nothing is resolved yet, the file is not in the store, or its
           // extension maps to no viewer type. The gap is as wide as the one shown without a
           // model.
           if (model->fileType().empty()) return ev::SizedBox({.width = 24});
           const bool exists = model->exists();
           // The two flags act separately: a file without stored content disables the button and
           // changes its tooltip, while an inactive file only changes the colour and can still be
           // pressed.
           return material::ZQIconButton::make(
               {.onPressed = [model, onPressed] {
                  // The id is read at the press, not at the build, because resolvedFileId_ changes
                  // without a notification of its own.
                  if (onPressed) onPressed(model->pressedId());
                },
                .icon = content ? material::ZQIcons::fileContent : material::ZQIcons::fileDownload,
                .tooltip = [texts, content, exists] {
                  return std::string(content ? texts.displayFileContentIf(exists) : texts.downloadTheFileIf(exists));
                },
                .color = model->active() ? std::optional<ev::ColorRef>{} : ev::ColorRef(material::kInactive),
                .disabled = !exists});
         }});
  }

 private:
  std::shared_ptr<ZQFileIconModel> model_;
};

// Writes what the service made into the downloads folder.
Future<void> writeDownload(std::shared_ptr<Client> client, std::string applicationId, const TavrixText& texts,
                           std::shared_ptr<TavrixStorageDescriptionResult> description,
                           std::function<void()> onDownloaded) {
  // The description must not be null, which both callers check first. The callback comes after the
  // awaited write, so a write that throws skips it and the exception goes on to the caller's
  // catch.
  auto writing = FileIo::instance().writeUploadToDownloadFolder(client->http(), applicationId, texts, *description);
  co_await writing;
  if (onDownloaded) onDownloaded();
}

std::string activeApplicationId(ev::BuildContext& context) {
  auto store = context.maybeRead<ZQApplicationsStore>();
  // Without a store or an active application the id is an empty string, so callers need no check
  // of their own.
  return store && store->activeId() ? *store->activeId() : std::string();
}

// Asks for a temporary copy of the file, then writes it to the downloads folder. The catch takes
// in both steps and the onDownloaded callback, so an exception from any of them is reported here
// and the returned future completes normally.
Future<void> downloadFile(std::shared_ptr<Client> client, std::int64_t customerId, std::int64_t userId,
                          std::int64_t fileId, std::string applicationId, const TavrixText& texts,
                          std::function<void()> onDownloaded) {
  try {
    auto making = client->tavrixTempFile.createFromFileId(customerId, userId, fileId);
    auto description = co_await making;
    // A missing description becomes an exception, so it takes the same path to the report as a
    // failed call; for file 42 the text ends in "file 42".
    if (!description) throw std::runtime_error("No temporary copy of file " + std::to_string(fileId));
    auto writing = writeDownload(client, applicationId, texts, description, onDownloaded);
    co_await writing;
  } catch (...) {
    ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
  }
}

// Works like downloadFile() for a whole folder, but passes no callback for the end of the write.
// The Parcelo choice, the locale and the talkback id go into the service's request, so they must
// be settled before the call.
Future<void> downloadFolder(std::shared_ptr<Client> client, std::int64_t customerId, std::int64_t userId,
                            std::int64_t folderId, bool withParcelo, std::string locale, std::string talkback,
                            std::string applicationId, const TavrixText& texts) {
  try {
    auto making = client->tavrixTempFile.createFromFolderId(customerId, userId, folderId, true, withParcelo, false,
                                                            locale, talkback);
    auto description = co_await making;
    if (!description) throw std::runtime_error("No temporary copy of folder " + std::to_string(folderId));
    auto writing = writeDownload(client, applicationId, texts, description, nullptr);
    co_await writing;
  } catch (...) {
    ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
  }
}

}  // namespace

std::unique_ptr<ev::StateBase> ZQFileIcon::createState() const { return std::make_unique<IconState>(); }

// Both factories build the same view. The kind alone selects symbol and tooltip here and, in the
// model, the cache keys and how far belongs-to links are followed.
ev::ViewPtr ZQFileContentIcon::make(ZQFileIconParams params) {
  return std::make_shared<const ZQFileIcon>(ZQFileIconKind::content, std::move(params));
}
ev::ViewPtr ZQFileDownloadIcon::make(ZQFileIconParams params) {
  return std::make_shared<const ZQFileIcon>(ZQFileIconKind::download, std::move(params));
}

ev::ViewPtr ZQFileDownloadButton::build(ev::BuildContext& context) const {
  auto client = context.maybeRead<Client>();
  auto user = context.maybeRead<ZQUserInfoModel>();
  const TavrixText* texts = &TavrixText::of(context);
  // Looked up while building, so a press uses the application that was active at the last build.
  const std::string applicationId = activeApplicationId(context);
  auto p = params;
  return ZQButton::make({.onPressed =
                             [client, user, p, texts, applicationId] {
                               // The caller's action comes before the service check, so it works
                               // without a client or user; onDownloaded is not called on this
                               // path.
                               if (p.onPressed) {
                                 p.onPressed();
                                 return;
                               }
                               if (!client || !user) return;
                               // The future is dropped on purpose of the flow: the press returns
                               // at once and downloadFile() reports its own failures. Missing
                               // customer or user ids are sent as 0.
                               downloadFile(client, user->customerId().value_or(0), user->userId().value_or(0), p.fileId,
                                            applicationId, *texts, p.onDownloaded);
                             },
                         .label = p.showLabel ? material::ZQTextCallback([texts] { return std::string(texts->download()); })
                                              : material::ZQTextCallback{},
                         .tooltip = [texts] { return std::string(texts->download()); },
                         .color = material::kGreen,
                         .icon = material::ZQIcons::fileDownload,
                         .disabled = p.disabled});
}

ev::ViewPtr ZQFolderDownloadButton::build(ev::BuildContext& context) const {
  auto client = context.maybeRead<Client>();
  auto user = context.maybeRead<ZQUserInfoModel>();
  auto uuids = context.maybeRead<IUuidFactory>();
  const TavrixText* texts = &TavrixText::of(context);
  const std::string applicationId = activeApplicationId(context);
  const std::string locale(texts->localeName());
  auto p = params;
  return ZQButton::make(
      {.onPressed =
           [client, user, uuids, p, texts, applicationId, locale] {
             if (!client || !user) return;
             const std::int64_t customerId = user->customerId().value_or(0);
             const std::int64_t userId = user->userId().value_or(0);
             // Made inside the press, so each download gets its own id. A factory provided by the
             // context takes precedence over the shared one.
             const std::string talkback = uuids ? uuids->newUuid() : ZQUuidFactory::instance().newUuid();
             // Captures by value, because the dialog answers long after this handler has returned
             // and its locals are gone.
             auto start = [=](bool withParcelo) {
               downloadFolder(client, customerId, userId, p.folderId, withParcelo, locale, talkback, applicationId, *texts);
             };
             if (!p.askParcelo) {
               start(false);
               return;
             }
             // Over the whole application: the root navigator's overlay.
             auto* root = navigatorKey()->currentContext();
             // With no root context there is no place for the dialog, so the folder is downloaded
             // without Parcelo instead of not at all.
             if (!root) {
               start(false);
               return;
             }
             // The answer decides only about Parcelo, not about the download: Yes gives
             // start(true), Cancel gives start(false), and a dialog closed without an answer
             // counts as false too. A click on the barrier does not close it, so the user has to
             // choose.
             ev::showDialog<bool>(
                 *root,
                 [texts](ev::BuildContext& dialog) -> ev::ViewPtr {
                   // The footer buttons close the dialog through its own context, not through the
                   // root one it was opened from.
                   ev::BuildContext* place = &dialog;
                   return material::ZQDialog::make(
                       {.width = 640,
                        .footer = material::ZQDialogFooter::make(
                            {.children = {ZQCancelButton::make(
                                              {.onPressed = [place] { ev::closeDialog<bool>(*place, false); },
                                               .showLabel = true}),
                                          ZQYesButton::make(
                                              {.onPressed = [place] { ev::closeDialog<bool>(*place, true); },
                                               .showLabel = true})}}),
                        .body = material::ZQDialogBody::make({.children = {ev::Text(
                                                                  std::string(ZQComponentTexts(*texts).downloadFilesWithParcelo()))}}),
                        .header = material::ZQDialogHeader::make({.title = [] { return std::string("Parcelo"); }})});
                 },
                 {.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)})
                 .then([start](const std::optional<bool>& answer) { start(answer.value_or(false)); });
           },
       .label = p.showLabel ? material::ZQTextCallback([texts] { return std::string(texts->download()); })
                            : material::ZQTextCallback{},
       .tooltip = [texts] { return std::string(texts->download()); },
       .color = material::kGreen,
       .icon = material::ZQIcons::folderDownload,
       .disabled = p.disabled});
}

}  // namespace tavrix
