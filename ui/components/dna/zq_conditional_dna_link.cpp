/*
 * Shows a user's DNA link either as a single viewer or as a dropdown of candidates. The selector
 * loads the candidate record ids and builds both children; the switch inside it owns the model,
 * asks it which child to show and provides it to the widgets below. The dropdown finds the model
 * through its own context and sends a choice back through it. The user and manager variants share
 * these classes and differ by the twin value they carry.
 */
#include "ui/components/dna/zq_conditional_dna_link.h"

#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"
#include "ui/components/common/zq_component_texts.h"
#include "ui/kit/material/zq_dropdown.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_kit_colors.h"

namespace tavrix {

namespace ev = engine::view;
using engine::async::Future;

namespace {

class SwitchState final : public ev::State<ZQConditionalDnaLink> {
 public:
  void initState() override {
    auto client = context().maybeRead<Client>();
    auto bus = context().maybeRead<EventBus>();
    auto user = context().maybeRead<ZQUserInfoModel>();
    auto files = context().maybeRead<FilesStore>();
    // The model needs all four; if one is missing there is no model, and build falls back to the
    // single child without a provider.
    if (!client || !bus || !user || !files) return;
    model_ = std::make_shared<ZQConditionalDnaLinkModel>(ZQConditionalDnaLinkModel::Params{
        .twin = view().twin, .client = client, .bus = bus, .user = user, .files = files});
  }
  // The provider and the dropdown's callbacks hold the model too, so it is disposed here and not
  // left to the last reference.
  void dispose() override {
    if (model_) model_->dispose();
  }
  ev::ViewPtr build(ev::BuildContext&) override {
    if (!model_) return view().params.singleChild;
    auto model = model_;
    auto single = view().params.singleChild;
    auto multiple = view().params.multipleChild;
    auto shown = ev::ListenableBuilder(
        {.listenable = model_, .builder = [model, single, multiple](ev::BuildContext&, const ev::ViewPtr&) -> ev::ViewPtr {
           // Asked again whenever the model notifies, so the shown child can change without a
           // rebuild from above.
           auto child = model->hasMultipleLinks() ? multiple : single;
           // A raised counter builds the shown child afresh.
           return ev::SizedBox({.key = ev::key(static_cast<long long>(model->changeCount())),
                                .child = child ? child : ev::SizedBox({.width = 0, .height = 0})});
         }});
    // The provider lies above the shown child, which is how the dropdown's context finds the
    // model. create hands out the model this state made, so both work on the same one.
    return ZQProvider<ZQConditionalDnaLinkModel>::make(
        {.create = [model](ev::BuildContext&) { return model; }, .child = shown});
  }

 private:
  std::shared_ptr<ZQConditionalDnaLinkModel> model_;
};

// The DNA link viewer of a user record, by its tag.
ev::ViewPtr shopViewer(ev::BuildContext& context, const std::shared_ptr<TavrixUser>& user,
                       const std::shared_ptr<TavrixMetadataDefinition>& definition) {
  auto registry = context.maybeRead<IWidgetFactory>();
  // An empty box stands in for a missing registry, user or definition, and below for a tag the
  // registry makes nothing of, so callers can place the result without a test.
  if (!registry || !user || !definition) return ev::SizedBox({.width = 0, .height = 0});
  // The definition object itself goes in under metadataDefinitionId, not its id.
  auto made = registry->create("zq-metadata-viewer-dna-link", {},
                               ValueMap::make({{"entity", Value(user)}, {"metadataDefinitionId", Value(definition)}}));
  return made ? made : ev::SizedBox({.width = 0, .height = 0});
}

class SelectorState final : public ev::State<ZQConditionalDnaLinkSelector> {
 public:
  void initState() override {
    user_ = context().maybeRead<ZQUserInfoModel>();
    auto files = context().maybeRead<FilesStore>();
    auto folders = context().maybeRead<FoldersStore>();
    if (!user_ || !files) return;
    // The manager's list also depends on whether a folder selection is provided above; its folder
    // store is optional and may be passed as null, while the files store has been checked.
    auto asking = view().twin == ZQDnaLinkTwin::user
                      ? user_->getUserDnaLinksRecordIdsSorted(*files)
                      : user_->getManagerDnaLinksRecordIdsSorted({.weekFolderSelected = campaignShown(),
                                                                  .folders = folders.get(),
                                                                  .files = files.get()});
    // The callback uses this and the ids may arrive after the widget has gone, so it is bound to
    // the guard that dispose ends.
    asking.then(guard_.bind([this](const std::vector<std::int64_t>& ids) {
      setState([this, ids] { candidates_ = ids; });
    }));
  }
  void dispose() override { guard_.dispose(); }

  ev::ViewPtr build(ev::BuildContext& context) override {
    if (!user_) return ev::SizedBox({.width = 0, .height = 0});
    const ZQComponentTexts texts = ZQComponentTexts::of(context);
    auto user = user_;
    return ev::ListenableBuilder({.listenable = user_, .builder = [this, user, texts](ev::BuildContext& inner, const ev::ViewPtr&) -> ev::ViewPtr {
                                    auto current = user->user();
                                    auto link = user->getUserDnaLinkMetadataDefinition();
                                    // Both children are made at each notification of the user
                                    // model; the switch decides which one is seen.
                                    ZQConditionalDnaLinkParams p{.key = ev::key("conditionalDnaLinks"),
                                                                 .singleChild = shopViewer(inner, current, link),
                                                                 .multipleChild = choice(inner, texts)};
                                    return view().twin == ZQDnaLinkTwin::user ? ZQConditionalDnaLinkUser::make(p)
                                                                              : ZQConditionalDnaLinkManager::make(p);
                                  }});
  }

 private:
  // Tells whether a folder selection is provided above, not whether a folder is chosen in it.
  bool campaignShown() { return context().maybeRead<ZQUserOrderFolderSelection>() != nullptr; }

  // The dropdown is built below the switch, whose model takes the choice.
  ev::ViewPtr choice(ev::BuildContext&, const ZQComponentTexts& texts) {
    if (!candidates_) return ev::SizedBox({.width = 0, .height = 0});
    // The Builder supplies a context below the switch's provider. The context given to choice lies
    // above it, and a lookup from there would not reach the model.
    return ev::Builder({.builder = [this, texts](ev::BuildContext& below) { return dropdown(below, texts); }});
  }

  ev::ViewPtr dropdown(ev::BuildContext& context, const ZQComponentTexts& texts) {
    if (!candidates_) return ev::SizedBox({.width = 0, .height = 0});
    auto model = context.maybeRead<ZQConditionalDnaLinkModel>();
    auto current = user_->user();
    auto link = user_->getUserDnaLinkMetadataDefinition();
    const std::int64_t active = user_->getUserDnaLinkRecordId();
    std::vector<material::ZQDropdownOption<std::int64_t>> options;
    for (std::int64_t id : *candidates_) {
      // Each option previews its candidate with the ordinary viewer: a copy of the user gets the
      // candidate's id in the link field, so the current record stays as it is.
      auto copy = current ? current->copyWith() : nullptr;
      if (copy && link) copy->setField(link->name, Value(id));
      // The active record's option is disabled: with candidates 7 and 9 and 7 active, only 9 can
      // be chosen.
      options.push_back({.child = shopViewer(context, copy, link),
                         .label = [] { return std::string(); },
                         .value = id,
                         .onSelected = [this, model](std::optional<std::int64_t> chosen) {
                           // A choice without a value becomes id 0, the same id the manager's
                           // close button sends.
                           ON_DnaLinkSelected(model, chosen.value_or(0));
                         },
                         .disabled = id == active});
    }
    auto dropdown = material::ZQDropdown<std::int64_t>::make(
        {.options = std::move(options),
         .tooltip = [texts] { return std::string(texts.selectShopDna()); },
         .child = shopViewer(context, current, link),
         .disabled = candidates_->empty(),
         .mode = material::ZQDropdownMode::widget});
    // The user twin ends here; the manager also gets a button that takes the same path as a
    // choice, with id 0.
    if (view().twin == ZQDnaLinkTwin::user) return dropdown;
    return ev::Row({.children = {dropdown, material::ZQIconButton::make({.onPressed = [this, model] { ON_DnaLinkSelected(model, 0); },
                                                                         .icon = material::ZQIcons::close,
                                                                         .color = ev::ColorRef(material::kRed)})},
                    .spacing = 10,
                    .crossAlign = ev::CrossAlign::Center});
  }

  // The model comes in by value, so the coroutine holds it across its waits. It is null when the
  // dropdown found none above it, and then nothing happens.
  Future<void> ON_DnaLinkSelected(std::shared_ptr<ZQConditionalDnaLinkModel> model, std::int64_t id) {
    if (!model) co_return;
    // Read before the first wait, while the context is still there to ask. For the user twin it
    // stays null, which skips the last step.
    auto campaign = view().twin == ZQDnaLinkTwin::manager ? context().maybeRead<ZQUserOrderFolderSelection>() : nullptr;
    auto choosing = model->setActiveDnaLink(id);
    co_await guard_.bind(choosing);
    // The folder selection is emptied only once setting the link has finished.
    if (campaign) {
      auto clearing = campaign->setUserOrderFolder(std::nullopt);
      co_await guard_.bind(clearing);
    }
  }

  std::shared_ptr<ZQUserInfoModel> user_;
  // Unset until the ids arrive, and the dropdown's place is then an empty box; a list that arrives
  // empty gives a disabled dropdown instead.
  std::optional<std::vector<std::int64_t>> candidates_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQConditionalDnaLink::createState() const { return std::make_unique<SwitchState>(); }

// Both make functions return the same view type; which one is called fixes the twin, and through
// it what the model is made with.
ev::ViewPtr ZQConditionalDnaLinkUser::make(ZQConditionalDnaLinkParams params) {
  return std::make_shared<const ZQConditionalDnaLink>(ZQDnaLinkTwin::user, std::move(params));
}
ev::ViewPtr ZQConditionalDnaLinkManager::make(ZQConditionalDnaLinkParams params) {
  return std::make_shared<const ZQConditionalDnaLink>(ZQDnaLinkTwin::manager, std::move(params));
}

std::unique_ptr<ev::StateBase> ZQConditionalDnaLinkSelector::createState() const {
  return std::make_unique<SelectorState>();
}

// The selector's twin decides which ids it loads, which switch it builds and whether the close
// button appears.
ev::ViewPtr ZQConditionalDnaLinkSelectorUser::make(ev::KeyPtr key) {
  return std::make_shared<const ZQConditionalDnaLinkSelector>(ZQDnaLinkTwin::user, std::move(key));
}
ev::ViewPtr ZQConditionalDnaLinkSelectorManager::make(ev::KeyPtr key) {
  return std::make_shared<const ZQConditionalDnaLinkSelector>(ZQDnaLinkTwin::manager, std::move(key));
}

}  // namespace tavrix
