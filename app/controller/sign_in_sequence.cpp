/*
 * Brings a signed-in account to a working desktop: makes sure a customer and the user's own record
 * exist, hands the record to the user model and fills the stores. run() drives the steps in that
 * order and checks signedIn() again between them, because a session can end during a wait. The
 * questions about the customers and the user record are sent ahead and kept in asked_ until
 * ensureUserRecord() takes them. Failures inside the steps are collected through noteFailure() and
 * told afterwards, while what reaches run()'s own catch decides whether the session stays.
 */
#include "app/controller/sign_in_sequence.h"

#include <exception>
#include <utility>

#include "app/controller/session_start_events.h"
#include "app/session/session_manager.h"
#include "core/events/app_events.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/data_stores/shop_cart_store.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/service/zq_service_state_models.h"
#include "core/reactive/event_bus.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/values/date_time.h"
#include "engine/async/error_text.h"
#include "engine/loading/first_frame_hold.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"

namespace tavrix {
namespace {

using engine::async::errorText;
using engine::async::Future;
using engine::log::Level;

}  // namespace

SignInSequence::SignInSequence(SignInSequenceParts parts)
    : parts_(std::move(parts)), log_(engine::log::Logger::get("SessionControllerState")) {}

bool SignInSequence::signedIn() const { return parts_.accounts && parts_.accounts->isSignedIn(); }

const std::vector<std::string>& SignInSequence::userDefinitionNames() {
  static const std::vector<std::string> names = {"name", "active", "email"};
  return names;
}

bool SignInSequence::emailMatchesDomain(const std::string& email, const std::optional<std::string>& domain) {
  if (!domain) return false;
  const auto at = email.find('@');
  const std::string part = at == std::string::npos ? email : email.substr(at);
  return text::toLower(part) == "@" + text::toLower(*domain);
}

Future<void> SignInSequence::run() {
  try {
    if (signedIn()) {
      // The user record's questions need no answer about the customers: they
      // are under way while that is asked.
      asked_ = askUserRecordQuestions();
      auto step = doEnsureDefaultCustomer();
      co_await guard_.bind(step);
    }
    if (signedIn()) {
      auto step = doEnsureTavrixUserRecord();
      co_await guard_.bind(step);
    }
    // Without the user's own record the desktop cannot open: the user is
    // told what failed instead of a desktop of nobody.
    if (signedIn() && *cut_) parts_.bus->fire(SessionAnswersBrokeOffEvent());
    // No customer id means that the model holds no user record. With a record in place the noted
    // failures stay untold, as the desktop can open.
    if (signedIn() && !parts_.user->customerId() && !failures_->empty()) {
      std::string what;
      for (const auto& failure : *failures_) what += (what.empty() ? "" : "; ") + failure;
      if (*oversized_) parts_.bus->fire(SessionAnswersTooLargeEvent());
      parts_.bus->fire(SessionStartFailedEvent(what));
    }
    if (signedIn()) {
      auto announced = fireSignedInLater();
      co_await guard_.bind(announced);
      // Cleared before the question, so that an earlier session's maintenance state does not
      // outlast a question that fails.
      if (parts_.maintenance) parts_.maintenance->resetMaintenance();
      if (signedIn()) {
        auto question = parts_.client->tavrixPublicApi.getMaintenanceMode();
        // Asked without doClientCall(), so a failure here is thrown into the catch below, unlike
        // those of the two ensure steps, which keep theirs to themselves.
        const bool maintenance = co_await guard_.bind(question);
        if (parts_.maintenance) parts_.maintenance->setMaintenance(maintenance);
      }
    }
  } catch (...) {
    const auto error = std::current_exception();
    // Tested first, so an answer that broke off is not taken for a service that gave none. After a
    // sign-out it falls through to the tests below.
    if (isCutAnswer(error) && signedIn()) {
      // The service answered in part: the session stays and is asked
      // about again, as when it does not answer.
      log_.warning("The service's answers broke off during session initialization: " + errorText(error));
      parts_.bus->fire(SessionAnswersBrokeOffEvent());
      if (!parts_.user->customerId()) parts_.bus->fire(SessionStartFailedEvent(errorText(error)));
    } else if (isServiceUnreachable(error)) {
      // No answer is no refusal: the session stays, and the session
      // controller runs the sequence again once the service answers.
      log_.warning("The service did not answer during session initialization: " + errorText(error));
    } else {
      log_.severe("Error during session initialization: " + errorText(error));
      // Errors that the tests above did not claim end the session, since SessionLifecycle answers
      // a lost connection with sessionEnd().
      parts_.bus->fireEvent(LostConnectionEvent::instance());
    }
  }
}

Future<void> SignInSequence::fireSignedInLater() {
  auto later = Future<void>::delayed(engine::async::Millis(0));
  co_await guard_.bind(later);
  if (signedIn()) parts_.bus->fireEvent(SignedInEvent::instance());
}

// Failures end here with a log line, so that the user record is still attempted when no customer
// could be checked or made. The first question also notes its failure for run()'s report.
Future<void> SignInSequence::doEnsureDefaultCustomer() {
  ZQTracerMixin::trace(log_);
  try {
    auto client = parts_.client;
    auto asked = ZQClientCallMixin::doClientCall<bool>(
        [client] { return client->tavrixPublicApi.isEmpty(); },
        handingFailureOn<bool>("checking if there are any customers", noteFailure("the customers")));
    const std::optional<bool> empty = co_await guard_.bind(asked);
    if (empty && *empty) {
      // The customers read meanwhile lack the one made now.
      if (asked_) asked_->customers.reset();
      std::string domain = parts_.defaultCustomerEmailDomain;
      if (domain.empty() && parts_.loadDefaultCustomerEmailDomain) {
        auto reading = parts_.loadDefaultCustomerEmailDomain();
        domain = co_await guard_.bind(reading);
      }
      const auto now = DateTime::now();
      auto customer = TavrixCustomer::create({
          .name = std::string(kDefaultCustomerName),
          .active = true,
          .version = 0,
          .createdAt = now,
          .updatedAt = now,
          .emailDomain = domain,
          .sortKey = std::string(),
          .customerId = 0,
      });
      auto inserted = ZQClientCallMixin::doClientCall<std::int64_t>(
          [client, customer] { return client->tavrixCustomerPersister.insert(customer); },
          {.description = "creating default customer"});
      co_await guard_.bind(inserted);
    }
  } catch (...) {
    ZQTracerMixin::finest(log_, errorText(std::current_exception()));
  }
}

// Gathers the customer stream into one future, without waiting. The callbacks share Reading
// through a shared_ptr, so it does not depend on the sequence staying alive. The first error or
// end settles the future: an end after an error changes nothing, and rows read before an error are
// not handed out.
Future<std::vector<std::shared_ptr<TavrixCustomer>>> SignInSequence::readCustomers() {
  struct Reading {
    std::vector<std::shared_ptr<TavrixCustomer>> customers;
    engine::async::Completer<std::vector<std::shared_ptr<TavrixCustomer>>> done;
  };
  auto reading = std::make_shared<Reading>();
  parts_.client->tavrixCustomerPersister.find().listen(
      [reading](const std::shared_ptr<TavrixCustomer>& customer) {
        if (customer) reading->customers.push_back(customer);
      },
      [reading](std::exception_ptr error) {
        if (!reading->done.isCompleted()) reading->done.completeError(error);
      },
      [reading] {
        if (!reading->done.isCompleted()) reading->done.complete(std::move(reading->customers));
      });
  return reading->done.future();
}

// Sends both questions at once and returns their futures unanswered; none while there is no
// account. They fail differently: customers throws when awaited, while user gives an empty
// optional after its failure was noted.
std::optional<SignInSequence::UserRecordQuestions> SignInSequence::askUserRecordQuestions() {
  const auto account = parts_.accounts->account();
  if (!account) return std::nullopt;
  auto client = parts_.client;
  const std::int64_t authId = account->authId;
  return UserRecordQuestions{
      .authId = authId,
      .customers = readCustomers(),
      .user = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixUser>>(
          [client, authId] { return client->tavrixUserPersister.findByAuthId(authId); },
          handingFailureOn<std::shared_ptr<TavrixUser>>("fetching user by auth id", noteFailure("the user record"))),
  };
}

// userInfo ties the record to the account by its auth id. Without a matching customer, customerId
// is 0. The name stays empty at first; ensureUserRecord() sets name and email after reading the
// record back.
std::shared_ptr<TavrixUser> SignInSequence::newUserRecord(const SessionAccount& account,
                                                          std::optional<std::int64_t> customerId,
                                                          std::vector<std::int64_t> definitionIds) const {
  const auto now = DateTime::now();
  return TavrixUser::create({
      .active = true,
      .createdAt = now,
      .customerId = customerId.value_or(0),
      .metadataDefinitionIds = std::move(definitionIds),
      .name = std::string(),
      .updatedAt = now,
      .userInfo = account.authId,
      .version = 0,
  });
}

// Keeps every failure of ensureUserRecord() except disposal as a note and returns normally, so
// run() goes on and decides by the model whether the user must be told.
Future<void> SignInSequence::doEnsureTavrixUserRecord() {
  ZQTracerMixin::trace(log_);
  std::exception_ptr failure;
  try {
    auto step = ensureUserRecord();
    co_await guard_.bind(step);
  } catch (const engine::async::DisposedError&) {
    // Cancelled: nothing to tell.
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    ZQTracerMixin::finest(log_, errorText(failure));
    noteFailure("the user record")(failure);
  }
}

// The callback holds copies of the three holders and not this, so it can run for a late answer
// without touching the sequence. It sets the two flags and clears neither, so one cut answer among
// several is enough to be reported.
std::function<void(std::exception_ptr)> SignInSequence::noteFailure(std::string what) {
  return [failures = failures_, oversized = oversized_, cut = cut_, what = std::move(what)](std::exception_ptr error) {
    if (isOversizedAnswer(error)) *oversized = true;
    if (isCutAnswer(error)) *cut = true;
    failures->push_back(what + ": " + errorText(error));
  };
}

Future<void> SignInSequence::ensureUserRecord() {
  const auto account = parts_.accounts->account();
  if (!account) co_return;
  auto client = parts_.client;
  const std::int64_t authId = account->authId;
  auto findUser = [client, authId] { return client->tavrixUserPersister.findByAuthId(authId); };

  // What was asked ahead for this account is taken; what is missing is asked now.
  auto asked = std::exchange(asked_, std::nullopt);
  // Answers for another account are useless: asked ahead for auth id 7 with 8 signed in now, both
  // questions are sent again.
  if (!asked || asked->authId != authId) asked = askUserRecordQuestions();
  if (!asked) co_return;
  // Empty when doEnsureDefaultCustomer() made a customer and dropped the earlier list.
  if (!asked->customers) asked->customers = readCustomers();
  const auto customers = co_await guard_.bind(*asked->customers);

  // Two levels of nothing: an empty optional means the question failed, a null pointer inside it
  // means the service has no record.
  const auto found = co_await guard_.bind(asked->user);
  if (!found) {
    // The question failed: that is no answer, not "no record". Creating a
    // record now could give the user a second one.
    ZQTracerMixin::finest(log_, "the user record could not be read");
    co_return;
  }
  std::shared_ptr<TavrixUser> user = *found;
  const bool existing = user != nullptr;

  if (!existing) {
    std::shared_ptr<TavrixCustomer> matched;
    // The first match in the order the service sent wins. Customers without a domain are passed
    // over.
    for (const auto& customer : customers) {
      if (emailMatchesDomain(account->email, customer->emailDomain)) {
        matched = customer;
        break;
      }
    }
    std::optional<std::int64_t> customerId;
    if (matched) customerId = matched->id;
    // Without a match there is no customer to load definitions for, and a store that already has
    // some is used as it is.
    if (customerId && parts_.definitions->length() == 0) {
      auto loading = parts_.definitions->fetchForCustomer(*customerId);
      co_await guard_.bind(loading);
    }
    std::vector<std::int64_t> definitionIds;
    for (const auto& name : userDefinitionNames()) {
      auto definition = parts_.definitions->findByName(name);
      // Names without a stored definition are left out, so the list may hold fewer than three ids,
      // in the order of the names.
      if (definition && definition->id) definitionIds.push_back(*definition->id);
    }
    auto record = newUserRecord(*account, customerId, std::move(definitionIds));
    auto inserting = ZQClientCallMixin::doClientCall<std::int64_t>(
        [client, record] { return client->tavrixUserPersister.insert(record); },
        {.description = "creating user record"});
    co_await guard_.bind(inserting);

    // The insert's result is not looked at: reading the record back shows whether it exists, and
    // this stored copy is the one to be named and updated.
    auto again = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixUser>>(
        findUser, {.description = "fetching user after creation"});
    const auto created = co_await guard_.bind(again);
    if (!created || !*created) {
      ZQTracerMixin::finest(log_, "the new user record could not be read back");
      co_return;
    }
    auto named = *created;
    named->setField("name", account->userName);
    named->setField("email", account->email);
    auto updating = ZQClientCallMixin::doClientCall<bool>(
        [client, named] { return client->tavrixUserPersister.update(named); },
        {.description = "updating user with name and email"});
    co_await guard_.bind(updating);

    // Read once more so that the model gets the record as the service holds it after the update.
    // If this fails, user becomes null, the model takes none and the loads are skipped.
    auto last = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixUser>>(
        findUser, {.description = "fetching user after creation"});
    const auto updated = co_await guard_.bind(last);
    user = updated ? *updated : nullptr;
  }

  auto taking = parts_.user->setUser(user);
  co_await guard_.bind(taking);
  if (!user) co_return;
  if (engine::loading::firstPaintPending()) {
    // The user's record chose the desktop of a start's first frame: what
    // follows waits until that frame is painted.
    auto painted = engine::loading::afterFirstPaint();
    co_await guard_.bind(painted);
  }

  if (existing) {
    // After the model took this sign-in's record, so that the checks see
    // the user's own customer and role.
    try {
      auto ensuring = doEnsureDevelopmentData();
      co_await guard_.bind(ensuring);
    } catch (...) {
      log_.warning("Failed to ensure development data: " + errorText(std::current_exception()));
    }
  }

  auto loads = firstLoads(user);
  co_await guard_.bind(loads);
}

// Loads in a fixed row, each step awaited before the next. An exception from one step skips the
// rest, including UserInfoEvent, and becomes a note in doEnsureTavrixUserRecord().
Future<void> SignInSequence::firstLoads(std::shared_ptr<TavrixUser> user) {
  auto customer = parts_.customers->fetchById(Value(user->customerId));
  co_await guard_.bind(customer);
  auto definitions = parts_.definitions->fetch();
  co_await guard_.bind(definitions);
  auto folders = parts_.folders->fetch(std::nullopt);
  co_await guard_.bind(folders);
  auto cart = parts_.shopCart->fetch();
  co_await guard_.bind(cart);
  auto groups = parts_.userGroups->fetch();
  co_await guard_.bind(groups);
  if (parts_.user->isDnaUser()) {
    if (auto linkId = parts_.user->dnaLinkRecordId()) {
      auto link = parts_.files->fetchById(Value(*linkId));
      co_await guard_.bind(link);
    }
    auto linking = parts_.user->dnaLinkRecordIds();
    const auto linkIds = co_await guard_.bind(linking);
    for (const auto id : linkIds) {
      auto linked = parts_.files->fetchById(Value(id));
      co_await guard_.bind(linked);
    }
  }
  if (parts_.loadDesktopConfiguration) {
    auto configuration = parts_.loadDesktopConfiguration(parts_.user->customerName());
    co_await guard_.bind(configuration);
  }
  // Fired last, when the loads above have completed, so its listeners can read the stores.
  parts_.bus->fire(UserInfoEvent(parts_.user->model(), user));
}

Future<void> SignInSequence::doEnsureDevelopmentData() {
  ZQTracerMixin::trace(log_);
  if (!signedIn()) co_return;
  auto client = parts_.client;
  auto asking = ZQClientCallMixin::doClientCall<std::string>([client] { return client->tavrixApplication.runMode(); },
                                                             {.description = "fetching run mode"});
  const auto runMode = co_await guard_.bind(asking);
  // Only a run mode that says so allows development data; no answer does not.
  const bool development =
      runMode && (runMode->find("development") != std::string::npos || runMode->find("staging") != std::string::npos);
  const auto customerId = parts_.user->customerId();
  // All four must hold. With run mode "staging-2" the search finds "staging", and a root user with
  // a customer and an empty folders store gets the data; "production" contains neither word and
  // changes nothing.
  if (development && parts_.user->isRootUser() && parts_.folders->length() == 0 && customerId) {
    const std::int64_t id = *customerId;
    auto creating = ZQClientCallMixin::doClientCall<void>(
        [client, id] { return client->tavrixCustomerPersister.createDevelopmentData(id); },
        {.description = "creating development data"});
    co_await guard_.bind(creating);
  }
}

}  // namespace tavrix
