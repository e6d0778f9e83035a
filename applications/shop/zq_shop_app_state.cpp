/*
 * Keeps the current folder, the selection and the busy flag behind a list of shop files, and
 * notifies listeners when they change. start() subscribes to pushes, works out the tile fields and
 * sets off a chain: look up the shop folder, load the cookie settings, fetch the files. From then
 * on navigation, a path click or a pushed file moves currentFolderId_. Calls that wait on a
 * service or store are coroutines awaited through guard_, which dispose() shuts down together with
 * the drawer timer and the push subscription. Stores and services may be null, so methods test
 * them before use.
 */
#include "applications/shop/zq_shop_app_state.h"

#include <algorithm>

#include "core/events/app_events.h"
#include "core/json/json_blob.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/store_user_info.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/translations/tavrix_text.h"
#include "core/values/record_ids.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "metadata/input_types/input_types.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/scaffold/applications/zq_application_events.h"

namespace tavrix {

using engine::async::Future;
using engine::async::Millis;

namespace {

constexpr Millis kShopDrawerDelay{1000};
constexpr Millis kShopPushDelay{1000};

const engine::log::Logger& shopLog() { return engine::log::Logger::get("ZQShopApp"); }

// Case counts in all three tests. The name "stockLevel" passes by its prefix, while "names" and
// "Stock" fail both name tests and pass only if the input type is in the list.
bool isShopFieldName(const std::string& name, const std::string& inputType) {
  static const char* const names[] = {"name", "approved", "media_omschrijving", "media_type"};
  static const char* const prefixes[] = {"shop", "trunk", "stock"};
  static const char* const types[] = {"ShopItemOrderButton", "ShopMetadataFieldComboBox", "ShopOrderAmountLimitInput",
                                      "ShopTrunkOrderButton", "ShopUserItemOrderButton"};
  for (const char* n : names) {
    if (name == n) return true;
  }
  for (const char* p : prefixes) {
    if (name.starts_with(p)) return true;
  }
  for (const char* t : types) {
    if (inputType == t) return true;
  }
  return false;
}

std::string lowerText(std::string text) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

ZQShopAppState::ZQShopAppState(ZQApplicationInfoPtr info, ZQShopAppServices services)
    : info_(std::move(info)), services_(std::move(services)), filtering_(std::make_shared<Filtering>()) {}

ZQShopAppState::~ZQShopAppState() { dispose(); }

std::vector<std::string> ZQShopAppState::shopFields(
    std::vector<std::shared_ptr<TavrixMetadataDefinition>> definitions,
    const std::function<std::string(const std::string&)>& viewerTag) {
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> kept;
  for (auto& d : definitions) {
    if (!d || !isShopFieldName(d->name, d->inputType)) continue;
    const std::string tag = viewerTag(d->inputType);
    // An empty tag means that no viewer is known for the input type. The tag is lowered before the
    // search, so "Dummy" and "dummy" both drop the definition.
    if (tag.empty() || lowerText(tag).find("dummy") != std::string::npos) continue;
    kept.push_back(d);
  }
  // Null entries were skipped above, so both sides can be dereferenced. The stable sort leaves
  // definitions that compare equal in the order they came in.
  std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a->compareTo(*b) < 0; });
  std::vector<std::string> names;
  for (const auto& d : kept) names.push_back(d->name);
  return names;
}

std::string ZQShopAppState::itemCountText(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " Item" : " Items");
}

// Gives 0 when there is no user or the user has no customer id, and the service calls below are
// then made with that 0.
std::int64_t ZQShopAppState::customerId() const {
  return services_.user && services_.user->customerId() ? *services_.user->customerId() : 0;
}

void ZQShopAppState::start() {
  if (services_.bus) push_ = services_.bus->registerHandler(this, &ZQShopAppState::EB_ApplicationPush);
  // Has to be set before initShopFolder(), which loads the settings through cookies_. For a
  // customer named "acme" the name is "zq-shop-app-acme".
  cookies_.cookieSettingsName = "zq-shop-app-" + services_.customerName;
  if (services_.definitions) {
    fields_ = shopFields(services_.definitions->find(), [](const std::string& inputType) -> std::string {
      const auto* type = InputTypes::instance().find(inputType);
      return type ? std::string(type->viewerTagName()) : std::string();
    });
  }
  initShopFolder();
}

// The destructor calls this as well, so each step has to bear a second run.
void ZQShopAppState::dispose() {
  push_.cancel();
  drawerTimer_.cancel();
  guard_.dispose();
  if (filtering_) filtering_->dispose();
  ZQChangeNotifier::dispose();
}

// The steps run in sequence because doFetchFiles() reads the folder that the first step found. A
// failed lookup is not reported: currentFolderId_ stays unset and the fetch goes on with folder 0.
Future<void> ZQShopAppState::initShopFolder() {
  if (services_.client) {
    // A static object, so that the reference below can bind to the defaults when the services
    // carry no configuration.
    static const ZQCustomerConfiguration defaults;
    const auto& configuration = services_.customerConfiguration ? *services_.customerConfiguration : defaults;
    auto finding = services_.client->tavrixFolderPersister.findByPathFragment(customerId(), configuration.folderShop());
    const auto found = co_await engine::async::outcomeOf(guard_, finding);
    if (!found.failed()) {
      currentFolderId_ = found.value();
      notifyListeners();
    }
  }
  if (services_.application) {
    auto loading = cookies_.doLoadCookieSettings(*services_.application);
    co_await guard_.bind(loading);
  }
  notifyListeners();
  auto fetching = doFetchFiles();
  co_await guard_.bind(fetching);
  notifyListeners();
}

// Fetches the files of the current folder, with 0 standing for no folder. Only when that succeeds
// with no files are the subfolders fetched too, to see whether the drawer has something to offer.
Future<void> ZQShopAppState::doFetchFiles() {
  if (!services_.files || !services_.folders) co_return;
  busy_ = true;
  notifyListeners();
  const std::int64_t folder = currentFolderId_.value_or(0);
  auto files = services_.files->fetch(Value(folder));
  // outcomeOf turns a failure into a value, so the code below still reaches the line that clears
  // busy_.
  const auto fetched = co_await engine::async::outcomeOf(guard_, files);
  std::exception_ptr failure = fetched.failed() ? fetched.failure() : nullptr;
  if (!failure && fetched.value().empty()) {
    // Folder 0 is no record, so the folder store is asked with nullopt instead. Folder 7 is asked
    // for as 7.
    auto folders = services_.folders->fetch(folder > 0 ? std::optional(folder) : std::nullopt);
    const auto children = co_await engine::async::outcomeOf(guard_, folders);
    if (children.failed()) {
      failure = children.failure();
    } else if (std::any_of(children.value().begin(), children.value().end(),
                           [](const auto& f) { return f && f->active; })) {
      // Reached only with no files and at least one active subfolder. A folder with neither leaves
      // the drawer alone.
      openDrawerDelayed();
    }
  }
  busy_ = false;
  notifyListeners();
  // Reported last, when the busy state is already cleared and listeners have been told. It covers
  // a failure of either fetch.
  if (failure) ZQErrorHandlingMixin::doReportErrorResult(failure);
}

void ZQShopAppState::openDrawerDelayed() {
  // The timer is kept in a member so that dispose() can cancel it. The callback is bound to guard_
  // because it reads services_ through this.
  drawerTimer_ = engine::async::Timer::run(kShopDrawerDelay, guard_.bind([this] {
    if (services_.openDrawer) services_.openDrawer();
  }));
}

// Loads first and switches last: currentFolderId_ changes only after the folder is found in the
// store and its files are fetched, so listeners are not sent to a folder whose files are still to
// come. An unknown id is logged and the current folder stays.
Future<void> ZQShopAppState::ON_NavigateTo(std::int64_t folderId) {
  shopLog().info("Navigate to: " + std::to_string(folderId));
  if (!services_.files || !services_.folders) co_return;
  auto folders = services_.folders->fetch(folderId);
  co_await guard_.bind(folders);
  if (!services_.folders->findById(folderId)) {
    shopLog().severe("absent");
    co_return;
  }
  auto files = services_.files->fetch(Value(folderId));
  co_await guard_.bind(files);
  currentFolderId_ = folderId;
  notifyListeners();
}

// No folder in the path becomes 0, which hides the list, as listVisible() wants an id above 0.
// Nothing is fetched here: the drawer opens if the store holds no files under that parent, whether
// or not there are subfolders.
void ZQShopAppState::ON_FolderPathClick(std::optional<std::int64_t> folderId) {
  currentFolderId_ = folderId.value_or(0);
  notifyListeners();
  if (services_.files && services_.files->findByParentId(Value(*currentFolderId_)).empty()) openDrawerDelayed();
}

void ZQShopAppState::ON_ListFilterSimple(Filtering::Filter filter) {
  // Logged before the move below, since a moved-from function can no longer tell whether it held a
  // filter.
  shopLog().finest("filter on: " + std::string(filter ? "a filter" : "none"));
  filtering_->setListFilterImpl2(std::move(filter));
}

void ZQShopAppState::ON_SelectionChanged(std::vector<std::int64_t> ids) {
  // Stops a notification for an unchanged selection. The comparison includes order, so {1, 2}
  // followed by {2, 1} counts as a change.
  if (ids == selectedRecordIds_) return;
  selectedRecordIds_ = std::move(ids);
  notifyListeners();
}

// Looks for the first FileLink definition marked useAsItemThumbnail and returns the record id
// stored in that field. If file 12 links to 40 the result is 40; with no such definition, or no
// record id in the field, it is 12.
std::int64_t ZQShopAppState::contentIdOf(std::int64_t fileId) const {
  auto file = services_.files ? services_.files->findById(fileId) : nullptr;
  if (!file || !services_.definitions) return fileId;
  for (std::int64_t id : file->metadataDefinitionIds.value_or(std::vector<std::int64_t>{})) {
    auto definition = services_.definitions->findById(id);
    if (!definition || definition->inputType != "FileLink") continue;
    if (!definition->settings || !definition->settings->getBoolean("useAsItemThumbnail")) continue;
    if (definition->id.value_or(0) > 0) {
      const Value linked = file->getField(definition->name);
      if (isRecordId(linked)) return toRecordId(linked);
    }
    // The first marked definition decides, even when its field is empty; later ones are not tried.
    break;
  }
  return fileId;
}

Future<void> ZQShopAppState::ON_FileItemContent(std::int64_t fileId, std::string name, std::string type,
                                                const TavrixText& texts) {
  // Both values are worked out before the first co_await, because texts is a reference that may
  // not outlive the wait.
  const std::int64_t open = contentIdOf(fileId);
  const std::string missing = texts.physicalFileNamedDoesNotExist(name);
  if (!services_.client) co_return;
  auto asking = services_.client->tavrixFilePersister.existsByName(customerId(), currentFolderId_.value_or(0), name, true);
  const auto exists = co_await engine::async::outcomeOf(guard_, asking);
  // A failed check is treated like a missing file, so both fire the same error event and no viewer
  // opens.
  if (exists.failed() || !exists.value()) {
    if (services_.bus) services_.bus->fire(SimpleErrorEvent(missing));
    co_return;
  }
  if (!services_.launch) co_return;
  // The type becomes part of the tag: "pdf" gives "zq-file-content-viewer-pdf-slideout". The
  // payload is the id from contentIdOf() as decimal text, which may differ from the file that was
  // clicked.
  services_.launch(ZQApplicationInfo::make({.parentId = applicationId(),
                                            .componentId = services_.newUuid ? services_.newUuid() : std::string(),
                                            .componentTag = std::string(kContentViewerTagPrefix) + "-" + type + "-slideout",
                                            .payload = std::to_string(open)}));
}

bool ZQShopAppState::ON_SlideoutOpened(bool open) {
  if (open == slideoutOpen_) return false;
  slideoutOpen_ = open;
  notifyListeners();
  return true;
}

void ZQShopAppState::EB_ApplicationPush(const ZQApplicationPushEvent& event) {
  // Pushes meant for another application are ignored.
  if (event.targetId != applicationId()) return;
  shopLog().info("Pushed data: " + event.pushValue);
  // Each value is applied a second after it came, a later one after it.
  engine::async::Timer::run(kShopPushDelay, guard_.bind([this, value = event.pushValue] { applyPushed(value); }));
}

Future<void> ZQShopAppState::applyPushed(std::string value) {
  std::shared_ptr<IDatabaseObject> record;
  try {
    record = IDatabaseObject::decode(value);
  } catch (...) {
    // Undecodable text ends up as a null record, so it takes the same "Not a file" exit as a
    // record of another type.
    record = nullptr;
  }
  auto file = std::dynamic_pointer_cast<TavrixFile>(record);
  if (!file) {
    shopLog().warning("Not a file: " + value);
    co_return;
  }
  if (!services_.client) co_return;
  // The parent folder is confirmed with the service before any state changes; on a failure or an
  // unknown folder the present folder and selection stay.
  auto finding = services_.client->tavrixFolderPersister.findById(customerId(), file->parentId.value_or(0));
  const auto found = co_await engine::async::outcomeOf(guard_, finding);
  if (found.failed()) {
    ZQErrorHandlingMixin::doReportErrorResult(found.failure());
    co_return;
  }
  const auto& folder = found.value();
  if (!folder || !folder->id) {
    shopLog().warning("Parent folder not found");
    co_return;
  }
  shopLog().info("GOT DATA");
  shopLog().info("folder name: " + folder->name);
  shopLog().info("folder id: " + std::to_string(*folder->id));
  shopLog().info("selected class: TavrixFile");
  shopLog().info("selected id: " + std::to_string(file->id.value_or(0)));
  currentFolderId_ = *folder->id;
  // Written directly instead of through ON_SelectionChanged(), so that one notification covers the
  // new folder and the new selection together.
  selectedRecordIds_ = {file->id.value_or(0)};
  notifyListeners();
}

}  // namespace tavrix
