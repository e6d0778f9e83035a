/*
 * Shows the finalisation form and links its controls to a finalization object that does the
 * service work. At the start the user's own shop is looked up and proposed; a shop picked later
 * takes the same path, which composes the address, puts the shop in a new scratch record and
 * rebuilds. The shop editor is cached and made again only when that record or the processing state
 * calls for it. Closing is done by firing a stop event with the component's id, both for the
 * user's cancel and after a placed order.
 */
#include "applications/shop/zq_shop_cart_finalize_slideout.h"

#include "applications/shop/zq_shop_cart_finalization.h"
#include "applications/shop/zq_shop_texts.h"
#include "appkit/slideouts/zq_slideout_views.h"
#include "core/mixins/root_context.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_component_tags.h"
#include "core/translations/tavrix_text.h"
#include "core/values/entity_class.h"
#include "core/values/record_ids.h"
#include "engine/view/basic_views.h"
#include "engine/view/input_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/text_editing_controller.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/input_types/metadata_parameters.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/buttons/zq_action_buttons.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_check_box.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/frame/zq_application_caption.h"
#include "ui/scaffold/frame/zq_slideout.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

constexpr const char* kShopEditorTag = "zq-metadata-editor-dna-link";

class FinalizeSlideoutState final : public ev::State<ZQShopCartFinalizeSlideout> {
 public:
  void initState() override {
    scope_ = ZQSlideoutScope::read(context());
    info_ = view().info();
    // With an incomplete scope finalization_ stays null, and build() tests exactly that before it
    // uses anything else prepared below.
    if (!scope_.complete()) return;
    configuration_ = scope_.customerConfiguration ? scope_.customerConfiguration
                                                  : std::make_shared<ZQCustomerConfiguration>();
    const auto& user = *scope_.user;
    auto bus = scope_.bus;
    const std::string id = info_->componentId;
    // The close callback holds its own copies of the bus and the id and so needs nothing of this
    // state. The changed callback does use the state and is therefore bound to its guard.
    finalization_ = std::make_unique<ZQShopCartFinalization>(ZQShopCartFinalization::Setup{
        .client = scope_.client,
        .bus = scope_.bus,
        .configuration = configuration_,
        .customerId = user.customerId().value_or(0),
        .userId = user.userId().value_or(0),
        .customerName = user.customerName().value_or(""),
        .close = [bus, id] { bus->fire(ZQApplicationStopEvent(id)); },
        .changed = guard().bind([this] { setState({}); })});
    // The shop link: the first cached definition of its input type.
    auto links = scope_.definitions->findAllByInputType("DnaLink");
    if (!links.empty()) link_ = links.front();
    // A fresh definition stands in when the cache has none or its first entry is null, so that the
    // code below can read link_ without a null check.
    if (!link_) link_ = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
    scratch_ = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
    // Comes last because it uses the finalization, the link and the scratch record set up above.
    // Its future is not awaited: the form appears at once and the address follows when the calls
    // have answered.
    proposeUsersShop();
  }

  // Destroying the finalization here also cancels a close that is still waiting for its delay.
  void dispose() override { finalization_.reset(); }

  ViewPtr build(ev::BuildContext& context) override {
    if (!finalization_) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    const TavrixText& texts = TavrixText::of(context);
    const ZQShopTexts shopTexts(texts);
    // Read once for each build, so that all controls of one build agree on whether they are
    // enabled.
    const bool processing = finalization_->processing();
    std::vector<ViewPtr> rows{
        row(std::string(shopTexts.referenceLabel()),
            ev::TextInput({.key = ev::key("reference"),
                           .controller = reference_,
                           .enabled = !processing}),
            ZQFormFieldDividerLines::topOnly)};
    // The shop row appears only for a definition that has an id. Without it the form goes straight
    // from the reference to the address, which can still be typed by hand.
    if (link_->id) rows.push_back(row(std::string(texts.shop()), shopEditor(processing), ZQFormFieldDividerLines::both));
    rows.push_back(row(std::string(texts.deliveryAddress()),
                       ev::TextArea({.key = ev::key("address"),
                                     .controller = address_,
                                     .minLines = 5,
                                     .maxLines = 5,
                                     .enabled = !processing}),
                       ZQFormFieldDividerLines::bottomOnly));
    std::vector<ViewPtr> footer{
        ZQCancelButton::make({.key = ev::key("cancel"),
                              .onPressed = guard().bind([this] { close(); }),
                              .disabled = processing,
                              .showLabel = true}),
        ev::Spacer(),
        ev::Text({.text = std::string(texts.yesIConfirmThisOrder()), .style = {.italic = true}}),
        material::ZQCheckBox::make({.key = ev::key("confirm"),
                                    .value = confirmed_,
                                    .disabled = processing,
                                    .onChanged = guard().bind([this](bool on) { setState([this, on] { confirmed_ = on; }); })}),
        ev::Spacer(),
        ZQPlaceOrderButton::make({.key = ev::key("place-order"),
                                  .onPressed = guard().bind([this] { placeOrder(); }),
                                  .disabled = !confirmed_ || processing})};
    // Escape gets an empty function while the order is being placed, in step with the disabled
    // cancel button, so neither closes the form halfway through the calls.
    return ZQSlideout::make(
        {.caption = ZQApplicationCaption::make({.key = ev::key(info_->componentId), .applicationId = info_->componentId}),
         .content = ev::Column({.children = std::move(rows), .spacing = 0}),
         .actions = std::move(footer),
         .scrollable = true,
         .padded = true,
         .onEscape = processing ? std::function<void()>() : guard().bind([this] { close(); })});
  }

 private:
  static ViewPtr row(std::string label, ViewPtr child, ZQFormFieldDividerLines lines) {
    return ZQTavrixFormField::make(
        {.label = [label] { return label; }, .child = std::move(child), .dividerLines = lines});
  }

  // The scratch record holds the chosen shop under the link definition's name, the same field that
  // the editor works on.
  std::int64_t scratchShopId() const { return toRecordId(scratch_->getField(link_->name)); }

  // The shop editor over the scratch record; made anew whenever the record
  // names another shop.
  ViewPtr shopEditor(bool processing) {
    if (!scope_.registry) return nullptr;
    const std::int64_t shown = scratchShopId();
    // Ticking the confirmation box rebuilds the form but changes none of these values, so the same
    // editor view is returned. Going from shop 7 to shop 9 makes a new one with the key "shop-9",
    // and so does the start or end of processing, because the disabled state is passed only at
    // creation.
    if (!editor_ || editorShop_ != shown || editorDisabled_ != processing) {
      MetadataEditorParameters parameters;
      parameters.setId(link_->name);
      parameters.setEntity(scratch_);
      parameters.setMetadataDefinition(link_);
      parameters.setDisabled(processing);
      parameters.setOnValueChanged(guard().bind([this](const IMetadataEditorComponent&, IMetadataEditorState& editor) {
        ON_DnaLinkValueChanged(editor.getValue());
      }));
      editor_ = scope_.registry->create(kShopEditorTag, ev::key("shop-" + std::to_string(shown)), parameters.map());
      editorShop_ = shown;
      editorDisabled_ = processing;
    }
    return editor_;
  }

  // A value that is not a record id falls back to the shop in the scratch record: if that names
  // shop 7, the address of shop 7 is composed again and replaces what the address field held.
  void ON_DnaLinkValueChanged(const Value& value) {
    updateShopAddress(isRecordId(value) ? toRecordId(value) : scratchShopId());
  }

  engine::async::Future<void> proposeUsersShop() {
    auto links = scope_.definitions->findAllByInputType("DnaLink");
    std::string field;
    // The first active link definition names the field to read. If there is none the name stays
    // empty, and userShopId answers with no shop without calling the service.
    for (const auto& d : links) {
      if (d && d->active) {
        field = d->name;
        break;
      }
    }
    auto finding = finalization_->userShopId(field);
    const std::optional<std::int64_t> shop = co_await guard().bind(finding);
    if (shop) co_await guard().bind(updateShopAddress(*shop));
  }

  // An id of zero or less empties the address field but leaves the scratch record alone. A shop
  // whose address cannot be had changes nothing, so the former shop and address stay together.
  engine::async::Future<void> updateShopAddress(std::int64_t shopId) {
    if (shopId <= 0) {
      address_->clear();
      co_return;
    }
    auto composing = finalization_->shopAddress(shopId);
    const std::optional<std::string> address = co_await guard().bind(composing);
    if (!address) co_return;
    // The shop goes into a new record instead of the one the current editor was given. The rebuild
    // at the end then sees a different shop id and replaces the editor.
    auto chosen = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
    if (link_->id) chosen->metadataDefinitionIds = std::vector<std::int64_t>{*link_->id};
    chosen->setField(link_->name, Value(shopId));
    scratch_ = chosen;
    address_->setText(*address);
    setState({});
  }

  void placeOrder() {
    // Repeats the conditions that disable the button, so a press that comes in before the rebuild
    // starts no order.
    if (!confirmed_ || finalization_->processing()) return;
    finalization_->placeOrder(reference_->text(), address_->text(), TavrixText::of(context()));
  }

  void close() { scope_.bus->fire(ZQApplicationStopEvent(info_->componentId)); }

  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  std::shared_ptr<ZQCustomerConfiguration> configuration_;
  std::unique_ptr<ZQShopCartFinalization> finalization_;
  std::shared_ptr<TavrixMetadataDefinition> link_;
  // Never stored: it only carries the chosen shop between the editor and the address.
  std::shared_ptr<TavrixFile> scratch_;
  std::shared_ptr<ev::TextEditingController> reference_ = std::make_shared<ev::TextEditingController>();
  std::shared_ptr<ev::TextEditingController> address_ = std::make_shared<ev::TextEditingController>();
  bool confirmed_ = false;
  ViewPtr editor_;
  // Shop and disabled state that editor_ was made with; they count only once editor_ is set.
  std::int64_t editorShop_ = -1;
  bool editorDisabled_ = false;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQShopCartFinalizeSlideout::createState() const {
  return std::make_unique<FinalizeSlideoutState>();
}

ZQCaptionFunction ZQShopCartFinalizeSlideout::caption(ev::BuildContext&) const {
  // The texts are looked up inside the function, so the caption takes the language in force when
  // it is asked for.
  return captionOf([] { return std::string(ZQShopTexts(rootTexts()).finalizeCaption()); });
}

namespace {
// Constructing this constant during static initialisation is what registers the slideout under its
// tag; nothing else here refers to it.
const ZQWidgetFactory::Registration kFinalizeRegistration(tags::kShopCartFinalizeSlideout,
                                                          &ZQShopCartFinalizeSlideout::create);
}  // namespace

}  // namespace tavrix
