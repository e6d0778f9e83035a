/*
 * Keeps the list of help documents for one root folder and shows it as an icon menu. update
 * empties the list, starts a search and fills it when the answer comes; build draws whatever the
 * list holds at that moment. Choosing an entry first asks the service whether the stored file
 * exists, and then either launches a viewer or fires an error event on the bus. Callbacks that
 * finish later are bound to the state's guard, since they use its members.
 */
#include "ui/components/files/zq_help_dropdown.h"

#include "core/events/app_events.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/async/timer.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "ui/components/files/zq_help_documents.h"
#include "ui/kit/material/zq_dropdown.h"
#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"
#include "ui/scaffold/applications/zq_applications_store.h"

namespace tavrix {

namespace ev = engine::view;
namespace ea = engine::async;

namespace detail {

class ZQHelpDropdownState final : public ev::State<ZQHelpDropdown> {
 public:
  void initState() override {
    bus_ = context().maybeRead<EventBus>();
    rootFolder_ = view().params.rootFolder;
    disabled_ = view().params.disabled;
    // Deferred to a later turn of the loop, so the setState inside update runs after initState has
    // returned.
    guard().track(ea::Timer::run(ea::Millis(0), guard().bind([this] { update(); })));
  }
  // A change of viewerTag needs no new search, because the tag is read when a document is chosen.
  void didUpdateView(const ZQHelpDropdown& old) override {
    const auto& p = view().params;
    if (p.disabled == old.params.disabled && p.rootFolder == old.params.rootFolder) return;
    disabled_ = p.disabled;
    rootFolder_ = p.rootFolder;
    update();
  }

  ev::ViewPtr build(ev::BuildContext&) override {
    std::vector<material::ZQDropdownOption<std::int64_t>> options;
    for (const auto& document : documents_) {
      options.push_back({.label = [label = document.label] { return label; },
                         .value = document.id,
                         .onSelected = [this](std::optional<std::int64_t> id) {
                           if (id) ON_FileItemContent(*id);
                         },
                         .icon = material::ZQIcons::help});
    }
    // An empty list disables the menu, which also covers the time between clearing the list and
    // the arrival of the search result.
    return material::ZQDropdown<std::int64_t>::make({.options = std::move(options),
                                                     .icon = material::ZQIcons::help,
                                                     .tooltip = [] { return std::string("Help"); },
                                                     .disabled = disabled_ || documents_.empty(),
                                                     .mode = material::ZQDropdownMode::icon});
  }

 private:
  // Clears before searching, so documents of the previous folder are not offered while the new
  // search runs.
  void update() {
    setState([this] { documents_.clear(); });
    auto user = context().maybeRead<ZQUserInfoModel>();
    ZQHelpDocuments::find(context().maybeRead<FoldersStore>(), context().maybeRead<FilesStore>(), rootFolder_,
                          [user](const TavrixFile& file) { return !user || user->isValidForUser(file); })
        .then(guard().bind([this](const ZQHelpDocumentsFound& found) {
          // The folder id and the documents change together, because the existence check later
          // pairs a chosen document with helpFolderId_.
          setState([&] {
            helpFolderId_ = found.helpFolderId;
            documents_ = found.documents;
          });
        }));
  }

  // Copies the active application's id, the file name and the prefix before the call. The viewer
  // thus opens beside the application that was active at the choice, even if another becomes
  // active while the service answers.
  void ON_FileItemContent(std::int64_t fileId) {
    auto files = context().maybeRead<FilesStore>();
    auto applications = context().maybeRead<ZQApplicationsStore>();
    auto client = context().maybeRead<Client>();
    auto user = context().maybeRead<ZQUserInfoModel>();
    auto file = files ? files->findById(fileId) : nullptr;
    // Without a cached file, an active application, a client or a user the choice has no effect
    // and no message.
    if (!file || !applications || !applications->activeId() || !client || !user) return;
    const std::string activeId = *applications->activeId();
    const std::int64_t customerId = user->customerId().value_or(0), folderId = helpFolderId_;
    const TavrixText* texts = &TavrixText::of(context());
    const std::string name = file->name, prefix = view().params.viewerTag;
    ZQClientCallMixin::doClientCall<bool>(
        [client, customerId, folderId, fileId] { return client->tavrixFilePersister.existsById(customerId, folderId, fileId); },
        {.description = "Check if physical file exists for file " + std::to_string(fileId)})
        .then(guard().bind([this, activeId, fileId, name, prefix, texts](const std::optional<bool>& exists) {
          // An empty answer counts like false, so the error text also appears when the call brings
          // no result.
          if (!exists.value_or(false)) {
            if (bus_) bus_->fire(SimpleErrorEvent(ZQHelpDocuments::missingText(name, *texts)));
            return;
          }
          // Each launch gets a new component id, so choosing the same document twice makes two
          // distinct components; the payload is the file id as text, "42" for 42.
          auto info = ZQApplicationInfo::make({.parentId = activeId,
                                               .componentId = ZQUuidFactory::instance().newUuid(),
                                               .componentTag = ZQHelpDocuments::viewerTag(prefix, name),
                                               .payload = std::to_string(fileId)});
          ZQApplicationLauncherService::launch(activeId, info, bus_);
        }));
  }

  std::shared_ptr<EventBus> bus_;
  std::string rootFolder_;
  bool disabled_ = false;
  std::int64_t helpFolderId_ = 0;
  std::vector<ZQHelpDocument> documents_;
};

}  // namespace detail

std::unique_ptr<ev::StateBase> ZQHelpDropdown::createState() const { return std::make_unique<detail::ZQHelpDropdownState>(); }

}  // namespace tavrix
