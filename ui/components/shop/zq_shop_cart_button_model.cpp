/*
 * Runs the cart button's state and its traffic with the bus, the stores and the service. Control
 * moves in hops: orderLineClick looks a record up and sends it off, onInfoResponse either reuses
 * the application that answered or has one started, and both routes end in openViewer, the second
 * by way of onStarted. One launch id, made at construction, ties these hops together. Asynchronous
 * steps and callbacks are bound to guard_, which dispose ends. start must be called before events
 * or store changes reach the model.
 */
#include "ui/components/shop/zq_shop_cart_button_model.h"

#include <optional>
#include <variant>

#include "core/events/app_events.h"
#include "core/json/json_text.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/data_stores/shop_cart_store.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/models/record_stores/store_user_info.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_component_tags.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "core/types/alert_event.h"
#include "core/types/zq_uuid_factory.h"
#include "protocol/client/client.h"
#include "protocol/client/service_protocol.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_shop_cart_item.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

const engine::log::Logger& shopCartButtonModelLogger() { return engine::log::Logger::get("ZQShopCartButtonModel"); }

// A look-up whose failure is reported as errors are: none after a failure,
// a null record when the service holds none.
template <class T>
ea::Future<std::optional<std::shared_ptr<T>>> reported(ea::Future<std::shared_ptr<T>> lookUp) {
  using Found = std::optional<std::shared_ptr<T>>;
  // The two levels of the result keep two outcomes apart. An empty optional means the call failed
  // and the failure has been reported here; an optional holding a null pointer means the call
  // succeeded without a record. openViewer relies on this: it logs "file not found" for the null
  // record but stays silent after a failure, which would otherwise be reported twice.
  return lookUp.then([](const std::shared_ptr<T>& record) { return Found(record); })
      .catchError([](std::exception_ptr failure) {
        ZQErrorHandlingMixin::doReportErrorResult(failure);
        return Found();
      });
}

}  // namespace

// The launch id is made once and kept for the model's life, because answers are matched against it
// later. launch() by contrast makes a new id per call.
ZQShopCartButtonModel::ZQShopCartButtonModel(ZQShopCartButtonModelParams params)
    : params_(std::move(params)), launchId_(ZQUuidFactory::instance().newUuid()) {}

// Disposing twice is harmless, so an owner may call dispose() itself before the model is
// destroyed.
ZQShopCartButtonModel::~ZQShopCartButtonModel() { dispose(); }

void ZQShopCartButtonModel::start() {
  // With a bus, the first start leaves subscriptions behind, so a second call stops here and
  // events are not handled twice.
  if (disposed() || !subscriptions_.empty()) return;
  if (params_.bus) {
    subscriptions_.push_back(params_.bus->on<ShopCartRefreshEvent>().listen(
        guard_.bind([this](const std::shared_ptr<const ShopCartRefreshEvent>&) {
          if (params_.cart) params_.cart->fetch();
        })));
    subscriptions_.push_back(params_.bus->on<ShopCartFinalizingEvent>().listen(
        guard_.bind([this](const std::shared_ptr<const ShopCartFinalizingEvent>& event) {
          // The pop-up closes whether finalising begins or ends. The flag is set before the
          // listeners are told, so a view that rebuilds on the notification reads the new value.
          closePopup();
          finalizing_ = event->finalizing;
          notifyListeners();
        })));
    subscriptions_.push_back(params_.bus->on<ZQApplicationInfoResponseEvent>().listen(
        guard_.bind([this](const std::shared_ptr<const ZQApplicationInfoResponseEvent>& event) { onInfoResponse(*event); })));
    subscriptions_.push_back(params_.bus->on<ZQApplicationStartedEvent>().listen(
        guard_.bind([this](const std::shared_ptr<const ZQApplicationStartedEvent>& event) { onStarted(*event); })));
  }
  // The count and the lines follow both stores.
  if (params_.cart) cartListener_ = params_.cart->addListener(guard_.bind([this] { notifyListeners(); }));
  // The items store is followed as well as the cart, since lineIds() draws on both: the cart gives
  // the current id, the items store the lines under it.
  if (params_.items) itemsListener_ = params_.items->addListener(guard_.bind([this] { notifyListeners(); }));
  // The fetch comes after the listeners are in place, so the change it brings is not missed.
  if (params_.cart) params_.cart->fetch();
}

void ZQShopCartButtonModel::dispose() {
  if (disposed()) return;
  for (auto& subscription : subscriptions_) subscription.cancel();
  subscriptions_.clear();
  // A listener id of 0 means none was added, as when start() never ran. Both stores are shared
  // with others and may outlive this model, so the callbacks that capture it have to be taken off
  // them.
  if (params_.cart && cartListener_) params_.cart->removeListener(cartListener_);
  if (params_.items && itemsListener_) params_.items->removeListener(itemsListener_);
  guard_.dispose();
  // The base is disposed last: the check at the top reads its disposed state, and the steps above
  // still belong to a live notifier.
  ZQChangeNotifier::dispose();
}

std::vector<std::int64_t> ZQShopCartButtonModel::lineIds() const {
  if (!params_.cart || !params_.items) return {};
  auto cartId = params_.cart->currentShopCartId();
  // Without a current cart the list is empty, and so the button's count is zero.
  if (!cartId) return {};
  std::vector<std::int64_t> ids;
  for (auto id : params_.items->findIds({.parentId = Value(*cartId)})) {
    // An id can be listed without its record being held. Such ids are left out, so that line(id)
    // finds a record for the ids returned: with 4, 7 and 9 listed and 7 not held, the result is 4,
    // 9.
    if (params_.items->findById(id)) ids.push_back(id);
  }
  return ids;
}

std::shared_ptr<TavrixShopCartItem> ZQShopCartButtonModel::line(std::int64_t id) const {
  return params_.items ? params_.items->findById(id) : nullptr;
}

void ZQShopCartButtonModel::closePopup() {
  // The callback is empty until a view sets it, and calling an empty std::function throws.
  if (onClosePopup) onClosePopup();
}

void ZQShopCartButtonModel::launchShopCart() { launch(tags::kShopCartApp); }
void ZQShopCartButtonModel::launchWebShop() { launch(tags::kShopApp); }

void ZQShopCartButtonModel::launch(const std::string& tag) {
  closePopup();
  // The fresh id serves as both launch id and component id. As it differs from launchId_, the
  // start of this application does not set off openViewer here.
  const std::string id = ZQUuidFactory::instance().newUuid();
  auto info = ZQApplicationInfo::make({.componentId = id, .componentTag = tag});
  ZQApplicationLauncherService::launch(id, info, params_.bus);
}

std::int64_t ZQShopCartButtonModel::customerId() const {
  // Gives 0 both without a user and for a user without a customer id; callers pass that 0 on to
  // the service as it is.
  return params_.user ? params_.user->customerId().value_or(0) : 0;
}

ea::Future<bool> ZQShopCartButtonModel::removeLine(std::int64_t lineId, const TavrixText& given) {
  // The caller's reference may end while this coroutine is suspended, and the texts are needed
  // after two awaits, so a lasting one is taken before the first.
  const TavrixText& texts = TavrixText::lasting(given);
  if (!params_.client || !params_.user) co_return false;
  auto client = params_.client;
  // The customer id and the client are taken as local copies, so the call's lambda captures them
  // by value and does not reach through this.
  const std::int64_t customerId = this->customerId();
  // The calls and their options are made outside the awaits: temporaries
  // in an awaited expression do not survive the suspension reliably.
  ClientCallOptions<std::shared_ptr<TavrixShopCartItem>> findOptions;
  findOptions.description = "remove: " + std::to_string(lineId);
  auto finding = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixShopCartItem>>(
      [client, customerId, lineId] { return client->tavrixShopCartItemPersister.findById(customerId, lineId); },
      std::move(findOptions));
  auto line = co_await guard_.bind(finding);
  // Two checks: no result at all, and a result that holds no record. Either way there is nothing
  // to delete.
  if (!line || !*line) co_return false;
  auto found = *line;
  ClientCallOptions<bool> deleteOptions;
  deleteOptions.description = "Delete shop cart line " + std::to_string(lineId);
  auto deleting = ZQClientCallMixin::doClientCall<bool>(
      [client, found] { return client->tavrixShopCartItemPersister.delete_(found); }, std::move(deleteOptions));
  auto deleted = co_await guard_.bind(deleting);
  if (!deleted || !*deleted) co_return false;
  if (params_.bus) {
    // The name comes from the record fetched before the deletion. Neither store is changed here;
    // the pop-up's lines follow when the stores notify.
    params_.bus->fire(AlertEvent(texts.deletedName(found->name), "", ErrorSeverity::ok));
  }
  co_return true;
}

// ---- Opening a line in the web-shop application ----

ea::Future<void> ZQShopCartButtonModel::orderLineClick(std::int64_t lineId) {
  auto stored = line(lineId);
  if (!stored) {
    ZQTracerMixin::warning(shopCartButtonModelLogger(), std::to_string(lineId) + " is not a ShopCartItem item");
    co_return;
  }
  // The marker goes on a copy: the cached line stays as the service has it.
  if (stored->trunk) {
    // send() writes the marker into the record it is given, hence the copyWith().
    send(stored->copyWith(), tags::kShopOrderTrunkFormSlideout);
    co_return;
  }
  if (!params_.client) co_return;
  auto client = params_.client;
  auto finding = reported(client->tavrixFilePersister.findById(customerId(), stored->belongsToId));
  auto found = co_await guard_.bind(finding);
  if (!found || !*found) co_return;
  auto file = *found;
  // A file without a type counts as an empty string and takes the general route below.
  const std::string fileType = file->fileType.value_or("");
  if (fileType == "lettrix" || fileType == "blocks") {
    // The store's fetch is started but not awaited; the request goes out without waiting for it.
    if (params_.files && file->id) params_.files->fetchById(Value(*file->id));
    send(file, kUserItemFormTag);
    co_return;
  }
  if (params_.definitions && stored->metadataDefinitionIds) {
    for (auto definitionId : *stored->metadataDefinitionIds) {
      // Definitions that the store does not hold are skipped, so their values do not travel with
      // the file.
      if (auto definition = params_.definitions->findById(definitionId)) {
        file->setField(definition->name, stored->getField(definition->name));
      }
    }
  }
  send(file, tags::kFileRecordViewerSlideout);
}

void ZQShopCartButtonModel::send(const std::shared_ptr<IDatabaseObject>& record, const std::string& viewer) {
  if (!params_.bus) return;
  // The marker must be set before the record is serialised below, as the payload is the one thing
  // that carries the viewer's name to openViewer.
  record->setField(kViewerField, Value(viewer));
  auto info = ZQApplicationInfo::make({.componentId = launchId_,
                                       .componentTag = tags::kShopApp,
                                       .payload = ServiceProtocol::serializeWithClassName(Value(record)),
                                       .ignorePayload = true});
  params_.bus->fire(ZQApplicationInfoRequestEvent(launchId_, info));
}

void ZQShopCartButtonModel::onInfoResponse(const ZQApplicationInfoResponseEvent& event) {
  if (event.launchId != launchId_) return;
  closePopup();
  std::string tag, payload;
  // The answer's value has two forms: the info that was requested, which gives tag and payload, or
  // a plain value whose text is the payload.
  if (const auto* requested = std::get_if<ZQApplicationInfoPtr>(&event.value)) {
    if (*requested) {
      tag = (*requested)->componentTag;
      payload = (*requested)->payload;
    }
  } else {
    payload = std::get<Value>(event.value).toString();
  }
  if (!event.info) {
    // The applications store starts it and reports the start (onStarted).
    auto info = ZQApplicationInfo::make(
        {.componentId = launchId_, .componentTag = tag, .payload = payload, .ignorePayload = true});
    if (params_.bus) params_.bus->fire(ZQApplicationStartEvent(launchId_, info));
    return;
  }
  if (params_.bus) params_.bus->fire(ZQApplicationActivateEvent(event.info));
  // A running application still has the payload of its own start, so the new one is put in its
  // place before openViewer decodes it.
  event.info->payload = payload;
  openViewer(event.info);
}

void ZQShopCartButtonModel::onStarted(const ZQApplicationStartedEvent& event) {
  // openViewer fires a start event for the order form under this same launch id, so the id alone
  // does not tell the shop's start from a child's. Child applications are passed over for that
  // reason.
  if (event.launchId != launchId_ || !event.info || event.info->childApp) return;
  openViewer(event.info);
}

void ZQShopCartButtonModel::pushInto(const std::string& appId, const std::shared_ptr<IDatabaseObject>& record) {
  ZQTracerMixin::finest(shopCartButtonModelLogger(), "PUSH: " + launchId_ + ", " + appId);
  if (params_.bus) params_.bus->fire(ZQApplicationPushEvent(appId, ServiceProtocol::serializeWithClassName(Value(record))));
}

ea::Future<void> ZQShopCartButtonModel::openViewer(std::shared_ptr<ZQApplicationInfo> info) {
  if (!info || !params_.client) co_return;
  std::shared_ptr<IDatabaseObject> record;
  try {
    // Decoding text that is not a valid record can throw. The failure is reported here and ends
    // the opening, with nothing pushed.
    record = IDatabaseObject::decode(info->payload);
  } catch (...) {
    ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
    co_return;
  }
  const std::string viewer = record->getString(kViewerField);
  record->removeField(kViewerField);
  // The id is copied out before the awaits: pushes and the order form address the application by
  // it.
  const std::string appId = info->componentId;
  auto client = params_.client;
  const std::int64_t customer = customerId();

  if (viewer == tags::kShopOrderTrunkFormSlideout) {
    auto findingFile = reported(client->tavrixFilePersister.findById(customer, record->getInteger("belongsToId")));
    auto file = co_await guard_.bind(findingFile);
    if (!file) co_return;
    if (!*file) {
      ZQTracerMixin::warning(shopCartButtonModelLogger(), "file not found");
      co_return;
    }
    // The folder itself is not used further on. The look-up makes sure it exists before the shop
    // is told to open it; a file without a parent is looked up under folder 0.
    auto findingFolder = reported(client->tavrixFolderPersister.findById(customer, (*file)->parentId.value_or(0)));
    auto folder = co_await guard_.bind(findingFolder);
    if (!folder) co_return;
    if (!*folder) {
      ZQTracerMixin::warning(shopCartButtonModelLogger(), "folder not found");
      co_return;
    }
    // The shop takes the file: it opens the file's folder with the file
    // selected (a pushed folder it would not take, and stay at its root).
    pushInto(appId, *file);
    // The order form's parameters name the line.
    const std::string parameters =
        jsonEncode(Value::map({{"@class", Value("TavrixShopCartItem")}, {"id", Value(record->id.value_or(0))}}));
    // The form gets its own component id, while parentId attaches it to the shop application. It
    // starts after the push, so the file is sent to the shop first.
    auto form = ZQApplicationInfo::make({.parentId = appId,
                                         .componentId = ZQUuidFactory::instance().newUuid(),
                                         .componentTag = tags::kShopOrderTrunkFormSlideout,
                                         .payload = parameters,
                                         .modal = true});
    if (params_.bus) params_.bus->fire(ZQApplicationStartEvent(launchId_, form));
    co_return;
  }
  if (viewer == kUserItemFormTag) {
    // Only loads the item's file; the form itself is the shop's.
    auto finding = reported(client->tavrixFilePersister.findById(customer, record->getInteger("belongsToShopItemId")));
    (void)co_await guard_.bind(finding);
    co_return;
  }
  // The decoded record supplies just the id here; what is pushed is the file as the service holds
  // it now.
  auto finding = reported(client->tavrixFilePersister.findById(customer, record->id.value_or(0)));
  auto file = co_await guard_.bind(finding);
  if (!file || !*file) co_return;
  pushInto(appId, *file);
}

}  // namespace tavrix
