/*
 * Draws one record administration application from its configuration: app bar filter, toolbar,
 * list, drawer and edit button. On start the view gathers the stores and helpers from the
 * providers into one bundle of services, hands it to a state object, listens to that object and
 * starts it after the first frame. From then on control runs in a circle: user actions call the
 * state, the state notifies its listener, and the view is built again from the state's current
 * values. The view therefore keeps no list settings itself. Questions asked by commands go through
 * a dialogs object, which the configuration may replace.
 */
#include "appkit/record_admin/zq_record_admin_frame.h"

#include <limits>

#include "appkit/frame/zq_application_frame.h"
#include "appkit/frame/zq_drawer_table.h"
#include "appkit/record_admin/zq_admin_texts.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_state.h"
#include "appkit/dialogs/field_select/zq_field_select_dialog.h"
#include "core/extensions/string_extension.h"
#include "core/mixins/root_context.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/menus.h"
#include "lists/filters/zq_list_filter_simple.h"
#include "lists/pager/zq_data_pager.h"
#include "lists/pager/zq_data_pager_limit_select.h"
#include "lists/selectors/zq_record_selector.h"
#include "lists/selectors/zq_view_type_selector.h"
#include "lists/zq_record_list.h"
#include "metadata/zq_metadata_dialogs.h"
#include "protocol/client/client.h"
#include "ui/components/small/zq_floating_buttons.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/desktop/zq_list_filter_edit_sheet.h"
#include "ui/scaffold/frame/zq_application_sub_toolbar.h"

namespace tavrix {

namespace ev = engine::view;
using engine::async::Future;
using ev::ViewPtr;

// ---- Questions ----

Future<std::string> ZQAdminQuestionDialogs::question(const ZQCommandQuestion& q) {
  // The context is asked for at the moment of the question. If there is none, the answer is "no",
  // so a waiting command still gets a result and reads it as a refusal.
  auto* context = context_();
  if (!context) return Future<std::string>::value("no");
  // Title and text are copied into their functions because q is only a reference and the dialog
  // may call them after this method has returned. Only the danger tone sets an icon colour.
  return ZQMetadataDialogs::yesNo()(
      *context, {.title = [t = q.title] { return t; },
                 .text = [t = q.text] { return t; },
                 .width = q.width,
                 .icon = q.icon,
                 .iconColor = q.tone == ZQQuestionTone::danger ? std::optional<ev::Color>(ev::Color::rgb(0xd32f2f)) : std::nullopt});
}

// The plain question dialogs offer no template choice: the list is ignored and the answer is at
// once "nothing chosen". An application that needs the choice supplies its own dialogs through
// makeDialogs.
Future<std::optional<std::string>> ZQAdminQuestionDialogs::userTemplate(std::vector<std::string>) {
  return Future<std::optional<std::string>>::value(std::nullopt);
}

// Refuses at once without asking, so with these default dialogs a command that waits for consent
// to delete users does not get it.
Future<std::string> ZQAdminQuestionDialogs::deletingUsers(const AdminIds&) {
  return Future<std::string>::value("no");
}

namespace {

// Owns the application frame and shares the state object with the callbacks it hands out. Most of
// them capture the shared pointer instead of this view, so the state stays alive as long as such a
// callback does.
class RecordAdminFrameView final : public ev::State<ZQRecordAdminFrame> {
 public:
  // The order matters. The frame comes first because the services take its bus and hidden fields
  // and the state takes its runner; the services have to be complete before they are moved into
  // the state; the listener and the start come last because they need the state.
  void initState() override {
    auto& c = context();
    const auto& config = view().config;
    frame_ = std::make_unique<ZQApplicationFrame>(c, ZQApplicationFrame::infoOf(view().parameters),
                                                  guard().bind([this] { setState({}); }));
    client_ = ZQProvider<Client>::maybeOf(c);
    user_ = ZQProvider<ZQUserInfoModel>::maybeOf(c);
    store_ = config.findStore ? config.findStore(c) : nullptr;
    const auto& info = frame_->info();
    ZQRecordAdminServices services{
        .client = client_.get(),
        .bus = frame_->bus(),
        .user = user_,
        .definitions = ZQProvider<MetadataDefinitionsStore>::maybeOf(c),
        .userGroups = ZQProvider<UserGroupsStore>::maybeOf(c),
        .users = ZQProvider<UsersStore>::maybeOf(c),
        .files = ZQProvider<FilesStore>::maybeOf(c),
        .folders = ZQProvider<FoldersStore>::maybeOf(c),
        .customerConfiguration = ZQProvider<ZQCustomerConfiguration>::maybeOf(c),
        .store = store_,
        .application = ZQProvider<IApplication>::maybeOf(c),
        .uuids = &ZQUuidFactory::instance(),
        .dialogs = nullptr,
    };
    if (store_ && config.fetch) {
      // The fetch function holds the store weakly, so it does not keep the store alive by itself.
      // Once the store is gone, a fetch completes at once and does nothing.
      std::weak_ptr<RecordStoreBase> store = store_;
      auto fetch = config.fetch;
      services.fetchRecords = [store, fetch]() {
        auto s = store.lock();
        return s ? fetch(*s) : Future<void>::value();
      };
    }
    // Looks up the view's context on each call instead of storing a pointer to it, and is bound to
    // the guard because dialogs may be asked for late.
    auto contextOf = guard().bind([this]() -> ev::BuildContext* { return &context(); });
    services.dialogs = config.makeDialogs ? config.makeDialogs(contextOf, client_.get(), user_)
                                          : std::make_shared<ZQAdminQuestionDialogs>(contextOf);
    services.closeDrawer = guard().bind([this] { frame_->closeDrawer(); });
    services.reportError = &ZQApplicationFrame::reportError;
    services.saveText = &ZQApplicationFrame::saveText;
    services.timestamp = &ZQApplicationFrame::timestamp;
    services.hiddenFields = frame_->hiddenFields();
    // The hook takes its own shared pointer to the dialogs here, before services is moved away
    // below. makeDialogs may return null, and then each question is answered with "no".
    frame_->commandHooks({.ask = [dialogs = services.dialogs](const ZQCommandQuestion& question) {
      return dialogs ? dialogs->question(question) : Future<std::string>::value("no");
    }});
    auto& runner = frame_->runner();
    // Just one of the two branches runs, so services is moved once; nothing after this statement
    // may read it.
    state_ = config.makeState ? config.makeState(config, info, std::move(services), runner)
                              : std::make_shared<ZQRecordAdminState>(config, info, std::move(services), runner);
    // Attached before start() is scheduled, so that changes made while starting already cause a
    // rebuild.
    listener_ = state_->addListener(guard().bind([this] { setState({}); }));
    // Waits for the first frame, so that the state does not ask for a rebuild while the view is
    // still being set up.
    postFrameCallback([this] { state_->start(); });
  }

  void dispose() override {
    // The listener goes first, so that a notification sent while the state shuts down no longer
    // reaches this view.
    state_->removeListener(listener_);
    state_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& t = TavrixText::of(context);
    auto scaffold = frame_->scaffold({.caption = view().caption(context),
                                      .actions = actions(),
                                      .body = body(context, t),
                                      .drawer = drawer(t),
                                      .floatingActionButton = floatingButton(t),
                                      .menuEnabled = true,
                                      .roomForCloseButton = true,
                                      .onSlideoutChanged = [this](bool open) { state_->ON_SlideoutOpened(open); }});
    // The wrapper receives the same store the list uses, which is null when the configuration has
    // no findStore or it found none.
    return config().wrapView ? config().wrapView(std::move(scaffold), store_) : scaffold;
  }

 private:
  const ZQRecordAdminConfig& config() const { return view().config; }

  // ---- App bar ----
  std::vector<ViewPtr> actions() {
    auto state = state_;
    return {ZQListFilterSimple::make({.key = searchKey_,
                                      .onFilter = [state](ZQListFilterSimpleFilter f) {
                                        state->ON_ListFilterSimple(f.forModel<IDatabaseObject>());
                                      }})};
  }

  // ---- Toolbar ----
  ViewPtr toolbar(ev::BuildContext& context) {
    auto& s = *state_;
    auto state = state_;
    const TextLanguage language = TavrixText::of(context).language();
    // Takes a pointer to a text method and returns a function that fetches the text when the
    // tooltip is wanted, in the language of this build.
    auto tip = [language](std::string_view (ZQAdminTexts::*entry)() const) {
      return [language, entry] { return std::string((ZQAdminTexts(language).*entry)()); };
    };
    std::vector<ViewPtr> tools{ZQDataPagerLimitSelect::make(
        {.cookieSettingsName = s.cookieSettingsName(), .tooltip = tip(&ZQAdminTexts::numberOfItems)})};
    if (s.multipleSelect()) tools.push_back(ZQRecordSelector::make());
    if (config().leadingToolbarItems) {
      for (auto& item : config().leadingToolbarItems(state_, context)) tools.push_back(std::move(item));
    }
    // Takes up the free width: the page size, record selector and leading items stay at the left,
    // and what is added from here on moves to the right.
    tools.push_back(ev::Spacer());
    if (config().toolbarItems) {
      for (auto& item : config().toolbarItems(state_, context)) tools.push_back(std::move(item));
    }
    tools.push_back(material::ZQIconButton::make({.key = ev::key("field-select"),
                                                  .onPressed = guard().bind([this] { ON_FieldSelectClick(); }),
                                                  .icon = material::ZQIcons::fieldSelect,
                                                  .tooltip = tip(&ZQAdminTexts::selectedFields)}));
    tools.push_back(material::ZQIconButton::make(
        {.key = ev::key("list-filter"),
         .onPressed = guard().bind([this] { ON_FilterEditClick(); }),
         .icon = material::ZQIcons::listFilter,
         .tooltip = tip(&ZQAdminTexts::filterList),
         .color = s.sheetFilterActive() ? std::optional<ev::ColorRef>(ev::Color::rgb(0x198754)) : std::nullopt}));
    tools.push_back(ZQViewTypeSelector::make({.viewtype = s.viewtype(),
                                              .options = config().viewTypes,
                                              .onViewTypeChanged = [state](ViewType v) { state->ON_ViewTypeChanged(v); }}));
    if (!s.dropdownOptions().empty()) tools.push_back(optionsMenu(language));
    tools.push_back(ev::Padding({.padding = ev::EdgeInsets{.right = 10}, .child = ZQDataPager::make()}));
    return ZQApplicationSubToolbar::make({.children = tools});
  }

  ViewPtr optionsMenu(TextLanguage language) {
    auto state = state_;
    // The menu opens below the button, also when Enter or Space pressed it.
    return ev::Builder({.key = ev::key("options"), .builder = [this, state, language](ev::BuildContext& button) {
      return material::ZQIconButton::make(
          {.onPressed = guard().bind([this, state, language, &button] {
             // The entries are read from the state on each press, so the check marks show the
             // values of that moment.
             std::vector<ev::MenuItem> items;
             const ZQAdminTexts texts(language);
             for (const auto& o : state->dropdownOptions()) {
               std::string label(o.kind == AdminOption::Kind::multipleSelect ? texts.multipleSelect()
                                                                               : texts.showInactiveItems());
               items.push_back({.id = std::to_string(static_cast<int>(o.kind)),
                                .label = (o.checked ? "✓ " : "   ") + label});
             }
             ev::showMenu(context(), {.items = items, .anchor = button.bounds()}).then(guard().bind([state](const std::optional<std::string>& id) {
               // Turns the item's id back into the option: a kind with number 1 was listed under
               // the id "1" and is parsed to 1 again. A menu closed without a choice gives no id,
               // and nothing happens.
               const auto kind = id ? parseIntStrict(*id, 0, std::numeric_limits<int>::max()) : std::nullopt;
               if (kind) state->ON_OptionChosen(static_cast<AdminOption::Kind>(*kind));
             }));
           }),
           .icon = material::ZQIcons::check,
           .tooltip = [language] { return std::string(ZQAdminTexts(language).options()); }});
    }});
  }

  void ON_FieldSelectClick() {
    auto& s = *state_;
    auto state = state_;
    // Serves both changed and reordered fields and passes false as the second argument, while
    // Apply passes true. Apply sends the fields the state holds at that moment, not a list from
    // the dialog, so it depends on these earlier calls having updated the state.
    auto changed = [state](const std::vector<std::string>& fields) { state->ON_FieldsChanged(fields, false); };
    ZQFieldSelectDialog::show(context(), {.cookieSettingsName = s.cookieSettingsName(),
                                          .entityClass = config().className,
                                          .excludedFields = s.fixedFields(),
                                          .fields = s.fields(),
                                          .maxItems = config().maxFields,
                                          .onApply = [state] { state->ON_FieldsChanged(state->fields(), true); },
                                          .onFieldsChanged = changed,
                                          .onFieldsReordered = changed});
  }

  // The sheet gets the same settings name as the field selection and the page size, and its rows
  // go to ON_ListFilter, apart from the search text of the app bar.
  void ON_FilterEditClick() {
    auto state = state_;
    ZQListFilterEditSheet::show(context(), {.applicationSettingsName = state_->cookieSettingsName(),
                                            .onListFilter = [state](const std::vector<ListFilterObject>& rows) {
                                              state->ON_ListFilter(rows);
                                            }});
  }

  // ---- Body ----
  ViewPtr body(ev::BuildContext& context, const TavrixText& t) {
    auto& s = *state_;
    // Outside a signed-in session (no stores above it) there is nothing to list.
    if (!store_ || !client_) return ev::Empty();
    auto state = state_;
    const auto& cfg = config();
    ZQRecordListParams params{
        .key = ev::key(s.listKey()),
        .store = store_,
        .entityClass = cfg.entityClass,
        .applicationId = s.applicationId(),
        .viewType = s.viewtype(),
        .ready = s.cookieSettingsLoaded(),
        .showInactive = s.showInactive(),
        .pageSize = 10,
        .pagingLimit = 5,
        .toolbar = toolbar(context),
        .leadingFields = cfg.leadingFields,
        .fields = s.fields(),
        .fakeMetadataDefinitions = s.extraColumnDefinitions(),
        .showSystemFields = true,
        .appendedDefinitionNames = cfg.listTransformFields,
        .sortable = true,
        .sortAscending = true,
        .multipleSelect = s.multipleSelect(),
        .selectable = true,
        .onSelectionChanged = [state](ev::BuildContext&, const RecordIds& ids) { state->ON_SelectionChanged(ids); },
        .showItemInfoIcon = true,
        .showResourceLockIcon = true,
        .onItemInfo = [state](ev::BuildContext& c, std::int64_t id) { state->ON_ItemInfo(id, TavrixText::of(c)); },
        .statusTextBuilder = [count = cfg.countText](ev::BuildContext& c, std::size_t n) {
          // Without a countText the status is the bare number, "3" for three records; with one it
          // can read "3 User-groups".
          return count ? count(TavrixText::of(c).language(), n) : std::to_string(n);
        }};
    // Runs after all defaults are set and before params is moved into the list, so the application
    // can override any of the values above; a later change would have no effect.
    if (cfg.adaptList) cfg.adaptList(params, state_);
    (void)t;
    auto list = std::make_shared<const ZQRecordList>(
        std::move(params), [](ev::BuildContext& c) { return listFilteringOf<IDatabaseObject>(c); });
    // The provider hands out the state's filtering model instead of creating a new one, so the
    // filters outlast a rebuild. It has to stand above the list, which finds the model through its
    // context.
    auto filtering = s.filtering();
    return ZQProvider<ZQListFilteringModel<IDatabaseObject>>::make(
        {.create = [filtering](ev::BuildContext&) { return filtering; }, .child = list});
  }

  // ---- Drawer ----
  ViewPtr drawer(const TavrixText& t) {
    // Without a signed-in user or without a connection it offers nothing.
    if (!user_ || !user_->isSignedIn() || !user_->hasConnection()) return ev::Text("not open");
    auto state = state_;
    const TavrixText* texts = &t;
    const TextLanguage language = t.language();
    // The command is started by its entry's id through the state, not through the command pointer,
    // which only decides whether the entry can be pressed. An entry that just holds sub-entries
    // gets no command.
    auto entryOf = [state, texts, language](const ZQAdminDrawerEntry& entry) {
      ZQDrawerEntry out{.label = entry.label(language), .icon = entry.icon};
      if (entry.command) out.command = [state, texts, id = entry.id] { state->run(id, *texts); };
      return out;
    };
    ZQDrawerTable table{.caption = config().caption ? config().caption(language) : std::string(), .width = 500};
    for (const auto* entry : state_->drawerEntries()) {
      ZQDrawerEntry item = entryOf(*entry);
      // One level is drawn: entryOf copies no sub-entries, so anything nested below a sub-entry
      // does not appear.
      for (const auto* sub : state_->subEntries(*entry)) item.entries.push_back(entryOf(*sub));
      table.entries.push_back(std::move(item));
    }
    return frame_->drawer(context(), table);
  }

  // ---- Edit button and slide-out ----
  ViewPtr floatingButton(const TavrixText& t) {
    auto& s = *state_;
    // No button is shown while a slide-out is open; build() reports the opening and closing to the
    // state through ON_SlideoutOpened.
    if (s.slideoutOpen()) return nullptr;
    auto state = state_;
    // The callback keeps a pointer, not a copy, so the texts object has to outlive the button; the
    // drawer's commands rely on the same.
    const TavrixText* texts = &t;
    return ZQEditFab::make({.onPressed = [state, texts] { state->ON_EditClick(*texts); },
                            .selectedCount = static_cast<std::int64_t>(s.selectedRecordIds().size()),
                            .multipleSelect = s.multipleSelect()});
  }

  std::unique_ptr<ZQApplicationFrame> frame_;
  std::shared_ptr<Client> client_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<RecordStoreBase> store_;
  std::shared_ptr<ZQRecordAdminState> state_;
  ev::ListenerId listener_{};
  // Made once with the view, so that each build gives the filter field the same key; a key made
  // inside actions() would be a new one on every rebuild.
  ev::KeyPtr searchKey_ = std::make_shared<ev::GlobalKey>();
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQRecordAdminFrame::createState() const { return std::make_unique<RecordAdminFrameView>(); }

ZQCaptionFunction ZQRecordAdminFrame::caption(ev::BuildContext&) const {
  // The caption function is copied, so the result does not depend on this object staying alive.
  // The language comes from the root texts at the time of the call, not from the context passed
  // in, and a configuration without a caption gives an empty text.
  return captionOf([caption = config.caption] {
    return caption ? caption(rootTexts().language()) : std::string();
  });
}

}  // namespace tavrix
