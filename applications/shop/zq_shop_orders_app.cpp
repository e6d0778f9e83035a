/*
 * Draws the web-shop orders screen inside a ZQApplicationFrame: a table of carts with flag boxes,
 * a search box, a pager, a drawer and an edit button. User actions are forwarded to a
 * ZQShopOrdersAppState, whose notifications come back as setState and rebuild the view from its
 * getters. The frame must be made first, since the state is built from its info, client, bus, user
 * and runner. Loading begins only after the first frame has been drawn.
 */
#include "applications/shop/zq_shop_orders_app.h"

#include "applications/shop/zq_shop_orders_app_state.h"
#include "appkit/frame/zq_application_frame.h"
#include "appkit/frame/zq_drawer_table.h"
#include "applications/shop/zq_shop_texts.h"
#include "core/json/json_blob.h"
#include "core/mixins/root_context.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "lists/filters/zq_list_filter_simple.h"
#include "lists/pager/zq_data_pager.h"
#include "lists/pager/zq_data_pager_limit_select.h"
#include "lists/zq_record_list.h"
#include "metadata/input_types/editors/zq_metadata_editors.h"
#include "metadata/input_types/metadata_parameters.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_shop_cart.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/small/zq_floating_buttons.h"
#include "ui/scaffold/frame/zq_application_sub_toolbar.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const ZQWidgetFactory::Registration kShopOrdersAppRegistration(tags::kShopOrdersApp, &ZQShopOrdersApp::create);

// Beyond the frame, the store and the state object, this view keeps only a listener id and the
// search box's key. What the screen shows is read from state_ at each build.
class ShopOrdersAppView final : public ev::State<ZQShopOrdersApp> {
 public:
  void initState() override {
    auto& c = context();
    // The callback is bound to the guard because the frame may report a change late, when this
    // view is already disposed.
    frame_ = std::make_unique<ZQApplicationFrame>(c, ZQApplicationFrame::infoOf(view().parameters),
                                                  guard().bind([this] { setState({}); }));
    // Null when no store is provided above this view; body() then shows nothing and the state does
    // no fetching.
    carts_ = c.maybeRead<ShopCartsStore>();
    // The empty launch and reportError make the state use the application launcher and the
    // error-reporting mixin. closeDrawer goes through the guard, as it reaches into frame_.
    state_ = std::make_shared<ZQShopOrdersAppState>(
        frame_->info(), ZQShopOrdersAppState::Services{.client = frame_->client().get(),
                                             .bus = frame_->bus(),
                                             .user = frame_->user(),
                                             .carts = carts_,
                                             .application = ZQProvider<IApplication>::maybeOf(c),
                                             .newUuid = [] { return ZQUuidFactory::instance().newUuid(); },
                                             .launch = {},
                                             .closeDrawer = guard().bind([this] { frame_->closeDrawer(); }),
                                             .reportError = {}},
        frame_->runner());
    // The id is kept because dispose needs it to remove exactly this listener.
    listener_ = state_->addListener(guard().bind([this] { setState({}); }));
    // start() can notify, and a notification calls setState, so it waits until the first build is
    // over.
    postFrameCallback([this] { state_->start(); });
  }

  void dispose() override {
    // Removed before the state is disposed, so nothing that happens during its teardown asks this
    // view to rebuild.
    state_->removeListener(listener_);
    state_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& t = TavrixText::of(context);
    // The slide-out callback closes a loop: the state records the change and notifies, the view
    // rebuilds, and floatingButton() gives no button while a slide-out is open.
    return frame_->scaffold({.caption = view().caption(context),
                             .actions = actions(t),
                             .body = body(t),
                             .drawer = drawer(t),
                             .floatingActionButton = floatingButton(t),
                             .menuEnabled = true,
                             .roomForCloseButton = true,
                             .onSlideoutChanged = [this](bool open) { state_->ON_SlideoutOpened(open); }});
  }

 private:
  // A check box over the filter record, rebuilt whenever its value changes.
  ViewPtr flagBox(const char* name, bool value, const std::string& label, std::function<void(bool)> changed) {
    // The check box is a metadata editor, so it needs a definition; this one is made up on the
    // spot and passes the current flag as its default value.
    auto definition = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
    definition->name = name;
    definition->inputType = "CheckBox";
    definition->valueType = "Boolean";
    auto settings = JsonBlob::create();
    settings->set("emptyAllowed", Value(true));
    settings->set("defaultValue", Value(value));
    definition->settings = settings;
    // A scratch cart that only carries the two flags to the editor under their field names. It is
    // neither taken from the store nor handed to it, so ticking a box changes a filter and not an
    // order.
    auto filter = IDatabaseObject::forClass<TavrixShopCart>(EntityClass::TavrixShopCart);
    filter->finalized = state_->finalized();
    filter->processed = state_->processed();
    MetadataEditorParameters p;
    p.setId(name);
    p.setEntity(filter);
    p.setMetadataDefinition(definition);
    p.setOnValueChanged(guard().bind([changed](const IMetadataEditorComponent&, IMetadataEditorState& state) {
      const Value v = state.getValue();
      // A value that is not a boolean, such as an empty one, counts as unticked.
      changed(v.isBool() && v.asBool());
    }));
    // The value is part of the key so that a flag changed by code gets a new editor. Unticking
    // Finalized also clears Processed, whose key goes from "filter-processed-on" to
    // "filter-processed-off"; with a fixed key the old editor could keep its tick.
    const std::string key = std::string("filter-") + name + (value ? "-on" : "-off");
    return ev::Row({.children = {ev::Text(label + ": "),
                                 ev::SizedBox({.width = 40,
                                               .child = std::make_shared<const ZQMetadataEditorCheckBox>(ev::key(key), p)})},
                    .crossAlign = ev::CrossAlign::Center});
  }

  std::vector<ViewPtr> actions(const TavrixText& t) {
    // The handlers hold their own pointer to the state and so do not depend on this view.
    auto state = state_;
    const ZQShopTexts texts(t);
    return {ZQRefreshButton::make({.key = ev::key("refresh"), .onPressed = [state] { state->ON_Refresh(); }}),
            flagBox("finalized", state_->finalized(), std::string(texts.finalizedLabel()),
                    [state](bool v) { state->ON_FilterFinalized(v); }),
            ev::SizedBox({.width = 12}),
            flagBox("processed", state_->processed(), std::string(texts.processedLabel()),
                    [state](bool v) { state->ON_FilterProcessed(v); }),
            ev::SizedBox({.width = 12}),
            ZQListFilterSimple::make({.key = searchKey_, .onFilter = [state](ZQListFilterSimpleFilter f) {
                                        // The search box's filter is converted to the record type
                                        // of the state's filtering model, where it takes a slot
                                        // apart from the flags' filter.
                                        state->ON_ListFilterSimple(f.forModel<IDatabaseObject>());
                                      }})};
  }

  ViewPtr body(const TavrixText& t) {
    // Outside a signed-in session there is nothing to list.
    if (!carts_ || !frame_->client()) return ev::Empty();
    auto state = state_;
    // The reference t is meant for this build, while the callbacks below run later, so they take
    // the texts from lasting().
    const TavrixText* texts = &TavrixText::lasting(t);
    // The page-size select gets the same settings name under which the state stores its flags.
    ViewPtr toolbar = ZQApplicationSubToolbar::make(
        {.children = {ZQDataPagerLimitSelect::make(
                          {.cookieSettingsName = state_->cookieSettingsName(),
                           .tooltip = [texts] { return std::string(texts->numberOfItems()); }}),
                      ev::Spacer(), ev::Padding({.padding = ev::EdgeInsets{.right = 10}, .child = ZQDataPager::make()})}});
    // ready follows settingsLoaded(), because until then the flags are the state's starting values
    // and may differ from the stored ones. The column names and their definitions both come from
    // the state class.
    ZQRecordListParams params{
        .key = ev::key("orders"),
        .store = carts_,
        .entityClass = EntityClass::TavrixShopCart,
        .applicationId = state_->applicationId(),
        .viewType = ViewType::table,
        .ready = state_->settingsLoaded(),
        .showInactive = true,
        .pageSize = 10,
        .pagingLimit = 5,
        .toolbar = toolbar,
        .leadingFields = {"name"},
        .fields = ZQShopOrdersAppState::fields(),
        .fakeMetadataDefinitions = ZQShopOrdersAppState::columnDefinitions(),
        .showSystemFields = true,
        .sortable = true,
        .sortAscending = false,
        .multipleSelect = false,
        .selectable = true,
        .onSelectionChanged = [state](ev::BuildContext&, const RecordIds& ids) { state->ON_SelectionChanged(ids); },
        .showItemInfoIcon = true,
        .showResourceLockIcon = true,
        .onItemInfo = [state](ev::BuildContext& c, std::int64_t id) { state->ON_ItemInfo(id, TavrixText::of(c)); },
        .statusTextBuilder = [](ev::BuildContext& c, std::size_t n) {
          return TavrixText::of(c).shopOrderCount(static_cast<long long>(n));
        }};
    // The callback looks the filtering up from its context, so the list has to be a child of the
    // provider made below.
    auto list = std::make_shared<const ZQRecordList>(
        std::move(params), [](ev::BuildContext& c) { return listFilteringOf<IDatabaseObject>(c); });
    auto filtering = state_->filtering();
    // The provider hands out the state's own filtering object. With a new one here, the filters
    // that the state sets would not reach the list.
    return ZQProvider<ZQListFilteringModel<IDatabaseObject>>::make(
        {.create = [filtering](ev::BuildContext&) { return filtering; }, .child = list});
  }

  ViewPtr drawer(const TavrixText& t) {
    auto state = state_;
    const TavrixText* texts = &TavrixText::lasting(t);
    // The edit entry is gated by the selection and runs the same command as the floating button.
    return frame_->drawer(context(), {.caption = std::string(ZQShopTexts(t).shopOrdersCaption()),
                                      .width = 500,
                                      .entries = {{.label = std::string(t.edit()),
                                                   .icon = material::ZQIcons::edit,
                                                   .gate = state_->shouldRenderEdit(),
                                                   .command = [state, texts] { state->ON_EditClick(*texts); }}}});
  }

  ViewPtr floatingButton(const TavrixText& t) {
    // While a slide-out is open the scaffold gets no floating button.
    if (state_->slideoutOpen()) return nullptr;
    auto state = state_;
    const TavrixText* texts = &TavrixText::lasting(t);
    return ZQEditFab::make({.onPressed = [state, texts] { state->ON_EditClick(*texts); },
                            .selectedCount = static_cast<std::int64_t>(state_->selectedRecordIds().size()),
                            .multipleSelect = false});
  }

  // Declared before state_, which holds a reference to this frame's runner. Members are destroyed
  // in reverse order, so the view lets go of the state first.
  std::unique_ptr<ZQApplicationFrame> frame_;
  std::shared_ptr<ShopCartsStore> carts_;
  std::shared_ptr<ZQShopOrdersAppState> state_;
  ev::ListenerId listener_{};
  // One key for the view's whole life lets the search box keep its text through the rebuilds that
  // each notification causes.
  ev::KeyPtr searchKey_ = std::make_shared<ev::GlobalKey>();
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQShopOrdersApp::createState() const { return std::make_unique<ShopOrdersAppView>(); }

// As the function may be called long after this call, it reads the language's text itself each
// time and ignores the context.
ZQCaptionFunction ZQShopOrdersApp::caption(ev::BuildContext&) const {
  return captionOf([] { return std::string(ZQShopTexts(rootTexts()).shopOrdersCaption()); });
}

}  // namespace tavrix
