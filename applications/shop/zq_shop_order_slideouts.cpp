/*
 * Shows one web-shop order in a slide-out, either to read or to edit, with a state class for each.
 * Both read the session's scope, take the order from the launch parameters, clear its prepared
 * flag and then prepare it. The viewer goes on to ask the service for the processing logs and
 * redraws when they arrive. The editor hands its order to a round that does the saving and
 * cancelling, and rebuilds on the round's notifications. Without a complete session, both show a
 * substitute slide-out.
 */
#include "applications/shop/zq_shop_order_slideouts.h"

#include "applications/shop/zq_shop_order_record.h"
#include "appkit/slideouts/zq_record_editor_link.h"
#include "appkit/slideouts/zq_slideout_views.h"
#include "appkit/viewers/zq_content_transforms.h"
#include "core/json/json_blob.h"
#include "core/mixins/root_context.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/customers_store.h"
#include "core/reactive/zq_component_tags.h"
#include "protocol/records/tavrix_customer.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/rich_document.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_shop_cart.h"
#include "ui/components/buttons/zq_action_buttons.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_ink_response.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/models/zq_scaffold_model.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

namespace ev = engine::view;
namespace ea = engine::async;
using ev::ViewPtr;

namespace {

engine::log::Logger& editorLog() { return engine::log::Logger::get("ZQShopOrderRecordEditorSlideout"); }

// The store is optional, and without one the result is an empty order. The temporary that
// maybeRead returns lives until the end of the statement, so the raw pointer holds during the
// lookup.
std::shared_ptr<TavrixShopCart> orderOf(const ZQShopOrderSlideout& view, ev::BuildContext& context) {
  return zqShopOrderPayload(view.parameters.get(), context.maybeRead<ShopCartsStore>().get());
}

// ---- Viewer ----

class ShopOrderViewerState final : public ev::State<ZQShopOrderSlideout> {
 public:
  void initState() override {
    scope_ = ZQSlideoutScope::read(context());
    // Made even without parameters or a complete session, because build needs the component id for
    // the substitute slide-out too.
    info_ = view().parameters ? ZQApplicationInfo::fromMap(*view().parameters) : ZQApplicationInfo::make({});
    customers_ = ZQProvider<CustomersStore>::maybeOf(context());
    order_ = orderOf(view(), context());
    // The order may carry the flag from an earlier preparation; left set, display() would skip the
    // order id and the added definitions.
    zqMarkShopOrderUnprepared(*order_);
    // The future is not awaited: the order can be drawn while the logs are still on their way.
    display();
  }

  ViewPtr build(ev::BuildContext& context) override {
    if (!scope_.complete()) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    auto settings = std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
        .entity = order_,
        .metadataDefinitionsStore = scope_.definitions,
        .foldersStore = scope_.folders,
        .mode = ZQMetadataContainerMode::view,
        .viewtype = ViewType::form,
        .excludedFields = scope_.excludedViewerFields(),
        .fakeMetadataDefinitions = zqShopOrderViewerDefinitions(),
        .showInactive = true,
        .showSystemFields = true});
    // The key comes from the order's record key, so the container is tied to this record and not
    // to its place in the column.
    std::vector<ViewPtr> content{
        ZQMetadataContainer::make({.key = ev::key(order_->getRecordKey("TavrixShopCart")), .settings = settings})};
    for (std::size_t i = 0; i < logs_.entries().size(); ++i) content.push_back(section(context, i));
    auto scaffold = scope_.scaffold;
    const std::string& id = info_->componentId;
    std::vector<ViewPtr> actions{
        ZQExpandContractSlideoutButton::make({.onPressed = [scaffold] {
                                                // The width is read when the button is pressed, not
                                                // when it was built, so the toggle starts from the
                                                // current state.
                                                if (scaffold) scaffold->setFullWidthSlideout(!scaffold->fullWidthSlideout());
                                              },
                                              .expanded = scaffold && scaffold->fullWidthSlideout()}),
        ev::Spacer(), zqSlideoutCloseButton(id, scope_.bus)};
    // The viewer passes false where the editor passes whether its round is busy. The close button
    // and the slide-out's own stop are given the same id and bus.
    return zqRecordSlideout(id, ev::Column({.children = std::move(content), .crossAlign = ev::CrossAlign::Stretch}),
                            std::move(actions), false, zqSlideoutStop(id, scope_.bus));
  }

 private:
  ViewPtr section(ev::BuildContext& context, std::size_t index) {
    const auto& entry = logs_.entries()[index];
    const auto& colors = ZQMaterialTheme::of(context).colors;
    // Taken at build time, so a tap acts on the state that the user saw: a section drawn open
    // closes, one drawn closed opens.
    const bool open = entry.expanded;
    ViewPtr header = material::ZQInkResponse::make(
        {.key = ev::key("log-" + std::to_string(index)),
         .onPressed = guard().bind([this, index, open] { setState([&] { logs_.tapped(index, open); }); }),
         .child = ev::Padding(
             {.padding = ev::EdgeInsets::symmetric(12, 10),
              .child = ev::Row({.children = {ev::Expanded({.child = ev::Text({.text = entry.name, .style = {.weight = 700}})}),
                                             material::ZQIcon::make({.icon = open ? material::ZQIcons::up
                                                                                 : material::ZQIcons::down})},
                                .crossAlign = ev::CrossAlign::Center})})});
    std::vector<ViewPtr> rows{header};
    // The Markdown is converted for an open section only. As tapped() leaves at most one open, a
    // rebuild converts at most one text however many logs there are.
    if (open) {
      rows.push_back(ev::Padding({.padding = ev::EdgeInsets::symmetric(12, 6),
                                  .child = ev::RichDocument({.blocks = ZQContentTransforms::markdownBlocks(entry.text),
                                                             .style = {.size = 14},
                                                             .colors = {.codeGround = colors.surfaceContainerHigh,
                                                                        .rule = colors.outlineVariant},
                                                             .selectable = true})}));
    }
    rows.push_back(ev::SizedBox({.height = 1, .child = ev::DecoratedBox({.color = colors.outlineVariant})}));
    // The section is keyed by its log's id, which is made new with each answer, whereas the header
    // inside it is keyed by its index.
    return ev::Column({.key = ev::key(entry.id), .children = std::move(rows), .crossAlign = ev::CrossAlign::Stretch});
  }

  ea::Future<void> display() {
    // Must be read before the next line, which sets the flag; read afterwards it would be true on
    // every call.
    const bool prepared = zqShopOrderPrepared(*order_);
    zqPrepareShopOrderForViewer(*order_, customers_.get(), scope_.definitions.get());
    // An order prepared earlier whose logs are present needs no new request. The call from
    // initState gets past this, as the flag was just cleared and there are no logs yet.
    if (prepared && !logs_.empty()) co_return;
    // Without a stored order or a customer there are no logs to ask for.
    if (!scope_.client || !scope_.user || !order_->id || !scope_.user->customerId()) co_return;
    // Both ids are optional and are dereferenced here without a further check, so the test above
    // has to stay ahead of the request.
    auto asking =
        scope_.client->tavrixShopCartPersister.findShopCartLogsById(*scope_.user->customerId(), *order_->id);
    // A failed request comes back as an outcome to be tested, so it is reported below and the
    // order stays on screen without logs.
    const auto answer = co_await ea::outcomeOf(guard(), asking);
    if (answer.failed()) {
      ZQErrorHandlingMixin::doReportErrorResult(answer.failure());
      co_return;
    }
    // A null answer is no failure: nothing is reported and the logs stay as they are.
    if (!answer.value()) co_return;
    auto entries = ZQShopOrderLogs::fromAnswer(*answer.value(), [] { return ZQUuidFactory::instance().newUuid(); });
    // The entries are complete before setState, which then only swaps them in and asks for a
    // rebuild.
    setState([&] { logs_.replace(std::move(entries)); });
  }

  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  std::shared_ptr<CustomersStore> customers_;
  std::shared_ptr<TavrixShopCart> order_;
  ZQShopOrderLogs logs_;
};

// ---- Editor ----

class ShopOrderEditorState final : public ev::State<ZQShopOrderSlideout> {
 public:
  void initState() override {
    scope_ = ZQSlideoutScope::read(context());
    info_ = view().parameters ? ZQApplicationInfo::fromMap(*view().parameters) : ZQApplicationInfo::make({});
    // Leaves round_ null. build and dispose both test for that, and the buttons that use the round
    // are built only when it exists.
    if (!scope_.complete()) return;
    auto order = orderOf(view(), context());
    zqMarkShopOrderUnprepared(*order);
    // Done before the round and the form get the order, so that both start from one that already
    // has its added definitions.
    zqPrepareShopOrderForEditor(*order, scope_.definitions.get(), editorLog());
    round_ = std::make_shared<ZQShopOrderEditorRound>(scope_.editorServices(), info_, order);
    // Gives the round the form whose edits a save merges into the order; build attaches the same
    // link's key to the container.
    round_->setForm(link_.form());
    roundListener_.listen(round_, [this] {
      // The report goes to the form first, then the rebuild picks up the round's record and busy
      // state.
      link_.showReport(round_->report());
      setState();
    });
  }

  void dispose() override {
    // The listener goes first, so that a notification sent while the round is being disposed
    // cannot call setState on a state that is ending.
    roundListener_.reset();
    // However the editor ends, the order's lock goes back (once).
    if (round_) round_->dispose();
  }

  ViewPtr build(ev::BuildContext&) override {
    if (!round_) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    // The round's notifications cause rebuilds, but the settings are made anew only when it holds
    // another record object. When busy turns on and off again, both builds pass the same settings
    // to the form.
    if (!settings_ || settingsFor_ != round_->record()) {
      settingsFor_ = round_->record();
      auto excluded = scope_.excludedEditorFields();
      // Added to a copy, so the scope's own set is unchanged.
      excluded.insert("active");
      // Of the editor's seven extra fields, productionPath, reference and userName are disabled,
      // which leaves the address and the three check boxes to edit.
      settings_ = std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
          .entity = round_->record(),
          .metadataDefinitionsStore = scope_.definitions,
          .foldersStore = scope_.folders,
          .mode = ZQMetadataContainerMode::edit,
          .viewtype = ViewType::form,
          .disabledFields = {"name", "active", "productionPath", "reference", "userName"},
          .excludedFields = excluded,
          .fakeMetadataDefinitions = zqShopOrderEditorDefinitions(),
          .showInactive = true,
          .showSystemFields = false});
    }
    const bool busy = round_->busy();
    std::vector<ViewPtr> footer{
        ZQCancelButton::make({.key = ev::key("cancel"), .onPressed = [this] { round_->cancel(); }, .showLabel = true}),
        ev::Spacer(),
        ZQSaveButton::make({.key = ev::key("save"),
                            .onPressed = [this] { round_->store(TavrixText::of(context())); },
                            .showLabel = true})};
    // Stopping the slide-out runs the same cancel as the button, so both ways out pass through the
    // round.
    return zqRecordSlideout(info_->componentId, ZQMetadataContainer::make({.key = link_.key(), .settings = settings_}),
                            std::move(footer), busy, [this] { round_->cancel(); });
  }

 private:
  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  ZQRecordEditorLink link_;
  std::shared_ptr<ZQShopOrderEditorRound> round_;
  // Owning the record, and not just noting its address, makes the pointer comparison in build
  // sound: while it is held, no other record can get the same address.
  std::shared_ptr<IDatabaseObject> settingsFor_;
  std::shared_ptr<const ZQMetadataSettings> settings_;
  ev::ListenerBinding<ev::Listenable> roundListener_;
};

// The flag is a template argument because the registrations below hold plain function pointers,
// which cannot carry a value; each instance has the same signature.
template <bool editor>
ViewPtr orderSlideout(const ev::KeyPtr& key, const ValueMapPtr& parameters) {
  return std::make_shared<const ZQShopOrderSlideout>(editor, key, parameters);
}

const ZQWidgetFactory::Registration kShopOrderSlideouts[] = {
    {tags::kShopOrderRecordViewerSlideout, &orderSlideout<false>},
    {tags::kShopOrderRecordEditorSlideout, &orderSlideout<true>},
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQShopOrderSlideout::createState() const {
  if (editor) return std::make_unique<ShopOrderEditorState>();
  return std::make_unique<ShopOrderViewerState>();
}

ZQCaptionFunction ZQShopOrderSlideout::caption(ev::BuildContext& context) const {
  // The caption needs only the name, so this order is neither marked nor prepared. It is read once
  // and kept by the function, while the language is asked for at each call.
  auto order = orderOf(*this, context);
  return captionOf([order] { return zqShopOrderCaption(*order, rootTexts().language()); });
}

}  // namespace tavrix
