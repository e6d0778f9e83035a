/*
 * Carries out an order as one coroutine, run, that finds or creates the cart, then creates or
 * updates the line, and closes in the ready state. All steps share one failure slot: client calls
 * fill it through their error callback, the component's own operations through try blocks, and
 * once it is filled the later steps are skipped. The line's name and fields are read from the
 * owner, the definition's settings and the shown container between the awaits, so they reflect the
 * moment of that step and not the moment of the click.
 */
#include "core/models/shop/zq_add_item_to_shop_cart_state_machine.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/formatters/date_time_extension.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/store_user_info.h"
#include "core/models/shared/app_helpers.h"
#include "core/reactive/event_bus.h"
#include "core/text/reg_exp.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "core/types/alert_event.h"
#include "core/values/record_ids.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_shop_cart.h"
#include "protocol/records/tavrix_shop_cart_item.h"

namespace tavrix {

namespace {

const engine::log::Logger& addItemToShopCartStateMachineLogger() { return engine::log::Logger::get("ZQAddItemToShopCart"); }

// Gives an empty object when the definition has no settings or they are not a map, so callers can
// use isEmpty and getField without a null test.
JsonObjectPtr settingsOf(const TavrixMetadataDefinition& definition) {
  if (!definition.settings || !definition.settings->toMap()) return JsonObjectV2::create();
  return JsonObjectV2::fromMap(Value(definition.settings->toMap()));
}

// Compares whole parts, keeps the first of equal ones and leaves the order as it is: "Poster",
// "A3", "Poster" gives "Poster, A3".
std::string joinDistinct(const std::vector<std::string>& parts) {
  std::vector<std::string> seen;
  std::string out;
  for (const auto& p : parts) {
    if (std::find(seen.begin(), seen.end(), p) != seen.end()) continue;
    if (!seen.empty()) out += ", ";
    seen.push_back(p);
    out += p;
  }
  return out;
}

// A failed step: the wrapper's callback keeps the failure for the error state.
template <class T>
ClientCallOptions<T> keepFailure(std::string description, std::shared_ptr<std::exception_ptr> failure) {
  // The callback answers with an empty optional, so the awaiting step gets a result instead of an
  // exception and has to look at the failure slot to tell an error from an answer.
  return {.description = std::move(description), .onError = [failure](std::exception_ptr e, const std::string&) {
            *failure = e;
            return engine::async::Future<std::optional<T>>::value(std::nullopt);
          }};
}

}  // namespace

ZQAddItemToShopCartStateMachine::ZQAddItemToShopCartStateMachine() = default;

ZQAddItemToShopCartStateMachine::~ZQAddItemToShopCartStateMachine() {
  // Cuts off a run that still waits, before the members it would use are destroyed.
  guard_.dispose();
  ZQTracerMixin::trace(addItemToShopCartStateMachineLogger());
}

void ZQAddItemToShopCartStateMachine::initAdditemToShopCart(AddItemToShopCartSetup setup) {
  if (setup_) throw std::logic_error("ZQAddItemToShopCartStateMachine is initialised already");
  // Held by shared pointer so that a run can keep its own reference to it.
  setup_ = std::make_shared<AddItemToShopCartSetup>(std::move(setup));
}

// Only the text from the last dot on is tried as an extension; when getMappedType knows no type
// for it, the whole text stays, dot included.
std::string ZQAddItemToShopCartStateMachine::caption(const std::string& text) {
  const auto dot = text.rfind('.');
  if (dot == std::string::npos) return text;
  if (FilesWithPreview::getMappedType(text.substr(dot)).empty()) return text;
  return text.substr(0, dot);
}

std::string ZQAddItemToShopCartStateMachine::removeMarkup(const std::string& text) {
  // Tags only: a lone ">" as in "A4 > A3" stays.
  static const text::RegExp tags("<[^>]*>");
  // "<b>Poster</b> A4 > A3" gives "Poster A4 > A3"; a "<" with no ">" after it stays too.
  return tags.replaceAll(text, "");
}

// Asks the container anew on each call, so the editors' current values are used. Null means either
// that no callback was given or that no container is shown; callers treat both alike.
std::shared_ptr<IDatabaseObject> ZQAddItemToShopCartStateMachine::shownContainerData() const {
  return setup_->containerData ? setup_->containerData() : nullptr;
}

// Needs initAdditemToShopCart first, as it reads the setup without a test. Works in two passes
// over the same "fields" list: first the owner's values, joined into one owner name, then the
// container's values.
std::string ZQAddItemToShopCartStateMachine::composeLineName() const {
  const auto& owner = *setup_->owner;
  const std::string ownerCaption = caption(owner.name);
  auto settings = settingsOf(*setup_->definition);
  Value fields = settings->getField("fields");
  std::string ownerName = ownerCaption;
  if (fields.isList() && !fields.asList()->empty()) {
    std::vector<std::string> parts{ownerCaption};
    for (const auto& id : fields.asList()->items) {
      if (!isRecordId(id)) continue;
      auto definition = setup_->findDefinition ? setup_->findDefinition(toRecordId(id)) : nullptr;
      // The owner adds a value only for a definition it carries; the container pass below has no
      // such condition.
      if (!definition || !owner.hasMetadataDefinitionId(*definition)) continue;
      Value value = owner.getField(definition->name);
      if (value.isNull()) continue;
      const std::string text = value.toString();
      // A value whose text is "null" counts as no value, like an empty one.
      if (text.empty() || text == "null") continue;
      parts.push_back(caption(text));
    }
    ownerName = joinDistinct(parts);
  }
  // The values that the shown container holds; the owner name is one part,
  // so a value that occurs in both is taken twice.
  std::vector<std::string> parts{ownerName};
  auto data = shownContainerData();
  if (data && !settings->isEmpty() && fields.isList()) {
    for (const auto& id : fields.asList()->items) {
      if (!isRecordId(id)) continue;
      auto definition = setup_->findDefinition ? setup_->findDefinition(toRecordId(id)) : nullptr;
      if (!definition) continue;
      Value value = data->getField(definition->name);
      if (value.isNull()) continue;
      const std::string text = value.toString();
      if (text.empty() || text == "null") continue;
      if (isRecordId(value)) {
        // A record id is never shown as a number: it becomes the label of the definition it names,
        // in the setup's locale, or is left out when no definition is found.
        auto named = setup_->findDefinition ? setup_->findDefinition(toRecordId(value)) : nullptr;
        if (named) parts.push_back(translationFromJsonString(Value(named->label), setup_->locale));
      } else {
        parts.push_back(text);
      }
    }
  }
  // With the owner name "Poster, A3" and a container value "A3" the parts differ as whole strings,
  // so the result is "Poster, A3, A3".
  return joinDistinct(parts);
}

// Copies the values of the definitions listed under "objects" to the line and records those
// definitions' ids on it. Used for new and for existing lines alike, so it adds to what the line
// holds and does not start afresh.
void ZQAddItemToShopCartStateMachine::copyFieldsToOrderLine(TavrixShopCartItem& line) const {
  ZQTracerMixin::finest(addItemToShopCartStateMachineLogger(), setup_->owner->toString());
  auto settings = settingsOf(*setup_->definition);
  std::shared_ptr<IDatabaseObject> source = setup_->owner;
  if (auto data = shownContainerData()) {
    // Leaves the line untouched, its definition ids included.
    if (settings->isEmpty()) return;
    // The container's values are merged into a copy, because the owner in the setup is shared and
    // must not take over edits meant for this order.
    source = std::dynamic_pointer_cast<IDatabaseObject>(copyModel(*setup_->owner));
    source->merge(*data);
  }
  Value objects = settings->getField("objects");
  if (!objects.isList()) return;
  // Starts from the ids the line has: a line with 4 and a list naming definitions 4 and 9 ends
  // with 4 and 9, without a second 4.
  std::vector<std::int64_t> ids = line.metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  for (const auto& id : objects.asList()->items) {
    if (!isRecordId(id)) continue;
    auto definition = setup_->findDefinition ? setup_->findDefinition(toRecordId(id)) : nullptr;
    if (!definition) continue;
    if (definition->id && *definition->id > 0 && std::find(ids.begin(), ids.end(), *definition->id) == ids.end()) {
      ids.push_back(*definition->id);
    }
    Value value = source->getField(definition->name);
    // A null value is not written, so on an existing line the earlier value stays.
    if (!value.isNull()) line.setField(definition->name, value);
  }
  line.metadataDefinitionIds = ids;
}

void ZQAddItemToShopCartStateMachine::announce(const std::string& message) {
  setup_->eventBus->fire(AlertEvent(message, "", ErrorSeverity::ok));
}

// Only reports; run goes on to stateReady afterwards, which is what makes the control usable
// again.
void ZQAddItemToShopCartStateMachine::stateError(std::exception_ptr error) {
  ZQTracerMixin::trace(addItemToShopCartStateMachineLogger());
  if (error) ZQErrorHandlingMixin::doReportErrorResult(error);
}

void ZQAddItemToShopCartStateMachine::stateReady() {
  ZQTracerMixin::trace(addItemToShopCartStateMachineLogger());
  // Cleared before doEnable, so code called from there already sees the machine as free.
  busy_ = false;
  doEnable();
}

engine::async::Future<void> ZQAddItemToShopCartStateMachine::doOrder() {
  // Before the setup is given, or during a run, the caller gets a finished future; it does not
  // tell that nothing was ordered.
  if (busy_ || !setup_) return engine::async::Future<void>::value();
  return run();
}

engine::async::Future<void> ZQAddItemToShopCartStateMachine::run() {
  // The setup stays alive for the run; the run waits through the guard, so
  // it never goes on once the machine is gone. Everything that lives across a suspension is
  // declared at the top of the coroutine.
  auto setup = setup_;
  // Shared with the error callbacks of the client calls, which write to it; every step below tests
  // it before going on.
  auto failure = std::make_shared<std::exception_ptr>();
  std::shared_ptr<Client> client = setup->client;
  std::shared_ptr<IStoreUserInfo> user = setup->userInfo;
  std::optional<std::shared_ptr<TavrixShopCart>> cart;
  std::shared_ptr<TavrixShopCart> newCart;
  std::optional<std::int64_t> newId;
  std::optional<std::shared_ptr<TavrixShopCartItem>> existing;
  std::optional<std::shared_ptr<TavrixShopCartItem>> fetched;
  std::shared_ptr<TavrixShopCartItem> line;
  std::optional<bool> updated;
  std::string name;
  std::string message;
  std::exception_ptr stepError;
  std::int64_t cartId = 0;
  const std::int64_t customerId = user->customerId().value_or(0);
  const std::int64_t userId = user->userId().value_or(0);
  const std::int64_t ownerId = setup->owner->id.value_or(0);
  const std::string ownerClass(entityClassName(setup->owner->klass()));
  bool done = false;
  // Each call is started in a statement of its own and then awaited: a
  // temporary that holds captures must not live inside an awaited
  // expression.
  engine::async::Future<std::optional<std::shared_ptr<TavrixShopCart>>> pendingCart;
  engine::async::Future<std::optional<std::int64_t>> pendingId;
  engine::async::Future<std::optional<std::shared_ptr<TavrixShopCartItem>>> pendingLine;
  engine::async::Future<std::optional<bool>> pendingUpdate;

  ZQTracerMixin::trace(addItemToShopCartStateMachineLogger(), "stateStart");
  // Raised before the first co_await, so a doOrder that arrives while this run waits returns at
  // once.
  busy_ = true;
  // From here on a failure in any step, the owner's own included, ends in the
  // ready state.
  try {
    doDisable();
  } catch (...) {
    *failure = std::current_exception();
  }

  if (!*failure) {
    // The calls capture plain values and shared pointers, never this, so a call still under way
    // does not depend on the machine being alive.
    pendingCart = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixShopCart>>(
        [client, customerId, userId] { return client->tavrixShopCartPersister.exists(customerId, userId); },
        keepFailure<std::shared_ptr<TavrixShopCart>>("check if shop cart exists", failure));
    cart = co_await guard_.bind(pendingCart);
  }
  // No cart, or a cart without an id, leaves cartId at 0, which leads to the creation step.
  if (!*failure && cart && *cart) cartId = (*cart)->id.value_or(0);

  if (!*failure && cartId == 0) {
    ZQTracerMixin::trace(addItemToShopCartStateMachineLogger(), "stateCartCreate");
    newCart = IDatabaseObject::forClass<TavrixShopCart>(EntityClass::TavrixShopCart);
    newCart->customerId = customerId;
    newCart->userId = userId;
    newCart->userName = user->userName();
    newCart->name = DateTimeExtension::toFormattedDateTime(DateTime::now());
    pendingId = ZQClientCallMixin::doClientCall<std::int64_t>(
        [client, newCart] { return client->tavrixShopCartPersister.insert(newCart); },
        keepFailure<std::int64_t>("create shop cart", failure));
    newId = co_await guard_.bind(pendingId);
    // An answer without a positive id counts as a failure even if the call raised no error;
    // otherwise the line would be looked up and stored under cart 0.
    if (!*failure && (!newId || *newId < 1)) {
      *failure = std::make_exception_ptr(std::runtime_error("The shop cart was not created"));
    }
    if (!*failure) cartId = *newId;
  }

  if (!*failure) {
    ZQTracerMixin::trace(addItemToShopCartStateMachineLogger(), "stateCartExists");
    shopCart_ = cartId;
    pendingLine = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixShopCartItem>>(
        [client, customerId, cartId, ownerId, ownerClass] {
          return client->tavrixShopCartItemPersister.exists(customerId, cartId, ownerId, ownerClass);
        },
        keepFailure<std::shared_ptr<TavrixShopCartItem>>("check if shop cart item exists", failure));
    existing = co_await guard_.bind(pendingLine);
  }

  // Reached with no failure, an empty optional and a null pointer both mean that the cart has no
  // line for this owner yet.
  if (!*failure && !(existing && *existing)) {
    ZQTracerMixin::trace(addItemToShopCartStateMachineLogger(), "stateItemCreate");
    // The component's operations may throw. Caught here, the exception still leads to stateReady;
    // escaping, it would leave busy_ set and the control disabled.
    try {
      name = removeMarkup(composeLineName());
      line = IDatabaseObject::forClass<TavrixShopCartItem>(EntityClass::TavrixShopCartItem);
      copyFieldsToOrderLine(*line);
      doAddExtraDataToOrderLine(*line);
      // Name, keys and amount are assigned after the copied fields and the component's extra data,
      // so these assignments have the last word.
      line->name = name;
      line->customerId = customerId;
      line->userId = user->userId();
      line->parentId = cartId;
      line->belongsToId = ownerId;
      line->belongsToClass = ownerClass;
      // A new line starts with at least 1: an amount of 0 or -2 becomes 1.
      line->amount = std::max(1, getAmount());
    } catch (...) {
      *failure = std::current_exception();
    }
    if (!*failure) {
      pendingId = ZQClientCallMixin::doClientCall<std::int64_t>(
          [client, line] { return client->tavrixShopCartItemPersister.insert(line); },
          keepFailure<std::int64_t>("create shop cart item", failure));
      newId = co_await guard_.bind(pendingId);
      if (!*failure && (!newId || *newId < 1)) {
        *failure = std::make_exception_ptr(std::runtime_error("The shop cart item was not created"));
      }
      if (!*failure) {
        const TavrixText& texts = *setup->texts;
        // Without a name the general text is used, as there is nothing to put into the named one.
        message = name.empty() ? std::string(texts.addedToShopCartLabel()) : texts.nameAddedToShopCart(name);
        done = true;
      }
    }
  } else if (!*failure) {
    ZQTracerMixin::trace(addItemToShopCartStateMachineLogger(), "stateItemExists");
    try {
      // Used for the message alone; this branch does not assign the line's name.
      name = composeLineName();
    } catch (...) {
      *failure = std::current_exception();
    }
    if (!*failure) {
      // Only the id is taken from the line found above. The record that is changed and sent back
      // is the one fetched by that id.
      const std::int64_t lineId = (*existing)->id.value_or(0);
      pendingLine = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixShopCartItem>>(
          [client, customerId, lineId] { return client->tavrixShopCartItemPersister.findById(customerId, lineId); },
          keepFailure<std::shared_ptr<TavrixShopCartItem>>("check if shop cart item exists", failure));
      fetched = co_await guard_.bind(pendingLine);
    }
    // A line that is gone by now: back to ready without a message.
    if (!*failure && fetched && *fetched) {
      ZQTracerMixin::trace(addItemToShopCartStateMachineLogger(), "stateItemUpdate");
      line = *fetched;
      try {
        copyFieldsToOrderLine(*line);
        doAddExtraDataToOrderLine(*line);
        // Adds to the stored amount, with 1 as the floor: 3 and 2 give 5, 3 and -5 give 1.
        line->amount = std::max<std::int64_t>(1, line->amount + getAmount());
      } catch (...) {
        *failure = std::current_exception();
      }
      if (!*failure) {
        pendingUpdate = ZQClientCallMixin::doClientCall<bool>(
            [client, line] { return client->tavrixShopCartItemPersister.update(line); },
            keepFailure<bool>("update shop cart item", failure));
        updated = co_await guard_.bind(pendingUpdate);
        // Both false and an empty answer count as not updated, so no success message is told.
        if (!*failure && !(updated && *updated)) {
          *failure = std::make_exception_ptr(std::runtime_error("The shop cart item was not updated"));
        }
        if (!*failure) {
          message = setup->texts->nameUpdated(name);
          done = true;
        }
      }
    }
  }

  // The order matters: the error or message goes out first, then the machine becomes ready, and
  // onAddedToShopCart comes last, so that it may start a new order without being turned away by
  // busy_.
  if (*failure) stateError(*failure);
  if (done) announce(message);
  stateReady();
  if (done) onAddedToShopCart();
}

}  // namespace tavrix
