/*
 * Builds the faces of two campaign buttons, copying items to another order and syncing production
 * fields, and opens the dialogs that belong to them. A press doesn't open a dialog directly: it
 * hands a command kind, and for copying the item ids, to the week commands found in the provider
 * tree. The dialog functions gather clients, stores, user and week from the same tree into a
 * services struct and pass that to the dialog. Throughout, an impersonated user or customer takes
 * precedence over the signed-in one.
 */
#include "applications/campaign/views/zq_campaign_copy_buttons.h"

#include <functional>

#include "applications/campaign/commands/zq_campaign_week_command.h"
#include "applications/campaign/views/zq_campaign_copy_dialogs.h"
#include "applications/campaign/texts/zq_campaign_copy_texts.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/values/record_ids.h"
#include "core/types/zq_uuid_factory.h"
#include "metadata/input_types/viewers/zq_metadata_dna_link_viewers.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_filled_button.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

namespace ev = engine::view;
namespace ea = engine::async;
using ev::ViewPtr;

namespace {

constexpr ev::Color kGreen = ev::Color::rgb(0x198754);

std::string currentLocale() { return DefaultLocale::defaultLocale().value_or("en_US"); }

// The impersonated customer wins over the user's own. With neither, the name is empty.
std::string effectiveCustomerName(const ZQUserInfoModel& user) {
  const auto customer = user.impersonateCustomer() ? user.impersonateCustomer() : user.customer();
  return customer ? customer->name : std::string();
}

// The shops of the user's several-links field, in field order.
std::vector<std::int64_t> linkedShops(const ZQUserInfoModel& user) {
  // Stays empty when there is no user, no field definition, or the record doesn't carry that
  // definition. Elements that are not record ids are skipped, but duplicates are kept: the list
  // 12, a non-id, 12 gives 12 and 12, which counts as two shops in shownFor.
  std::vector<std::int64_t> ids;
  auto record = user.impersonateUser() ? user.impersonateUser() : user.signedInUser();
  auto definition = user.getUserDnaLinksMetadataDefinition();
  if (!record || !definition || !record->hasMetadataDefinitionId(*definition)) return ids;
  const Value list = record->getField(definition->name);
  // A value that is not a list counts as no linked shops; without this test the loop below would
  // dereference something that isn't there.
  if (!list.isList()) return ids;
  for (const Value& element : *list.asList()) {
    if (isRecordId(element)) ids.push_back(toRecordId(element));
  }
  return ids;
}

// Gives 0 both when no week is selected and when its folder has no id yet, so 0 means "no week" to
// the dialogs.
std::int64_t weekOf(const ZQCampaignModel& model) {
  return model.weekFolder() ? model.weekFolder()->id.value_or(0) : 0;
}

// A copy button's state: its face's press is bound to the state's guard.
template <class V>
class CopyButtonState final : public ev::State<V> {
 public:
  // Works for any view with a face that takes a context and a guard. It adds no listener, so a
  // change in the model's busy flag shows only at the next build.
  ViewPtr build(ev::BuildContext& context) override { return this->view().face(context, this->guard()); }
};

// Runs the command of the provider tree's week commands.
std::function<void()> pressOf(ev::BuildContext& context, const ea::LifetimeGuard& guard, ZQCampaignCommandKind kind,
                              ZQCampaignCommandTarget target = {}) {
  // The commands are looked up while building and kept by the callback, but the texts are fetched
  // at the press. The context is held by reference, so the callback must not outlive it; binding
  // it to the guard ties it to the state. Without week commands a press does nothing.
  auto commands = ZQProvider<ZQCampaignWeekCommands>::maybeOf(context);
  return guard.bind([&context, commands, kind, target] {
    if (commands) commands->run(kind, TavrixText::of(context), target);
  });
}

}  // namespace

ea::Future<void> ZQCampaignCopyToOtherOrderButton::showDialog(ev::BuildContext& context,
                                                              const std::shared_ptr<ZQCampaignModel>& model,
                                                              const std::vector<std::int64_t>& itemIds) {
  auto user = ZQProvider<ZQUserInfoModel>::maybeOf(context);
  // Without a user or a model there is nothing to copy from, so the caller gets a future that is
  // already completed and no dialog appears.
  if (!user || !model) return ea::Future<void>::value();
  auto definitions = ZQProvider<MetadataDefinitionsStore>::maybeOf(context);
  auto closed = definitions ? definitions->findByName("campaignOrderClosed") : nullptr;
  // The client, bus and application are passed as plain pointers, null when not provided, so the
  // provider tree has to keep them alive while the dialog uses them. A missing customer id becomes
  // 0, and a missing closed definition becomes nullopt. Each call makes a new talkback address, so
  // two dialogs never share one.
  ZQCampaignCopyToOtherOrderServices services{
      .client = ZQProvider<Client>::maybeOf(context).get(),
      .bus = ZQProvider<EventBus>::maybeOf(context).get(),
      .application = ZQProvider<IApplication>::maybeOf(context).get(),
      .customerId = user->customerId().value_or(0),
      .customerName = effectiveCustomerName(*user),
      .weekFolderId = weekOf(*model),
      .sourceDnaLink = user->getUserDnaLinkRecordId(),
      .dnaLinks = linkedShops(*user),
      .itemIds = itemIds,
      .locale = currentLocale(),
      .talkbackAddress = ZQUuidFactory::instance().newUuid(),
      .orderClosedDefinitionId = closed && closed->id ? std::optional<std::int64_t>(*closed->id) : std::nullopt};
  // The active shop, as the user's shop link shows it.
  MetadataViewerParameters source;
  // Must choose the same user as linkedShops does, or the source shop and the list of target shops
  // would come from different people. The definition here is the single shop link, not the
  // several-links field.
  source.setEntity(user->impersonateUser() ? user->impersonateUser() : user->signedInUser());
  source.setMetadataDefinition(user->getUserDnaLinkMetadataDefinition());
  // The dialog's result is dropped, since callers only wait for it to close.
  return ZQCampaignCopyToOtherOrderDialog::show(
             context, {.services = std::move(services),
                       .source = std::make_shared<const ZQMetadataViewerDnaLink>(nullptr, std::move(source))})
      .then([](auto&&...) {});
}

std::unique_ptr<ev::StateBase> ZQCampaignCopyToOtherOrderButton::createState() const {
  return std::make_unique<CopyButtonState<ZQCampaignCopyToOtherOrderButton>>();
}

std::unique_ptr<ev::StateBase> ZQCampaignSyncMediaProductionTypeButton::createState() const {
  return std::make_unique<CopyButtonState<ZQCampaignSyncMediaProductionTypeButton>>();
}

bool ZQCampaignCopyToOtherOrderButton::shownFor(ev::BuildContext& context) {
  auto user = ZQProvider<ZQUserInfoModel>::maybeOf(context);
  // Copying needs a second shop as its target: with shop 12 alone the button is hidden, with 12
  // and 34 it is shown.
  return user && linkedShops(*user).size() > 1;
}

ViewPtr ZQCampaignCopyToOtherOrderButton::face(ev::BuildContext& context, const ea::LifetimeGuard& guard) const {
  const ZQCampaignCopyTexts t(TavrixText::of(context));
  // With nothing selected the button stays visible but disabled, with a shorter label and no press
  // handler. It keeps the key of the active face, so both count as the same button.
  if (params.itemIds.empty()) {
    return material::ZQIconButton::make({.key = ev::key("copy-to-other-order"), .icon = material::ZQIcons::copy,
                                         .label = [s = std::string(t.copy())] { return s; }, .color = kGreen,
                                         .disabled = true});
  }
  auto model = params.model;
  // The callback carries its own copy of the ids, so a press acts on the selection as it was at
  // this build.
  auto ids = params.itemIds;
  return material::ZQIconButton::make(
      {.key = ev::key("copy-to-other-order"),
       .onPressed = pressOf(context, guard, ZQCampaignCommandKind::copyToOtherOrder, {.itemIds = ids}),
       .icon = material::ZQIcons::copy,
       .label = [s = std::string(t.copyToAnotherOrder())] { return s; },
       .tooltip = [s = std::string(t.copyTheSettingsOfTheseItems())] { return s; },
       .color = kGreen,
       .disabled = params.disabled || !model || model->isBusy()});
}

ea::Future<void> ZQCampaignSyncMediaProductionTypeButton::showDialog(ev::BuildContext& context,
                                                                     const std::shared_ptr<ZQCampaignModel>& model) {
  auto user = ZQProvider<ZQUserInfoModel>::maybeOf(context);
  if (!user || !model) return ea::Future<void>::value();
  auto configuration = ZQProvider<ZQCustomerConfiguration>::maybeOf(context);
  // The name serves twice below, as text for the dialog and to look up the definition, so both
  // must use this one value. A fixed name steps in when no configuration is provided.
  const std::string typeName = configuration ? configuration->metaCampaignItemProductionType() : "campaignItemProductionType";
  auto definitions = ZQProvider<MetadataDefinitionsStore>::maybeOf(context);
  auto folders = ZQProvider<FoldersStore>::maybeOf(context);
  const std::string dnaName = configuration ? configuration->folderDna() : "DNA";
  // The definition may be null. The folder check is a function, so the store is searched when the
  // dialog asks and not now; it holds the store and the name by value and answers false without a
  // store.
  ZQCampaignSyncProductionTypeServices services{
      .client = ZQProvider<Client>::maybeOf(context).get(),
      .bus = ZQProvider<EventBus>::maybeOf(context).get(),
      .customerId = user->customerId().value_or(0),
      .weekFolderId = weekOf(*model),
      .productionTypeName = typeName,
      .definition = definitions ? definitions->findByName(typeName) : nullptr,
      .hasDnaFolder = [folders, dnaName] { return folders && folders->findByName(dnaName) != nullptr; },
      .locale = currentLocale(),
      .talkbackAddress = ZQUuidFactory::instance().newUuid()};
  return ZQCampaignSyncMediaProductionTypeDialog::show(context, {.services = std::move(services)}).then([](bool) {});
}

ViewPtr ZQCampaignSyncMediaProductionTypeButton::face(ev::BuildContext& context, const ea::LifetimeGuard& guard) const {
  const ZQCampaignCopyTexts t(TavrixText::of(context));
  const std::string label(t.syncProductionFields());
  auto model = params.model;
  // No target is given, so the command runs with an empty one: unlike copying, this doesn't depend
  // on selected items. A missing model disables the button just as a busy one does.
  return material::ZQFilledButton::make({.key = ev::key("sync-production-type"),
                                         .onPressed = pressOf(context, guard, ZQCampaignCommandKind::syncProductionFields),
                                         .icon = material::ZQIcons::notOk,
                                         .label = [label] { return label; },
                                         .backgroundColor = ev::Color::rgb(0xDC3545),
                                         .foregroundColor = ev::Color::rgb(0xFFFFFF, 0.7),
                                         .labelColor = ev::Color::rgb(0xFFFFFF, 0.7),
                                         .disabled = params.disabled || !model || model->isBusy()});
}

}  // namespace tavrix
