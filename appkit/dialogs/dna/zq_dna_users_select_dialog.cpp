/*
 * Lets the user move people between a list of candidates and a list of those linked to one shop,
 * then writes the difference to the user records. The model keeps the ids found at loading time in
 * linked_ and the current choice in chosen_; both lists on screen are computed from the users
 * store and chosen_, and Apply compares the two id lists. The dialog's state creates the model,
 * starts it from a post-frame callback and rebuilds when it notifies. A picklist change goes to
 * setChosen(), whose notification leads to a build with new lists.
 */
#include "appkit/dialogs/dna/zq_dna_users_select_dialog.h"

#include <algorithm>
#include <optional>

#include "appkit/slideouts/zq_slideout_records.h"
#include "appkit/slideouts/zq_validation_summary.h"
#include "core/events/app_events.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "core/values/record_ids.h"
#include "engine/async/outcome.h"
#include "engine/async/stream.h"
#include "engine/log/logger.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/overlay.h"
#include "lists/filters/zq_list_filter_simple.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/records/tavrix_user_group.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/picklist/zq_picklist.h"
#include "ui/kit/material/zq_dialog.h"

namespace tavrix {

namespace ea = engine::async;
namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const engine::log::Logger& dnaLogger() { return engine::log::Logger::get("ZQDnaUsersSelectDialog"); }

bool contains(const std::vector<std::int64_t>& ids, std::int64_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A user without groups is in none, and an empty groups list matches nobody. left() relies on the
// second case for required_.
bool inAny(const TavrixUser& user, const std::vector<std::int64_t>& groups) {
  for (std::int64_t g : user.userGroupIds.value_or(std::vector<std::int64_t>{})) {
    if (contains(groups, g)) return true;
  }
  return false;
}

// The ids the stream delivers, to its end.
ea::Future<std::vector<std::int64_t>> collected(ea::Stream<std::int64_t> stream, ea::LifetimeGuard& guard) {
  // Shared by the three callbacks, which keep it alive after collected() has returned. It also
  // holds the subscription for as long as the ids arrive.
  struct Collecting {
    ea::Completer<std::vector<std::int64_t>> completer;
    std::vector<std::int64_t> ids;
    ea::StreamSubscription sub;
  };
  auto state = std::make_shared<Collecting>();
  state->sub = stream.listen(
      guard, [state](const std::int64_t& id) { state->ids.push_back(id); },
      [state](std::exception_ptr e) {
        // A completer takes one result, so both endings check first. After an error the ids
        // gathered so far are not delivered, just the error.
        if (!state->completer.isCompleted()) state->completer.completeError(e);
      },
      [state] {
        if (!state->completer.isCompleted()) state->completer.complete(state->ids);
      });
  return state->completer.future();
}

// Without a customer configuration the standard field names apply, here and in linksName().
std::string linkName(const ZQCustomerConfiguration* c) { return c ? c->metaUserDnaLink() : "userShopDnaLink"; }
std::string linksName(const ZQCustomerConfiguration* c) { return c ? c->metaUserDnaLinks() : "userShopDnaLinks"; }

// Reads the two link fields leniently: a main field that holds no record id leaves main at 0,
// which link() takes as "no main shop", and list entries that are no record ids are dropped. A
// later write stores the list without them.
ZQDnaUsersSelectModel::Links linksOf(const IDatabaseObject& user, const std::string& main, const std::string& all) {
  ZQDnaUsersSelectModel::Links links;
  const Value first = user.getField(main);
  if (isRecordId(first)) links.main = toRecordId(first);
  const Value list = user.getField(all);
  if (list.isList()) {
    for (const Value& v : *list.asList()) {
      if (isRecordId(v)) links.all.push_back(toRecordId(v));
    }
  }
  return links;
}

}  // namespace

// ---- The model ----

ZQDnaUsersSelectModel::ZQDnaUsersSelectModel(ZQDnaUsersServices services, std::int64_t customerId,
                                             std::int64_t dnaFileId)
    : services_(std::move(services)), customerId_(customerId), dnaFileId_(dnaFileId) {
  // An unknown file gets a blank record instead of null, so canApply() and write() can read
  // record_ without a check.
  if (services_.files) record_ = services_.files->findById(dnaFileId_);
  if (!record_) record_ = IDatabaseObject::forClass(EntityClass::TavrixFile);
}

// The dialog's state calls dispose() as well, so it runs twice there and has to stand a repeat.
ZQDnaUsersSelectModel::~ZQDnaUsersSelectModel() { dispose(); }

ea::Future<void> ZQDnaUsersSelectModel::start() {
  return load().catchError([](std::exception_ptr) { dnaLogger().finest("the linked users were not all loaded"); });
}

// The order matters: the group ids come from the fetched groups store, and the links are asked for
// last. Without a client, users store or user groups store nothing is loaded and both lists stay
// as they are.
ea::Future<void> ZQDnaUsersSelectModel::load() {
  if (!services_.client || !services_.users || !services_.userGroups) co_return;
  auto users = services_.users->fetch();
  co_await guard_.bind(users);
  auto groups = services_.userGroups->fetch();
  co_await guard_.bind(groups);
  // A group name the store does not know adds no id, so that group then excludes nobody.
  for (const char* name : {"manager", "admin", "uploader"}) {
    if (auto g = services_.userGroups->findByName(name); g && g->id) excluded_.push_back(*g->id);
  }
  if (auto g = services_.userGroups->findByName("campaign"); g && g->id) required_.push_back(*g->id);
  // Shows the candidates before the links are known; linked_ and chosen_ are still empty from
  // loading at this point.
  notifyListeners();
  auto linking = collected(services_.client->tavrixDnaUtilities.findUserIdsLinkedToDnaRecord(customerId_, dnaFileId_),
                           guard_);
  const auto linked = co_await guard_.bind(linking);
  auto describing = services_.client->tavrixDnaUtilities.getDnaLinkDescription(customerId_, dnaFileId_);
  const std::string title = co_await guard_.bind(describing);
  // Set together after both answers have come, so a failure of either request leaves title and
  // links untouched. The choice starts equal to the links, which makes an Apply without edits
  // write nothing.
  linked_ = linked;
  title_ = title;
  chosen_ = linked_;
  notifyListeners();
}

// Replaces the whole choice with the right-hand records; entries that are null or have no id are
// left out.
void ZQDnaUsersSelectModel::setChosen(const std::vector<std::shared_ptr<IDatabaseObject>>& right) {
  chosen_.clear();
  for (const auto& r : right) {
    if (r && r->id) chosen_.push_back(*r->id);
  }
  notifyListeners();
}

ZQDnaUsersSelectModel::Users ZQDnaUsersSelectModel::left() const {
  Users out;
  if (!services_.users) return out;
  for (const auto& u : services_.users->find()) {
    // While required_ is empty, before loading or when there is no "campaign" group, the last test
    // fails for each user and the list is empty. A user without an id is compared as 0.
    if (u->active && !contains(chosen_, u->id.value_or(0)) && !inAny(*u, excluded_) && inAny(*u, required_)) {
      out.push_back(u);
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->name < b->name; });
  return out;
}

// A chosen id the store does not hold yields no row here. The next setChosen() then drops it from
// chosen_ too, and write() copes with that by skipping users it cannot find.
ZQDnaUsersSelectModel::Users ZQDnaUsersSelectModel::right() const {
  Users out;
  if (!services_.users) return out;
  for (const auto& u : services_.users->find()) {
    if (contains(chosen_, u->id.value_or(0))) out.push_back(u);
  }
  return out;
}

bool ZQDnaUsersSelectModel::canApply() const { return record_->id.value_or(0) > 0; }

// Changes only what is missing and says whether a write is needed. For shop 7, main 0 with no
// shops becomes main 7 and {7}; main 5 with {5} keeps main 5 and gets {5, 7}; main 5 with {5, 7}
// returns false.
bool ZQDnaUsersSelectModel::link(Links& links, std::int64_t shop) {
  bool changed = false;
  if (links.main <= 0) {
    links.main = shop;
    changed = true;
  }
  if (!contains(links.all, shop)) {
    links.all.push_back(shop);
    changed = true;
  }
  return changed;
}

bool ZQDnaUsersSelectModel::unlink(Links& links, std::int64_t shop) {
  bool changed = false;
  // The erase has to come before the main shop is replaced, or front() could be the shop being
  // removed. For shop 7, main 7 with {7, 9} becomes main 9 with {9}, and main 7 with {7} becomes
  // main 0 with an empty list.
  if (auto at = std::find(links.all.begin(), links.all.end(), shop); at != links.all.end()) {
    links.all.erase(at);
    changed = true;
  }
  if (links.main == shop) {
    links.main = links.all.empty() ? 0 : links.all.front();
    changed = true;
  }
  return changed;
}

// A second call while one is writing gets false at once, which leaves closing the dialog to the
// first. The texts are passed on by reference and used after awaits, so they must outlive the
// returned future.
ea::Future<bool> ZQDnaUsersSelectModel::apply(const TavrixText& texts) {
  if (applying_) return ea::Future<bool>::value(false);
  applying_ = true;
  return write(texts).then(guard_.bind([this](bool done) {
    applying_ = false;
    return done;
  }));
}

ea::Future<bool> ZQDnaUsersSelectModel::write(const TavrixText& texts) {
  // Takes the ids by value, so the members keep their order. Chosen {3, 1} against linked {1, 3}
  // counts as no change, and Apply ends without a write.
  auto sorted = [](std::vector<std::int64_t> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  if (sorted(chosen_) == sorted(linked_)) co_return true;
  const auto* config = services_.configuration.get();
  const std::string main = linkName(config), all = linksName(config);
  auto mainDefinition = services_.definitions ? services_.definitions->findByName(main) : nullptr;
  auto allDefinition = services_.definitions ? services_.definitions->findByName(all) : nullptr;
  // Returns true although nothing was written, so the dialog closes.
  if (!mainDefinition || !allDefinition || !services_.users) co_return true;
  const std::int64_t shop = record_->id.value_or(0);
  // The union of both lists without duplicates, former links first. With linked {1, 2} and chosen
  // {2, 3} it is 1, 2, 3: user 1 is unlinked, 2 is passed over and 3 is linked.
  std::vector<std::int64_t> order;
  for (const auto& list : {linked_, chosen_}) {
    for (std::int64_t id : list) {
      if (!contains(order, id)) order.push_back(id);
    }
  }
  for (std::int64_t id : order) {
    const bool wasLinked = contains(linked_, id), isChosen = contains(chosen_, id);
    if (wasLinked == isChosen) continue;
    auto cached = services_.users->findById(id);
    // Covers ids the service reported but the store lacks. They have no row in the right list, so
    // they can look unlinked after an edit; skipping them leaves those users' links alone.
    if (!cached) continue;
    Links links = linksOf(*cached, main, all);
    // Fields that already agree need no write. When Apply is repeated after stopping halfway,
    // users written before are passed over here once the store has their new fields.
    if (!(isChosen ? link(links, shop) : unlink(links, shop))) continue;
    // A copy: the store shows what the service stored once it tells of it.
    auto user = std::static_pointer_cast<TavrixUser>(ZQSlideoutRecords::copyOf(*cached));
    // Both definitions go on the record along with the values, also when just one of the two
    // fields has changed.
    user->addMetadataDefinitionId(*mainDefinition);
    user->addMetadataDefinitionId(*allDefinition);
    user->setField(main, Value(links.main));
    user->setField(all, Value::intList(links.all));
    auto updating = services_.client->tavrixUserPersister.update(user);
    // A failure comes back as a value to test, not as an exception. Users written earlier in the
    // loop stay written, since nothing is rolled back.
    const auto updated = co_await ea::outcomeOf(guard_, updating);
    if (updated.failed()) {
      ZQErrorHandlingMixin::doReportErrorResult(updated.failure());
      co_return false;
    }
    if (!updated.value()) {
      services_.bus->fire(SimpleErrorEvent(ZQValidationSummary::notSaved(user->name, texts)));
      co_return false;
    }
  }
  co_return true;
}

void ZQDnaUsersSelectModel::dispose() {
  // The guard goes before the notifier, because the steps bound to it call notifyListeners().
  guard_.dispose();
  ChangeNotifier::dispose();
}

// ---- The dialog ----

namespace {

class DnaUsersSelectState final : public ev::State<ZQDnaUsersSelectDialog> {
 public:
  void initState() override {
    ZQDnaUsersServices s{.users = context().maybeRead<UsersStore>(),
                         .userGroups = context().maybeRead<UserGroupsStore>(),
                         .definitions = context().maybeRead<MetadataDefinitionsStore>(),
                         .files = context().maybeRead<FilesStore>(),
                         .configuration = context().maybeRead<ZQCustomerConfiguration>()};
    // The services struct holds the client and bus as plain pointers, so the state keeps the
    // shared pointers as members for as long as the model may use them.
    client_ = context().maybeRead<Client>();
    bus_ = context().maybeRead<EventBus>();
    s.client = client_.get();
    s.bus = bus_.get();
    model_ = std::make_shared<ZQDnaUsersSelectModel>(std::move(s), view().customerId, view().dnaFileId);
    listener_.listen(model_, [this] { setState(); });
    // On a later turn of the loop.
    postFrameCallback([this] { model_->start(); });
  }
  void dispose() override {
    // Stops listening first, so nothing the model does while closing down can call setState() on a
    // state that is going away.
    listener_.reset();
    model_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    // The row's text, empty when the email is no string. It does not set the order: left() sorts
    // by name.
    auto label = [](ev::BuildContext&, const IDatabaseObject& user, const material::ZQLocaleModel*) {
      const Value email = user.getField("email");
      return email.isString() ? email.asString() : std::string();
    };
    ZQRecordItems left, right;
    for (const auto& u : model_->left()) left.push_back(u);
    for (const auto& u : model_->right()) right.push_back(u);
    ViewPtr search = ZQListFilterSimple::make(
        {.key = ev::key("dna-users-search"),
         .onFilter = guard().bind([this](ZQListFilterSimpleFilter f) { ON_ListFilterSimple(std::move(f)); }),
         .labelProvider = [](ev::BuildContext&, const IDatabaseObject&, const ZQLocaleModelBase*) {
           return std::string();
         },
         .width = 200});
    ViewPtr picklist = ZQPicklist::make(
        {.key = picklistKey_,
         .height = kHeight - 200,
         .filter = filter_ ? std::function<ZQRecordItems(const ZQRecordItems&)>(
                                 [f = *filter_](const ZQRecordItems& items) { return f(items); })
                           : nullptr,
         .itemsLeft = std::move(left),
         .itemsRight = std::move(right),
         .labelProviderLeft = label,
         .labelProviderRight = label,
         .onChanged = guard().bind([this] { ON_SelectionChanged(); })});
    // Local copies, since the header and the tooltips keep functions that may run after build()
    // has returned.
    const std::string title = model_->title();
    const std::string closeTip(texts.closePopup()), applyTip(texts.applySettings());
    return material::ZQDialog::make(
        {.width = kWidth,
         .height = kHeight,
         .footer = material::ZQDialogFooter::make(
             {.children = {ev::Spacer(),
                           ZQCancelButton::make({.onPressed = guard().bind([this] { ON_CancelClick(); }),
                                                 .showLabel = true,
                                                 .tooltip = [closeTip] { return closeTip; }}),
                           ZQApplyButton::make({.onPressed = guard().bind([this] { ON_ApplyClick(); }),
                                                .disabled = !model_->canApply(),
                                                .showLabel = true,
                                                .tooltip = [applyTip] { return applyTip; }})}}),
         .body = material::ZQDialogBody::make({.children = {ev::SizedBox({.width = kWidth - 40, .child = picklist})}}),
         .header = material::ZQDialogHeader::make({.title = [title] { return title; }, .actions = {search}})});
  }

 private:
  // The picklist's size follows from these: 800 - 40 = 760 wide and 600 - 200 = 400 high, with the
  // rest left for header, footer and margins.
  static constexpr double kWidth = 800;
  static constexpr double kHeight = 600;

  void ON_ListFilterSimple(ZQListFilterSimpleFilter filter) {
    ZQTracerMixin::trace(dnaLogger(), "ON_ListFilterSimple");
    dnaLogger().finest("filter on: " + filter.search());
    setState([&] { filter_ = std::move(filter); });
  }
  void ON_SelectionChanged() {
    // onChanged carries no data, so the new right-hand items are read from the picklist's state
    // through its key.
    auto* picklist = picklistKey_->currentState<ZQPicklistState>();
    if (!picklist) return;
    model_->setChosen({picklist->itemsRight().begin(), picklist->itemsRight().end()});
  }
  void ON_CancelClick() {
    ZQTracerMixin::trace(dnaLogger(), "ON_CancelClick");
    ev::closeDialog<bool>(context(), false);
  }
  void ON_ApplyClick() {
    ZQTracerMixin::trace(dnaLogger(), "ON_ApplyClick");
    model_->apply(TavrixText::of(context())).then(guard().bind([this](bool done) {
      // False keeps the dialog open for another try. The mounted() test covers a dialog that went
      // away while the users were being written.
      if (done && mounted()) ev::closeDialog<bool>(context(), true);
    }));
  }

  std::shared_ptr<Client> client_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQDnaUsersSelectModel> model_;
  std::optional<ZQListFilterSimpleFilter> filter_;
  // Made once per state and reused by each build; a new key per build would lose the picklist's
  // state and with it the current selection.
  std::shared_ptr<ev::GlobalKey> picklistKey_ = std::make_shared<ev::GlobalKey>();
  ev::ListenerBinding<ev::Listenable> listener_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQDnaUsersSelectDialog::createState() const {
  return std::make_unique<DnaUsersSelectState>();
}

ea::Future<bool> ZQDnaUsersSelectDialog::show(ev::BuildContext& context, std::int64_t customerId,
                                              std::int64_t dnaFileId) {
  constexpr ev::DialogOptions modal{.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)};
  return ev::showDialog<bool>(
             context,
             [customerId, dnaFileId](ev::BuildContext&) {
               return std::make_shared<const ZQDnaUsersSelectDialog>(nullptr, customerId, dnaFileId);
             },
             modal)
      .then([](const std::optional<bool>& result) { return result.value_or(false); });
}

}  // namespace tavrix
