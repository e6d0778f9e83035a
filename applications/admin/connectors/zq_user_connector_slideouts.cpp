#include "applications/admin/connectors/zq_user_connector_slideouts.h"

#include <optional>

#include "appkit/connectors/zq_user_connector_models.h"
#include "appkit/connectors/zq_connector_views.h"
#include "appkit/slideouts/zq_slideout_views.h"
#include "core/mixins/root_context.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/input_views.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "lists/filters/zq_list_filter_simple.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/components/picklist/zq_picklist.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/scaffold/frame/zq_slideout.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// Room the chooser leaves for the search field and the margins.
constexpr double kSingleRoom = 120;
constexpr double kLeastHeight = 200;

const engine::log::Logger& loggerOf(ZQUserLinkKind kind, bool batch) {
  if (kind == ZQUserLinkKind::users) {
    return engine::log::Logger::get(batch ? "ZQBatchUserConnectorSlideout" : "ZQUserConnectorSlideout");
  }
  return engine::log::Logger::get(batch ? "ZQBatchUserGroupConnectorSlideout" : "ZQUserGroupConnectorSlideout");
}

ZQLinkConnectorServices servicesOf(ev::BuildContext& context, const ZQSlideoutScope& scope) {
  return ZQLinkConnectorServices{.common = {.client = scope.client.get(),
                                            .bus = scope.bus.get(),
                                            .user = scope.user,
                                            .customers = context.maybeRead<CustomersStore>(),
                                            .files = scope.files,
                                            .folders = scope.folders,
                                            .users = context.maybeRead<UsersStore>(),
                                            .userGroups = context.maybeRead<UserGroupsStore>(),
                                            .definitions = scope.definitions},
                                 .cards = context.maybeRead<CardsStore>(),
                                 .histories = context.maybeRead<HistoriesStore>(),
                                 .importDefinitions = context.maybeRead<ImportDefinitionsStore>(),
                                 .userSettings = context.maybeRead<UserSettingsStore>()};
}

ZQRecordTextProvider entryLabel(ZQUserLinkKind kind, bool batch) {
  return [kind, batch](ev::BuildContext&, const IDatabaseObject& entry, const material::ZQLocaleModel*) {
    return ZQLinkRecords::entryText(kind, entry, batch);
  };
}

ZQListFilterLabelProvider searchLabels(ZQUserLinkKind kind, bool batch) {
  return [kind, batch](ev::BuildContext&, const IDatabaseObject& entry, const ZQLocaleModelBase*) {
    return ZQLinkRecords::entryText(kind, entry, batch);
  };
}

ZQLinkEntries pickedOf(const std::shared_ptr<ev::GlobalKey>& key) {
  auto* picklist = key->currentState<ZQPicklistState>();
  if (!picklist) return {};
  const auto& items = picklist->itemsRight();
  return {items.begin(), items.end()};
}

// ---- One record ----

template <class Slideout, ZQUserLinkKind Kind>
class LinkConnectorState final : public ev::State<Slideout> {
 public:
  void initState() override {
    scope_ = ZQSlideoutScope::read(this->context());
    info_ = this->view().info();
    if (!scope_.complete()) return;
    try {
      model_ = std::make_shared<ZQLinkConnectorModel>(Kind, servicesOf(this->context(), scope_), info_->componentId,
                                                      ZQMetadataConnectorParameters::fromText(info_->payload));
    } catch (const std::exception& e) {
      logger().warning(std::string("No record to connect: ") + e.what());
      return;
    }
    listener_.listen(model_, [this] { this->setState(); });
    if (auto users = this->context().template maybeRead<UsersStore>(); users && Kind == ZQUserLinkKind::users) {
      storeListener_.listen(users, [this] { this->setState(); });
    }
    if (auto groups = this->context().template maybeRead<UserGroupsStore>(); groups && Kind == ZQUserLinkKind::userGroups) {
      storeListener_.listen(groups, [this] { this->setState(); });
    }
    model_->start();
  }

  void dispose() override {
    listener_.reset();
    storeListener_.reset();
    if (model_) model_->dispose();
  }

  ViewPtr build(ev::BuildContext&) override {
    if (!model_) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    auto content = ev::LayoutBuilder({.builder = [this](ev::BuildContext&, ev::Size size) {
      return ev::Column({.children = {ev::SizedBox({.height = 20}),
                                      search_.field(searchLabels(Kind, false), this->guard().bind([this](ZQListFilterSimpleFilter f) {
                                        this->setState([&] { search_.set(std::move(f), logger()); });
                                      })),
                                      ev::SizedBox({.height = 20}),
                                      ZQPicklist::make({.key = picklistKey_,
                                                        .height = std::max(kLeastHeight, size.height - kSingleRoom),
                                                        .filter = search_.filter(),
                                                        .itemsLeft = model_->available(),
                                                        .itemsRight = model_->chosen(),
                                                        .labelProviderLeft = entryLabel(Kind, false),
                                                        .labelProviderRight = entryLabel(Kind, false)})},
                          .crossAlign = ev::CrossAlign::Stretch});
    }});
    return ZQSlideout::make(
        {.caption = zqConnectorCaption(info_->componentId),
         .content = content,
         .actions = {ev::Spacer(),
                     ZQCancelButton::make({.onPressed = [this] { ON_CancelClick(); }, .showLabel = true}),
                     ZQSaveButton::make({.onPressed = [this] { ON_SaveClick(); }, .showLabel = true})},
         .padded = true});
  }

 private:
  static const engine::log::Logger& logger() { return loggerOf(Kind, false); }
  void ON_SaveClick() {
    ZQTracerMixin::trace(logger(), "ON_SaveClick");
    if (!picklistKey_->currentState<ZQPicklistState>()) return;
    model_->save(pickedOf(picklistKey_), TavrixText::of(this->context()));
  }
  void ON_CancelClick() {
    ZQTracerMixin::trace(logger(), "ON_CancelClick");
    model_->close();
  }

  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  std::shared_ptr<ZQLinkConnectorModel> model_;
  ZQConnectorSearch search_;
  std::shared_ptr<ev::GlobalKey> picklistKey_ = std::make_shared<ev::GlobalKey>();
  ev::ListenerBinding<ev::Listenable> listener_;
  ev::ListenerBinding<ev::Listenable> storeListener_;
};

// ---- Many records ----

template <class Slideout, ZQUserLinkKind Kind>
class BatchLinkConnectorState final : public ev::State<Slideout> {
 public:
  using Mode = ZQBatchLinkConnectorRun::Mode;

  void initState() override {
    scope_ = ZQSlideoutScope::read(this->context());
    info_ = this->view().info();
    if (!scope_.complete()) return;
    try {
      run_ = std::make_shared<ZQBatchLinkConnectorRun>(Kind, servicesOf(this->context(), scope_), info_->componentId,
                                                       ZQBatchMetadataConnectorParameters::fromText(info_->payload));
    } catch (const std::exception& e) {
      logger().warning(std::string("No records to connect: ") + e.what());
      return;
    }
    runListener_.listen(run_, [this] { this->setState(); });
    if (auto users = this->context().template maybeRead<UsersStore>(); users && Kind == ZQUserLinkKind::users) {
      storeListener_.listen(users, [this] { this->setState(); });
    }
    if (auto groups = this->context().template maybeRead<UserGroupsStore>(); groups && Kind == ZQUserLinkKind::userGroups) {
      storeListener_.listen(groups, [this] { this->setState(); });
    }
    run_->start();
  }

  void dispose() override {
    runListener_.reset();
    storeListener_.reset();
    if (run_) run_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    if (!run_) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    const TavrixText& texts = TavrixText::of(context);
    ViewPtr content = run_->running() ? zqConnectorProgress(run_->done(), run_->total()) : choosing(texts);
    return ZQSlideout::make(
        {.caption = zqConnectorCaption(info_->componentId),
         .content = content,
         .actions = {ev::Spacer(),
                     ZQCancelButton::make({.onPressed = [this] { ON_CancelClick(); }, .showLabel = true}),
                     ZQSaveButton::make(
                         {.onPressed = [this] { ON_SaveClick(); }, .disabled = !run_->canSave(), .showLabel = true})},
         .busy = run_->busy(),
         .padded = true});
  }

 private:
  static const engine::log::Logger& logger() { return loggerOf(Kind, true); }

  ViewPtr choosing(const TavrixText& texts) {
    std::vector<std::string> labels{ZQBatchLinkConnectorRun::modeText(Kind, Mode::add, texts),
                                    ZQBatchLinkConnectorRun::modeText(Kind, Mode::remove, texts)};
    auto radio = ev::RadioGroup({.items = labels,
                                 .selected = run_->mode() == Mode::add ? 0 : 1,
                                 .onChanged = [this](int index) {
                                   run_->setMode(index == 1 ? Mode::remove : Mode::add);
                                 }});
    const std::string modeLabel(texts.mode());
    auto mode = ZQTavrixFormField::make({.label = [modeLabel] { return modeLabel; },
                                         .child = radio,
                                         .dividerLines = ZQFormFieldDividerLines::bottomOnly});
    auto search = search_.field(searchLabels(Kind, true), this->guard().bind([this](ZQListFilterSimpleFilter f) {
      this->setState([&] { search_.set(std::move(f), logger()); });
    }));
    auto chooser = ev::LayoutBuilder({.builder = [this](ev::BuildContext&, ev::Size size) {
      return ZQPicklist::make({.key = picklistKey_,
                               .height = std::max(kLeastHeight, size.height),
                               .filter = search_.filter(),
                               .itemsLeft = run_->available(),
                               .labelProviderLeft = entryLabel(Kind, true),
                               .labelProviderRight = entryLabel(Kind, true),
                               .onChanged = this->guard().bind([this] { ON_SelectionChanged(); })});
    }});
    return ev::Column({.children = {mode, ev::SizedBox({.height = 10}), search, ev::SizedBox({.height = 20}),
                                    ev::Expanded({.child = chooser})},
                       .crossAlign = ev::CrossAlign::Stretch});
  }

  void ON_SelectionChanged() {
    if (!picklistKey_->currentState<ZQPicklistState>()) return;
    run_->setSelected(pickedOf(picklistKey_));
  }
  void ON_SaveClick() {
    ZQTracerMixin::trace(logger(), "ON_SaveClick");
    run_->save();
  }
  void ON_CancelClick() {
    ZQTracerMixin::trace(logger(), "ON_CancelClick");
    run_->cancel();
  }

  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  std::shared_ptr<ZQBatchLinkConnectorRun> run_;
  ZQConnectorSearch search_;
  std::shared_ptr<ev::GlobalKey> picklistKey_ = std::make_shared<ev::GlobalKey>();
  ev::ListenerBinding<ev::Listenable> runListener_;
  ev::ListenerBinding<ev::Listenable> storeListener_;
};

ZQCaptionFunction singleCaption(ZQUserLinkKind kind, const ZQApplicationInfoPtr& info) {
  auto parameters = ZQMetadataConnectorParameters::fromText(info->payload);
  return captionOf([kind, parameters] {
    try {
      return ZQLinkConnectorModel::caption(kind, *parameters, rootTexts());
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
  });
}

ZQCaptionFunction batchCaption(ZQUserLinkKind kind) {
  return captionOf([kind] { return ZQBatchLinkConnectorRun::caption(kind, rootTexts()); });
}

}  // namespace

std::unique_ptr<ev::StateBase> ZQUserConnectorSlideout::createState() const {
  return std::make_unique<LinkConnectorState<ZQUserConnectorSlideout, ZQUserLinkKind::users>>();
}
ZQCaptionFunction ZQUserConnectorSlideout::caption(ev::BuildContext&) const {
  return singleCaption(ZQUserLinkKind::users, info());
}

std::unique_ptr<ev::StateBase> ZQUserGroupConnectorSlideout::createState() const {
  return std::make_unique<LinkConnectorState<ZQUserGroupConnectorSlideout, ZQUserLinkKind::userGroups>>();
}
ZQCaptionFunction ZQUserGroupConnectorSlideout::caption(ev::BuildContext&) const {
  return singleCaption(ZQUserLinkKind::userGroups, info());
}

std::unique_ptr<ev::StateBase> ZQBatchUserConnectorSlideout::createState() const {
  return std::make_unique<BatchLinkConnectorState<ZQBatchUserConnectorSlideout, ZQUserLinkKind::users>>();
}
ZQCaptionFunction ZQBatchUserConnectorSlideout::caption(ev::BuildContext&) const {
  return batchCaption(ZQUserLinkKind::users);
}

std::unique_ptr<ev::StateBase> ZQBatchUserGroupConnectorSlideout::createState() const {
  return std::make_unique<BatchLinkConnectorState<ZQBatchUserGroupConnectorSlideout, ZQUserLinkKind::userGroups>>();
}
ZQCaptionFunction ZQBatchUserGroupConnectorSlideout::caption(ev::BuildContext&) const {
  return batchCaption(ZQUserLinkKind::userGroups);
}

namespace {
const ZQWidgetFactory::Registration kUserRegistration("zq-user-connector-slideout", &ZQUserConnectorSlideout::create);
const ZQWidgetFactory::Registration kUserGroupRegistration("zq-user-group-connector-slideout",
                                                           &ZQUserGroupConnectorSlideout::create);
const ZQWidgetFactory::Registration kBatchUserRegistration("zq-batch-user-connector-slideout",
                                                           &ZQBatchUserConnectorSlideout::create);
const ZQWidgetFactory::Registration kBatchUserGroupRegistration("zq-batch-user-group-connector-slideout",
                                                                &ZQBatchUserGroupConnectorSlideout::create);
}  // namespace

}  // namespace tavrix
