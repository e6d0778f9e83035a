#include "lists/zq_record_list_actions.h"

#include "core/models/shared/app_helpers.h"
#include "core/reactive/zq_provider.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "lists/zq_record_list.h"
#include "protocol/client/client.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_user.h"
#include "ui/components/files/zq_file_icons.h"
#include "ui/components/files/zq_file_picture.h"
#include "ui/components/folders/zq_folder_indicators.h"
#include "ui/components/indicators/zq_resource_lock_icon.h"
#include "ui/components/small/zq_item_icons.h"
#include "ui/components/users/zq_user_controls.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_dropdown.h"
#include "ui/kit/material/zq_icon_button.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const engine::log::Logger& actionsLogger() { return engine::log::Logger::get("ZQRecordList"); }

std::int64_t idOf(const IDatabaseObject& record) { return record.id.value_or(0); }

// Where a row's component is shown, for its clicks: click(work) is the
// handler that runs work with that place's context, and does nothing once
// the place has left the tree (a handler kept beyond its row, by a
// component that answers later). No handler holds the context itself.
class Place {
 public:
  using Work = std::function<void(ev::BuildContext&)>;
  explicit Place(std::function<void(const Work&)> run) : run_(std::move(run)) {}
  std::function<void()> click(Work work) const {
    return [run = run_, work = std::move(work)] { run(work); };
  }

 private:
  std::function<void(const Work&)> run_;
};

class PlacedComponent final : public ev::StatefulView {
 public:
  PlacedComponent(ev::KeyPtr key, std::function<ViewPtr(const Place&)> build)
      : StatefulView(std::move(key)), build(std::move(build)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const std::function<ViewPtr(const Place&)> build;
};

class PlacedComponentState final : public ev::State<PlacedComponent> {
 public:
  ViewPtr build(ev::BuildContext&) override { return view().build(place_); }

 private:
  Place place_{guard().bind([this](const Place::Work& work) {
    if (mounted()) work(context());
  })};
};

std::unique_ptr<ev::StateBase> PlacedComponent::createState() const { return std::make_unique<PlacedComponentState>(); }

// A component whose clicks need the context of the place it is shown in.
ViewPtr inPlace(ev::KeyPtr key, std::function<ViewPtr(const Place&)> build) {
  return std::make_shared<const PlacedComponent>(std::move(key), std::move(build));
}

ZQMetadataFieldEntry entry(std::string key, ViewPtr component) {
  return ZQMetadataFieldEntry{.editor = false, .key = std::move(key), .component = std::move(component)};
}

}  // namespace

ViewPtr ZQRecordListActions::wrap(const std::function<ViewPtr(ViewPtr, std::int64_t)>& wrapper, ViewPtr component,
                                  std::int64_t id) {
  return wrapper ? wrapper(std::move(component), id) : component;
}

bool ZQRecordListActions::editOffered(const IDatabaseObject& record) const {
  const auto& filter = state_.params().itemEditFilter;
  return !filter || filter(record);
}
bool ZQRecordListActions::editVolatileOffered(const IDatabaseObject& record) const {
  const auto& filter = state_.params().itemEditVolatileFilter;
  return !filter || filter(record);
}
bool ZQRecordListActions::duplicateOffered(const IDatabaseObject& record) const {
  const auto& filter = state_.params().itemDuplicateFilter;
  return !filter || filter(record);
}

// ---- The components ----

ZQMetadataFieldEntry ZQRecordListActions::resourceLock(const Record& record) const {
  return entry("resourceLock",
               ZQResourceLockIcon::make({.key = ev::key(record->getKey("ZQResourceLockIcon")), .record = record}));
}

ZQMetadataFieldEntry ZQRecordListActions::fileThumbnail(const Record& record) const {
  const auto& p = state_.params();
  const double size = p.viewType == ViewType::tile ? 100 : p.thumbnailSize;
  const bool inactive = !record->active;
  ViewPtr picture = inPlace(ev::key(record->getKey("ZQFileThumbnail")), [this, record, size, inactive](const Place& place) {
    return material::ZQDisabled::make(
        {.disabled = inactive,
         .child = ZQFileThumbnail::make({.recordId = idOf(*record), .size = size, .onTap = place.click([this, record](ev::BuildContext& c) {
                                           ON_FileContentClick(c, *record);
                                         })})});
  });
  return entry("fileThumbnail", wrap(p.contentThumbnailWrapper, picture, idOf(*record)));
}

ZQMetadataFieldEntry ZQRecordListActions::filePreview(const Record& record) const {
  const auto& p = state_.params();
  const double size = p.viewType == ViewType::tile ? 100 : p.previewSize;
  const bool inactive = !record->active;
  const bool freeWidth = p.previewFullWidth;
  ViewPtr picture = inPlace(ev::key(record->getKey("ZQFilePreview")), [this, record, size, inactive, freeWidth](const Place& place) {
    return material::ZQDisabled::make(
        {.disabled = inactive,
         .child = ZQFilePreview::make({.recordId = idOf(*record), .size = size,
                                       .onTap = place.click([this, record](ev::BuildContext& c) { ON_FileContentClick(c, *record); }),
                                       .freeWidth = freeWidth})});
  });
  return entry("filePreview", wrap(p.contentPreviewWrapper, picture, idOf(*record)));
}

ZQMetadataFieldEntry ZQRecordListActions::resetUserLoginAttempts(const Record& record) const {
  auto user = std::dynamic_pointer_cast<TavrixUser>(record);
  ViewPtr icon = inPlace(ev::key(record->getKey("ZQResetUserLoginAttemptsIcon")), [this, record, user](const Place& place) {
    return ZQResetUserLoginAttemptsIcon::make(
        {.user = user, .onTap = place.click([this, record](ev::BuildContext& c) { ON_ResetUserLoginAttemptsClick(c, record); })});
  });
  return entry("resetUserLoginAttempts", icon);
}

ZQMetadataFieldEntry ZQRecordListActions::folderChildItemsIndicator(const Record& record) const {
  ViewPtr icon = inPlace(ev::key(record->getKey("ZQFolderChildItemsIndicator")), [this, record](const Place& place) {
    return ZQFolderChildItemsIndicator::make(
        {.folderId = idOf(*record), .onTap = place.click([this, record](ev::BuildContext& c) { ON_ChildFoldersClick(c, *record); })});
  });
  return entry("folderChildItemsIndicator", icon);
}

ZQMetadataFieldEntry ZQRecordListActions::fileDownload(const Record& record) const {
  ViewPtr icon = inPlace(ev::key(record->getKey("ZQFileDownloadIcon")), [this, record](const Place& place) {
    auto click = place.click([this, record](ev::BuildContext& c) { ON_FileDownloadClick(c, *record); });
    return ZQFileDownloadIcon::make({.recordId = idOf(*record), .onPressed = [click](std::int64_t) { click(); }});
  });
  return entry("fileDownload", icon);
}

ZQMetadataFieldEntry ZQRecordListActions::fileContent(const Record& record) const {
  ViewPtr icon = inPlace(ev::key(record->getKey("ZQFileContentIcon")), [this, record](const Place& place) {
    auto click = place.click([this, record](ev::BuildContext& c) { ON_FileContentClick(c, *record); });
    return ZQFileContentIcon::make({.recordId = idOf(*record), .onPressed = [click](std::int64_t) { click(); }});
  });
  return entry("fileContent", icon);
}

ZQMetadataFieldEntry ZQRecordListActions::itemInfo(const Record& record) const {
  ViewPtr icon = inPlace(ev::key(record->getKey("ZQItemInfoIcon")), [this, record](const Place& place) {
    return ZQItemInfoIcon::make(
        {.record = record, .onPressed = place.click([this, record](ev::BuildContext& c) { ON_InfoClick(c, *record); })});
  });
  return entry("itemInfo", icon);
}

ZQMetadataFieldEntry ZQRecordListActions::itemEdit(const Record& record) const {
  const auto& p = state_.params();
  ViewPtr icon;
  if (editOffered(*record)) {
    const bool disabled = state_.model().isDisabled(*record);
    icon = wrap(p.itemEditIconWrapper,
                inPlace(ev::key(record->getKey("ZQItemEditIcon")), [this, record, disabled](const Place& place) {
                  return ZQItemEditIcon::make(
                      {.record = record,
                       .onPressed = place.click([this, record](ev::BuildContext& c) { ON_EditClick(c, *record); }),
                       .disabled = disabled});
                }),
                idOf(*record));
  }
  return entry("itemEdit", ev::SizedBox({.key = ev::key("item.edit.icon"), .child = icon}));
}

ZQMetadataFieldEntry ZQRecordListActions::itemEditVolatile(const Record& record) const {
  const auto& p = state_.params();
  ViewPtr icon;
  if (editVolatileOffered(*record)) {
    const bool disabled = state_.model().isDisabled(*record);
    icon = wrap(p.itemEditVolatileIconWrapper,
                inPlace(ev::key(record->getKey("ZQItemEditVolatileIcon")), [this, record, disabled](const Place& place) {
                  return ZQItemEditVolatileIcon::make({.record = record,
                                                       .onPressed = place.click([this, record](ev::BuildContext& c) {
                                                         ON_EditVolatileClick(c, *record);
                                                       }),
                                                       .disabled = disabled});
                }),
                idOf(*record));
  }
  return entry("itemEditVolatile", ev::SizedBox({.key = ev::key("item.edit.volatile.icon"), .child = icon}));
}

ZQMetadataFieldEntry ZQRecordListActions::itemDuplicate(const Record& record) const {
  const auto& p = state_.params();
  ViewPtr icon;
  if (duplicateOffered(*record)) {
    const bool disabled = state_.model().isDisabled(*record);
    icon = wrap(p.itemDuplicateIconWrapper,
                inPlace(ev::key(record->getKey("ZQItemDuplicateIcon")), [this, record, disabled](const Place& place) {
                  return ZQItemDuplicateIcon::make({.record = record,
                                                    .onPressed = place.click([this, record](ev::BuildContext& c) {
                                                      ON_DuplicateClick(c, *record);
                                                    }),
                                                    .disabled = disabled});
                }),
                idOf(*record));
  }
  return entry("itemDuplicate", ev::SizedBox({.key = ev::key("item.duplicate.icon"), .child = icon}));
}

ZQMetadataFieldEntry ZQRecordListActions::itemDelete(const Record& record) const {
  ViewPtr icon = inPlace(ev::key(record->getKey("ZQItemDeleteIcon")), [this, record](const Place& place) {
    return ZQItemDeleteIcon::make(
        {.record = record, .onPressed = place.click([this, record](ev::BuildContext& c) { ON_DeleteItemClick(c, *record); })});
  });
  return entry("itemDelete", wrap(state_.params().itemDeleteIconWrapper, icon, idOf(*record)));
}

ZQMetadataFieldEntry ZQRecordListActions::impersonateUser(const Record& record) const {
  auto user = std::dynamic_pointer_cast<TavrixUser>(record);
  ViewPtr icon = inPlace(ev::key(record->getKey("ZQImpersonateUserIcon")), [this, record, user](const Place& place) {
    return ZQImpersonateUserIcon::make(
        {.user = user,
         .onImpersonate = place.click([this, record](ev::BuildContext& c) { ON_ImpersonateUserClick(c, *record); })});
  });
  return entry("impersonateUser", wrap(state_.params().impersonateUserIconWrapper, icon, idOf(*record)));
}

ZQMetadataFieldEntry ZQRecordListActions::actionsMenu(const Record& record) const {
  // The entries are rows of an icon and a text, each passed through the
  // owner's wrapper of its action; a choice runs with the button's context.
  ViewPtr button = inPlace(ev::key(record->getKey("ZQRecordListActionsMenu")), [this, record](const Place& place) {
    std::vector<material::ZQDropdownOption<std::string>> options;
    for (const auto& e : menuEntries(*record)) {
      ViewPtr row = ev::Row({.children = {material::ZQIcon::make({.icon = e.icon, .size = 24}), ev::Text(e.label)},
                             .spacing = 20,
                             .crossAlign = ev::CrossAlign::Center});
      if (e.wrapper) row = e.wrapper(row, idOf(*record));
      auto run = place.click([this, record, key = e.key](ev::BuildContext& c) { choose(c, record, key); });
      options.push_back({.child = row, .value = e.key, .onSelected = [run](const std::optional<std::string>&) { run(); }});
    }
    return ev::Padding({.padding = ev::EdgeInsets::all(8),
                        .child = material::ZQDropdown<std::string>::make({.options = std::move(options),
                                                                          .icon = material::ZQIcons::more,
                                                                          .mode = material::ZQDropdownMode::widget})});
  });
  return entry("actions", button);
}

std::vector<ZQMetadataFieldEntry> ZQRecordListActions::leading(const Record& record) const {
  const auto& p = state_.params();
  std::vector<ZQMetadataFieldEntry> out;
  if (p.showResourceLockIcon) out.push_back(resourceLock(record));
  if (p.showThumbnails) out.push_back(fileThumbnail(record));
  return out;
}

std::vector<ZQMetadataFieldEntry> ZQRecordListActions::trailing(const Record& record, bool withMenu) const {
  const auto& p = state_.params();
  std::vector<ZQMetadataFieldEntry> out;
  if (record->klass() == EntityClass::TavrixUser && state_.model().isAdministrator()) {
    out.push_back(resetUserLoginAttempts(record));
  }
  if (record->klass() == EntityClass::TavrixFolder) out.push_back(folderChildItemsIndicator(record));
  if (withMenu) {
    out.push_back(actionsMenu(record));
    return out;
  }
  if (p.showFileDownloadIcon && p.onFileDownload) out.push_back(fileDownload(record));
  if (p.showFileContentIcon) out.push_back(fileContent(record));
  if (p.showItemInfoIcon) out.push_back(itemInfo(record));
  if (p.showItemEditIcon) out.push_back(itemEdit(record));
  if (p.showItemEditVolatileIcon) out.push_back(itemEditVolatile(record));
  if (p.showItemDuplicateIcon) out.push_back(itemDuplicate(record));
  if (p.showItemDeleteIcon) out.push_back(itemDelete(record));
  if (p.showImpersonateUserIcon) out.push_back(impersonateUser(record));
  return out;
}

// ---- The action menu ----

std::vector<ZQRecordListActions::MenuEntry> ZQRecordListActions::menuEntries(const IDatabaseObject& record) const {
  const auto& p = state_.params();
  const TavrixText& texts = state_.texts();
  using Icons = material::ZQIcons;
  std::vector<MenuEntry> out;
  if (p.showItemEditIcon && p.onItemEdit && editOffered(record)) {
    out.push_back({"edit", std::string(texts.edit()), Icons::edit, p.itemEditIconWrapper});
  }
  if (p.showItemEditVolatileIcon && p.onItemEditVolatile && editVolatileOffered(record)) {
    out.push_back({"editVolatile", std::string(texts.temporaryEdit()), Icons::edit, p.itemEditVolatileIconWrapper});
  }
  if (p.showItemDuplicateIcon && p.onItemDuplicate && duplicateOffered(record)) {
    out.push_back({"duplicate", std::string(texts.duplicate()), Icons::copy, p.itemDuplicateIconWrapper});
  }
  if (p.showItemInfoIcon) out.push_back({"info", std::string(texts.information()), Icons::info});
  if (p.showFileDownloadIcon && p.onFileDownload) out.push_back({"download", std::string(texts.download()), Icons::fileDownload});
  if (p.showItemDeleteIcon) out.push_back({"delete", std::string(texts.deleteLabel()), Icons::trash, p.itemDeleteIconWrapper});
  if (p.showImpersonateUserIcon) {
    out.push_back({"impersonate", std::string(texts.impersonateUser()), Icons::user, p.impersonateUserIconWrapper});
  }
  return out;
}

void ZQRecordListActions::choose(ev::BuildContext& context, const Record& record, const std::string& key) const {
  if (key == "edit") ON_EditClick(context, *record);
  else if (key == "editVolatile") ON_EditVolatileClick(context, *record);
  else if (key == "duplicate") ON_DuplicateClick(context, *record);
  else if (key == "info") ON_InfoClick(context, *record);
  else if (key == "download") ON_FileDownloadClick(context, *record);
  else if (key == "delete") ON_DeleteItemClick(context, *record);
  else if (key == "impersonate") ON_ImpersonateUserClick(context, *record);
}

// ---- Clicks ----

namespace {

void selectThen(ZQRecordListState& state, ev::BuildContext& context, const IDatabaseObject& record,
                const ZQRecordAction& action) {
  state.selectionUpdate(context, idOf(record), true);
  if (action) action(context, idOf(record));
}

}  // namespace

void ZQRecordListActions::ON_InfoClick(ev::BuildContext& context, const IDatabaseObject& record) const {
  ZQTracerMixin::trace(actionsLogger());
  selectThen(state_, context, record, state_.params().onItemInfo);
}
void ZQRecordListActions::ON_EditClick(ev::BuildContext& context, const IDatabaseObject& record) const {
  ZQTracerMixin::trace(actionsLogger());
  selectThen(state_, context, record, state_.params().onItemEdit);
}
void ZQRecordListActions::ON_EditVolatileClick(ev::BuildContext& context, const IDatabaseObject& record) const {
  ZQTracerMixin::trace(actionsLogger());
  selectThen(state_, context, record, state_.params().onItemEditVolatile);
}
void ZQRecordListActions::ON_DuplicateClick(ev::BuildContext& context, const IDatabaseObject& record) const {
  ZQTracerMixin::trace(actionsLogger());
  selectThen(state_, context, record, state_.params().onItemDuplicate);
}
void ZQRecordListActions::ON_DeleteItemClick(ev::BuildContext& context, const IDatabaseObject& record) const {
  ZQTracerMixin::trace(actionsLogger());
  selectThen(state_, context, record, state_.params().onItemDelete);
}
void ZQRecordListActions::ON_ImpersonateUserClick(ev::BuildContext& context, const IDatabaseObject& record) const {
  ZQTracerMixin::trace(actionsLogger());
  selectThen(state_, context, record, state_.params().onImpersonateUser);
}

void ZQRecordListActions::ON_ResetUserLoginAttemptsClick(ev::BuildContext& context, const Record& record) const {
  ZQTracerMixin::trace(actionsLogger());
  state_.selectionUpdate(context, idOf(*record), true);
  auto user = std::dynamic_pointer_cast<TavrixUser>(record);
  auto client = ZQProvider<Client>::maybeOf(context);
  if (!user || !client) return;
  // The answer is not shown: the icon keeps what it read when it was built.
  client->tavrixUserPersister.unblockFailedSignInRequests(user).then([](bool) {});
}

std::string ZQRecordListActions::previewKindOf(const std::string& name) {
  const std::string lower = text::toLower(name);
  const auto dot = lower.rfind('.');
  return FilesWithPreview::getMappedType(dot == std::string::npos ? std::string_view() : std::string_view(lower).substr(dot + 1));
}

void ZQRecordListActions::ON_FileContentClick(ev::BuildContext& context, const IDatabaseObject& record) const {
  ZQTracerMixin::trace(actionsLogger());
  const std::string kind = previewKindOf(record.name);
  state_.selectionUpdate(context, idOf(record), true);
  if (const auto& action = state_.params().onFileContent) action(context, idOf(record), record.name, kind);
}

void ZQRecordListActions::ON_FileDownloadClick(ev::BuildContext& context, const IDatabaseObject& record) const {
  ZQTracerMixin::trace(actionsLogger());
  const std::string kind = previewKindOf(record.name);
  state_.selectionUpdate(context, idOf(record), true);
  if (const auto& action = state_.params().onFileDownload) action(context, idOf(record), record.name, kind);
}

void ZQRecordListActions::ON_ChildFoldersClick(ev::BuildContext& context, const IDatabaseObject& record) const {
  ZQTracerMixin::trace(actionsLogger());
  if (const auto& action = state_.params().onChildFoldersClick) action(context, idOf(record));
}

}  // namespace tavrix
