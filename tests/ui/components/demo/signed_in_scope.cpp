/*
 * Builds a page's content inside the record stores of a signed-in session. The state reads the
 * frame's client, bus, user and definitions, waits for the sign-in, and then start() makes the
 * stores, announces the user and loads in a fixed order. Until that is done build() shows a note;
 * afterwards it wraps the content in one provider for each value that is there. The stores struct
 * is shared with the page's own load callback, so what that callback fetches is what the content
 * later reads.
 */
#include "tests/ui/components/demo/signed_in_scope.h"

#include "core/events/app_events.h"
#include "core/models/config/zq_base_callback_providers.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "tests/ui/components/demo/components_demo.h"
#include "ui/kit/common/default_locale.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace demo {
namespace {

namespace ev = engine::view;
using namespace tavrix;

class SignedInScopeView final : public ev::StatefulView {
 public:
  explicit SignedInScopeView(SignedInScopeParams params) : params(std::move(params)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  SignedInScopeParams params;
};

class SignedInScopeState final : public ev::State<SignedInScopeView> {
 public:
  void initState() override {
    // Runs before the sign-in is awaited and before a store is made, so records seeded here are
    // there for the first fetch.
    if (view().params.prepare) view().params.prepare();
    DefaultLocale::setDefaultLocale(demoLocale());
    // start() dereferences the client, the bus and the definitions, so the scope has to stand
    // below a frame that provides them.
    stores_.client = context().maybeRead<Client>();
    stores_.bus = context().maybeRead<EventBus>();
    stores_.user = context().maybeRead<ZQUserInfoModel>();
    stores_.definitions = context().maybeRead<MetadataDefinitionsStore>();
    onSignedIn(guard().bind([this] { start(); }));
  }
  // A store is null when the page did not ask for it, or when the scope closes before start() has
  // run.
  void dispose() override {
    for (RecordStoreBase* store : std::initializer_list<RecordStoreBase*>{
             stores_.files.get(), stores_.folders.get(), stores_.userGroups.get(), stores_.users.get()}) {
      if (store) store->dispose();
    }
  }
  ev::ViewPtr build(ev::BuildContext&) override {
    if (!ready_) return note("Signing in to the fake service ...");
    const auto& p = view().params;
    auto content = p.content;
    // The builder gives the content a context below all the providers wrapped around it next, so
    // it can read each of them. The wrapping goes from the inside out: the scaffold model is
    // nearest to the content, the files store farthest away.
    ev::ViewPtr child = ev::Builder({.builder = [content](ev::BuildContext& c) { return content(c); }});
    child = provide(p.scaffold, child);
    child = provide(stores_.users, child);
    child = provide(p.application, child);
    child = provide(p.registry, child);
    child = provide(providers_, child);
    child = provide(stores_.cache, child);
    child = provide(stores_.userGroups, child);
    child = provide(stores_.folders, child);
    return provide(stores_.files, child);
  }

 private:
  // A null value adds no provider and returns the child as it is, which is how the optional values
  // drop out of the chain.
  template <class T>
  static ev::ViewPtr provide(std::shared_ptr<T> value, ev::ViewPtr child) {
    if (!value) return child;
    return ZQProvider<T>::make({.create = [value](ev::BuildContext&) { return value; }, .child = std::move(child)});
  }
  // Runs once after sign-in, as a coroutine. Each wait goes through the guard, which ties the rest
  // of the work to the life of this state.
  engine::async::Future<void> start() {
    const auto& p = view().params;
    // A reference to the member, not a copy: the stores have to outlive this coroutine for build()
    // and dispose().
    auto& s = stores_;
    s.files = std::make_shared<FilesStore>(*s.client, *s.bus, s.user);
    s.folders = std::make_shared<FoldersStore>(*s.client, *s.bus, [](const std::string&, const std::string&) {},
                                               s.user, *s.definitions);
    if (p.userGroups) s.userGroups = std::make_shared<UserGroupsStore>(*s.client, *s.bus, s.user);
    if (p.users) s.users = std::make_shared<UsersStore>(*s.client, *s.bus, s.user);
    if (p.cache) s.cache = std::make_shared<SimpleCaching>(*s.bus);
    // Fired once the stores exist and before the first fetch.
    s.bus->fire(UserInfoModelEvent(s.user));
    if (p.followServiceMessages) {
      // The listener holds the bus itself, not this state, and skips null messages. Tracking ties
      // the subscription to the guard.
      guard().track(s.client->tavrixEntityNotifier.notifications().listen([bus = s.bus](const ModelPtr& message) {
        if (message) bus->fireEvent(wrapServiceMessage(message));
      }));
    }
    // A delay of zero gives the event loop a turn between the user event and the first fetch.
    auto turn = engine::async::Future<void>::delayed(engine::async::Millis(0));
    co_await guard().bind(turn);
    if (s.userGroups) {
      auto groups = s.userGroups->fetch();
      co_await guard().bind(groups);
    }
    auto definitions = s.definitions->fetch();
    co_await guard().bind(definitions);
    if (p.load) {
      // The page's load gets the same struct that build() provides from, with the definitions
      // already fetched.
      auto loading = p.load(s);
      co_await guard().bind(loading);
    }
    // Last on purpose: content built earlier would meet stores whose loading is not finished.
    setState([this] { ready_ = true; });
  }

  SignedInStores stores_;
  // Made once for the state, so each rebuild provides the same instance.
  std::shared_ptr<ZQMetadataCallbackProviders> providers_ = std::make_shared<ZQMetadataCallbackProviders>();
  bool ready_ = false;
};

std::unique_ptr<ev::StateBase> SignedInScopeView::createState() const { return std::make_unique<SignedInScopeState>(); }

}  // namespace

ev::ViewPtr SignedInScope(SignedInScopeParams params) {
  return std::make_shared<const SignedInScopeView>(std::move(params));
}

}  // namespace demo
