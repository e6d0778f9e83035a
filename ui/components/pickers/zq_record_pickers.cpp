#include "ui/components/pickers/zq_record_pickers.h"

#include "core/json/json_object_v2.h"
#include "core/mixins/zq_cookie_settings_mixin.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "core/values/record_ids.h"
#include "engine/async/scheduler.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/listenable_builder.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_import_definition.h"
#include "protocol/records/tavrix_user.h"
#include "ui/components/common/zq_component_texts.h"
#include "ui/components/pickers/zq_customer_picker_logic.h"
#include "ui/kit/material/zq_check_box.h"
#include "ui/kit/material/zq_circular_progress_indicator.h"
#include "ui/kit/material/zq_dropdown.h"
#include "ui/kit/material/zq_kit_colors.h"
#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_tooltip.h"

namespace tavrix {

namespace ev = engine::view;
using engine::async::Future;

namespace {

ev::ViewPtr progress() {
  return ev::SizedBox({.width = 24,
                       .height = 24,
                       .child = material::ZQCircularProgressIndicator::make(
                           {.color = ev::ColorRef(material::kGreen), .size = 20, .strokeWidth = 2})});
}

ev::ViewPtr showInactiveBox(bool value, const ZQComponentTexts& texts, std::function<void(bool)> onChanged) {
  return material::ZQTooltip::make({.message = [texts] { return std::string(texts.showInactiveItems()); },
                                    .child = material::ZQCheckBox::make({.value = value, .onChanged = std::move(onChanged)})});
}

class CustomerPickerState final : public ev::State<ZQCustomerPicker> {
 public:
  void initState() override {
    client_ = context().maybeRead<Client>();
    bus_ = context().maybeRead<EventBus>();
    customers_ = context().maybeRead<CustomersStore>();
    user_ = context().maybeRead<ZQUserInfoModel>();
    application_ = context().maybeRead<IApplication>();
    if (!client_ || !bus_ || !customers_ || !user_ || !application_) return;
    logic_ = std::make_unique<ZQCustomerPickerLogic>(ZQCustomerPickerLogic::Params{
        .client = client_, .bus = bus_, .customers = customers_, .user = user_, .application = application_});
    merged_ = std::make_shared<ev::MergedListenable>(std::vector<ev::Listenable*>{customers_.get(), user_.get()});
    logic_->loadSettings().then(guard_.bind([this] { setState([] {}); }));
  }
  void dispose() override {
    guard_.dispose();
    logic_.reset();
  }
  ev::ViewPtr build(ev::BuildContext& context) override {
    if (!logic_) return progress();
    const ZQComponentTexts texts = ZQComponentTexts::of(context);
    return ev::ListenableBuilder({.listenable = merged_, .builder = [this, texts](ev::BuildContext&, const ev::ViewPtr&) {
                                    return content(texts);
                                  }});
  }

 private:
  ev::ViewPtr content(const ZQComponentTexts& texts) {
    if (logic_->showsProgress()) return progress();
    std::vector<material::ZQDropdownOption<std::int64_t>> options;
    for (const auto& customer : logic_->listedCustomers()) {
      options.push_back({.label = [name = customer->name] { return name; },
                         .value = customer->id.value_or(0),
                         .onSelected = [this, texts](std::optional<std::int64_t> id) {
                           logic_->ON_CustomerClick(id, texts).then(guard_.bind([this](bool) { setState([] {}); }));
                           setState([] {});
                         }});
    }
    auto selected = logic_->selected();
    const std::string name = selected ? selected->name : "--";
    const bool inactive = selected && !selected->active;
    auto dropdown = material::ZQDropdown<std::int64_t>::make(
        {.key = ev::key(static_cast<long long>(user_->customerId().value_or(0))),
         .options = std::move(options),
         .child = material::ZQLabel::make({.text = [name] { return name; },
                                           .viewType = ViewType::form,
                                           .disabled = inactive,
                                           .softWrap = false})});
    return ev::Row({.children = {dropdown, showInactiveBox(logic_->showInactive(), texts,
                                                           [this](bool value) {
                                                             logic_->setShowInactive(value);
                                                             setState([] {});
                                                           })},
                    .spacing = 8,
                    .crossAlign = ev::CrossAlign::Center});
  }

  std::shared_ptr<Client> client_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<CustomersStore> customers_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<IApplication> application_;
  std::unique_ptr<ZQCustomerPickerLogic> logic_;
  std::shared_ptr<ev::MergedListenable> merged_;
  engine::async::LifetimeGuard guard_;
};

class UserPickerState final : public ev::State<ZQUserPicker>, public ZQCookieSettingsMixin {
 public:
  void initState() override {
    user_ = context().maybeRead<ZQUserInfoModel>();
    users_ = context().maybeRead<UsersStore>();
    application_ = context().maybeRead<IApplication>();
    selectedId_ = view().params.userId;
    if (!user_ || !users_ || !application_) return;
    merged_ = std::make_shared<ev::MergedListenable>(std::vector<ev::Listenable*>{users_.get(), user_.get()});
    cookieSettingsName = "zq-user-picker-settings-" + user_->customerName().value_or("");
    cookieSettings()->set("showInactive", Value(false));
    doLoadCookieSettings(*application_).then(guard_.bind([this](const JsonObjectPtr& settings) {
      if (settings && settings->getField("showInactive").isBool()) {
        setState([this, v = settings->getField("showInactive").asBool()] { showInactive_ = v; });
      }
      engine::async::scheduleMicrotask(guard_.bind([this] {
        if (users_->findById(selectedId_) && view().params.onUserSelect) view().params.onUserSelect(selectedId_);
      }));
    }));
    users_->fetch().then(guard_.bind([this] { setState([] {}); }));
  }
  void didUpdateView(const ZQUserPicker& old) override {
    if (old.params.userId != view().params.userId) selectedId_ = view().params.userId;
  }
  void dispose() override { guard_.dispose(); }

  ev::ViewPtr build(ev::BuildContext& context) override {
    if (!users_) return progress();
    const ZQComponentTexts texts = ZQComponentTexts::of(context);
    if (isRecordId(Value(selectedId_)) && !listed(selectedId_)) return progress();
    return ev::ListenableBuilder({.listenable = merged_, .builder = [this, texts](ev::BuildContext&, const ev::ViewPtr&) {
                                    return content(texts);
                                  }});
  }

 private:
  std::vector<std::shared_ptr<TavrixUser>> visible() const {
    std::vector<std::shared_ptr<TavrixUser>> out;
    const std::int64_t customerId = user_->customerId().value_or(0);
    for (const auto& record : users_->findAll()) {
      auto user = std::static_pointer_cast<TavrixUser>(record);
      if (user->customerId == customerId && (showInactive_ || user->active)) out.push_back(user);
    }
    return out;
  }
  bool listed(std::int64_t id) const {
    for (const auto& u : visible()) {
      if (u->id == id) return true;
    }
    return false;
  }
  ev::ViewPtr content(const ZQComponentTexts& texts) {
    std::vector<material::ZQDropdownOption<std::int64_t>> options;
    std::shared_ptr<TavrixUser> selected;
    for (const auto& user : visible()) {
      if (user->id == selectedId_) selected = user;
      const bool active = user->active;
      options.push_back(
          {.child = ev::Text(user->name, {.color = ev::ColorRef(active ? material::kInkOnLight : material::kInactive)}),
           .label = [name = user->name] { return name; },
           .value = user->id.value_or(0),
           .onSelected = [this](std::optional<std::int64_t> id) { ON_UserClick(id); }});
    }
    const std::string name = selected ? selected->name : "";
    auto dropdown = material::ZQDropdown<std::int64_t>::make(
        {.key = ev::key(static_cast<long long>(user_->customerId().value_or(0))),
         .options = std::move(options),
         .child = material::ZQLabel::make({.text = [name] { return name; },
                                           .viewType = ViewType::form,
                                           .disabled = selected && !selected->active,
                                           .softWrap = false}),
         .mode = material::ZQDropdownMode::widget});
    return ev::Row({.children = {dropdown, showInactiveBox(showInactive_, texts, [this](bool v) { ON_ShowInactive(v); })},
                    .spacing = 8,
                    .crossAlign = ev::CrossAlign::Center});
  }
  void ON_UserClick(std::optional<std::int64_t> id) {
    if (!id || !isRecordId(Value(*id)) || *id == selectedId_) return;
    setState([this, id] { selectedId_ = *id; });
    if (view().params.onUserSelect) view().params.onUserSelect(*id);
  }
  void ON_ShowInactive(bool value) {
    setState([this, value] { showInactive_ = value; });
    auto selected = users_->findById(selectedId_);
    if (isRecordId(Value(selectedId_)) && selected && !selected->active && !showInactive_) {
      setState([this] { selectedId_ = 0; });
      if (view().params.onUserSelect) view().params.onUserSelect(0);
    }
    cookieSettings()->set("showInactive", Value(showInactive_));
    doSaveCookieSettings(*application_);
  }

  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<UsersStore> users_;
  std::shared_ptr<IApplication> application_;
  std::shared_ptr<ev::MergedListenable> merged_;
  std::int64_t selectedId_ = 0;
  bool showInactive_ = false;
  engine::async::LifetimeGuard guard_;
};

class ImportDefinitionPickerState final : public ev::State<ZQImportDefinitionPicker> {
 public:
  void initState() override {
    store_ = context().maybeRead<ImportDefinitionsStore>();
    if (!store_) return;
    store_->fetch().then(guard_.bind([this] { setState([this] { loaded_ = true; }); }));
  }
  void dispose() override { guard_.dispose(); }
  ev::ViewPtr build(ev::BuildContext&) override {
    const auto& p = view().params;
    std::vector<material::ZQDropdownOption<std::int64_t>> options;
    options.push_back({.label = [] { return std::string("--"); },
                       .value = 0,
                       .onSelected = [this](std::optional<std::int64_t> id) { ON_ImportDefinitionClick(id); }});
    std::string name = "--";
    if (store_) {
      for (const auto& record : store_->findAll()) {
        auto definition = std::static_pointer_cast<TavrixImportDefinition>(record);
        if (definition->id == selectedId_) name = definition->name;
        const Value flag = definition->getField("needsparentid");
        const bool needsParent = flag.isBool() ? flag.asBool() : true;
        if (!definition->active || needsParent != p.needsParentId) continue;
        options.push_back({.label = [n = definition->name] { return n; },
                           .value = definition->id.value_or(0),
                           .onSelected = [this](std::optional<std::int64_t> id) { ON_ImportDefinitionClick(id); }});
      }
    }
    return material::ZQDropdown<std::int64_t>::make(
        {.options = std::move(options),
         .child = material::ZQDropdownSelectedItem::make({.label = [name] { return name; }}),
         .disabled = p.disabled || !loaded_,
         .mode = material::ZQDropdownMode::label});
  }

 private:
  void ON_ImportDefinitionClick(std::optional<std::int64_t> id) {
    if (!id || *id == selectedId_) return;
    setState([this, id] { selectedId_ = *id; });
    if (view().params.onImportDefinitionSelected) view().params.onImportDefinitionSelected(*id);
  }

  std::shared_ptr<ImportDefinitionsStore> store_;
  std::int64_t selectedId_ = 0;
  bool loaded_ = false;
  engine::async::LifetimeGuard guard_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQCustomerPicker::createState() const { return std::make_unique<CustomerPickerState>(); }

std::unique_ptr<ev::StateBase> ZQUserPicker::createState() const { return std::make_unique<UserPickerState>(); }

std::unique_ptr<ev::StateBase> ZQImportDefinitionPicker::createState() const {
  return std::make_unique<ImportDefinitionPickerState>();
}

}  // namespace tavrix
