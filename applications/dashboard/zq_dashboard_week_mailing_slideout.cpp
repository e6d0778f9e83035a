// The week mailing slide-out: the shops of a campaign week with their order
// state, the overview counters, the status filter, the paged order list and,
// once a shop is selected, the mail form with its variables. The behaviour
// is in ZQWeekMailingRun and ZQMailingOrderList.

#include <memory>

#include "applications/dashboard/zq_dashboard_texts.h"
#include "applications/dashboard/zq_dashboard_week_mailing.h"
#include "appkit/dialogs/yes_no/zq_yes_no_dialog.h"
#include "appkit/slideouts/zq_launched_slideout.h"
#include "appkit/slideouts/zq_slideout_views.h"
#include "colours/models/color.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_component_tags.h"
#include "core/text/text.h"
#include "engine/async/timer.h"
#include "engine/view/basic_views.h"
#include "engine/view/input_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/text_editing_controller.h"
#include "metadata/input_types/editors/zq_metadata_editors.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/messages/tavrix_campaign_email_lijst_dna_item.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/frame/zq_application_caption.h"
#include "ui/scaffold/frame/zq_slideout.h"

namespace tavrix {

namespace ev = engine::view;
namespace ea = engine::async;
using ev::ViewPtr;

namespace {

class ZQDashboardEmailLijstDnaItemsSlideout final : public ZQLaunchedSlideout<ZQDashboardEmailLijstDnaItemsSlideout> {
 public:
  using ZQLaunchedSlideout::ZQLaunchedSlideout;
  std::unique_ptr<ev::StateBase> createState() const override;
  ZQCaptionFunction caption(ev::BuildContext&) const override {
    return zqFixedCaption(&TavrixText::emailsFollowingOrdersToShops);
  }
};

const ZQWidgetFactory::Registration kRegistration(tags::kDashboardEmailLijstDnaItemsSlideout,
                                                  &ZQDashboardEmailLijstDnaItemsSlideout::create);

constexpr std::uint32_t kAccent = 0xFFFFC107;
constexpr ZQOrderStatus kStatuses[] = {ZQOrderStatus::all, ZQOrderStatus::ordered, ZQOrderStatus::open,
                                       ZQOrderStatus::available};

class SlideoutState final : public ev::State<ZQDashboardEmailLijstDnaItemsSlideout> {
 public:
  void initState() override {
    scope_ = ZQSlideoutScope::read(context());
    info_ = view().info();
    if (!scope_.complete()) return;
    const auto payload = ZQWeekMailingPayload::fromJsonString(info_->payload.empty() ? "{}" : info_->payload);
    auto user = scope_.user;
    run_ = std::make_shared<ZQWeekMailingRun>(
        ZQWeekMailingServices{
            .client = scope_.client.get(),
            .folders = scope_.folders,
            .configuration = scope_.customerConfiguration,
            .customerId = [user] { return user->customerId().value_or(0); },
            .customerName = [user] { return user->customerName(); },
            .userEmail = [user]() -> std::optional<std::string> {
              auto u = user->user();
              if (!u) return std::nullopt;
              const Value email = u->getField("email");
              if (!email.isString() || email.asString().empty()) return std::nullopt;
              return email.asString();
            },
            .ask = guard().bind([this](std::size_t n) {
              const TavrixText& t = TavrixText::of(context());
              return ZQYesNoDialog::show(context(),
                                         {.title = [s = std::string(t.emailsFollowingOrdersToShops())] { return s; },
                                          .question = [s = t.sendEmails(static_cast<long long>(n))] { return s; },
                                          .icon = material::ZQIcons::mail,
                                          .iconColor = colorFromArgb32(kAccent)});
            }),
            .report = [](std::exception_ptr e) { ZQErrorHandlingMixin::doReportErrorResult(e); }},
        payload);
    runListener_.listen(run_, guard().bind([this] { setState([] {}); }));
    run_->start();
  }

  void dispose() override {
    runListener_.reset();
    filterTimer_.cancel();
    if (run_) run_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    if (!run_) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    const TavrixText& t = TavrixText::of(context);
    const ZQDashboardTexts texts(t);
    const bool busy = run_->busy();
    const bool folders = run_->yearFolder() && run_->weekFolder();
    std::vector<ViewPtr> body{ev::SizedBox({.height = 5})};
    if (folders) {
      body.push_back(ev::Text(run_->yearFolder()->name + " - " + run_->weekFolder()->name, {.size = 16, .weight = 700}));
    }
    body.push_back(counters(texts, t));
    body.push_back(filterRow(texts, t, busy));
    body.push_back(orderList(texts, t, busy));
    const bool selected = !run_->list().selection().empty();
    if (folders && selected) body.push_back(mailForm(t, busy));
    if (folders && selected && !run_->variables().empty()) {
      auto names = run_->variables();
      body.push_back(ev::Row(
          {.children = {ev::Text(std::string(texts.variable())),
                        ev::Select({.items = names,
                                    .selected = -1,
                                    .onChanged = [this, names](int i) {
                                      if (i >= 0 && static_cast<std::size_t>(i) < names.size()) insertVariable(names[i]);
                                    },
                                    .enabled = !busy})},
           .spacing = 10}));
    }
    const bool sendable = !busy && selected && folders && mailSendable(textOf("subject"), textOf("body"));
    std::vector<ViewPtr> footer{
        ev::Spacer(),
        ZQCloseButton::make({.onPressed = [this] { close(); }, .disabled = busy, .showLabel = true}),
        ZQTestButton::make({.onPressed = [this] { mail(true); }, .disabled = !sendable, .showLabel = true}),
        ZQSendButton::make({.onPressed = [this] { mail(false); }, .disabled = !sendable, .showLabel = true})};
    return ZQSlideout::make(
        {.caption = ZQApplicationCaption::make({.key = ev::key(info_->componentId), .applicationId = info_->componentId}),
         .content = ev::Column({.children = std::move(body), .spacing = 10, .crossAlign = ev::CrossAlign::Stretch}),
         .actions = std::move(footer),
         .scrollable = true,
         .padded = true});
  }

 private:
  static ViewPtr labelled(std::string label, std::string value, bool lastLine = false) {
    return ev::DecoratedBox(
        {.borderColor = ev::Color::rgb(0x9e9e9e),
         .borderWidth = 1,
         .sides = {.top = true, .right = false, .bottom = lastLine, .left = false},
         .padding = ev::EdgeInsets{.top = 4, .bottom = 4},
         .child = ev::Row({.children = {ev::SizedBox({.width = 260, .child = ev::Text(std::move(label))}), ev::Spacer(),
                                        ev::Text(std::move(value), {.weight = 700})}})});
  }

  ViewPtr counters(const ZQDashboardTexts& texts, const TavrixText& t) const {
    const auto c = mailingCountersOf(run_->list().items());
    const auto status = run_->payload().campaignStatus;
    return ev::Column({.children = {labelled(std::string(texts.statusLabel()),
                                             status ? ZQCampaignStatusExtension::translation(*status, t) : ""),
                                    labelled(std::string(texts.ordersApprovedLabel()), std::to_string(c.approved)),
                                    labelled(std::string(texts.ordersOpenLabel()), std::to_string(c.open)),
                                    labelled(std::string(texts.storesNotOrderedLabel()), std::to_string(c.notOrdered), true)},
                       .crossAlign = ev::CrossAlign::Stretch});
  }

  ViewPtr filterRow(const ZQDashboardTexts& texts, const TavrixText& t, bool busy) {
    std::vector<std::string> names;
    int selected = 0;
    for (std::size_t i = 0; i < std::size(kStatuses); ++i) {
      names.emplace_back(orderStatusText(kStatuses[i], texts));
      if (kStatuses[i] == run_->list().statusFilter()) selected = static_cast<int>(i);
    }
    return ev::Row({.children = {ev::Text(std::string(texts.filterStatus())),
                                 ev::Select({.key = ev::key("status-filter"),
                                             .items = names,
                                             .selected = selected,
                                             .onChanged =
                                                 [this](int i) {
                                                   if (i < 0 || i >= static_cast<int>(std::size(kStatuses))) return;
                                                   setState([this, i] { run_->list().setStatusFilter(kStatuses[i]); });
                                                 },
                                             .enabled = !busy}),
                                 ev::Spacer(),
                                 ev::Text(t.itemCount(static_cast<long long>(run_->list().statusCount())))},
                    .spacing = 10});
  }

  ViewPtr orderList(const ZQDashboardTexts& texts, const TavrixText& t, bool busy) {
    auto& list = run_->list();
    const bool withStatus = list.statusFilter() == ZQOrderStatus::all;
    const ev::Color tint = ev::Color::rgb(0x2196F3, 0.1);
    auto cells = [&](ViewPtr box, std::vector<std::string> texts, bool header) {
      std::vector<ViewPtr> row{ev::SizedBox({.width = 32, .child = std::move(box)})};
      const double widths[] = {90, 0, 0, 110};
      for (std::size_t i = 0; i < texts.size(); ++i) {
        ViewPtr text = ev::Text(texts[i], {.size = 13.3, .weight = header ? 700 : 0});
        row.push_back(widths[i] > 0 ? ev::SizedBox({.width = widths[i], .child = text}) : ev::Expanded({.child = text}));
      }
      return ev::SizedBox({.height = 32, .child = ev::Row({.children = std::move(row), .spacing = 6})});
    };
    std::vector<std::string> titles{std::string(t.shopNr()), std::string(t.shopName()), std::string(t.emailLabel())};
    if (withStatus) titles.push_back(std::string(texts.statusLabel()));
    std::vector<ViewPtr> rows{
        ev::Row({.children = {ev::Spacer(),
                              ev::SizedBox({.width = 200,
                                            .child = ev::TextInput({.key = ev::key("text-filter"),
                                                                    .controller = filter_,
                                                                    .onChanged = [this](const std::string&) { filterTyped(); },
                                                                    .enabled = !busy})})}}),
        cells(ev::CheckBox({.key = ev::key("select-all"),
                            .value = list.allSelected(),
                            .onChanged = [this](bool on) { changeSelection([this, on] { run_->list().setAll(on); }); },
                            .enabled = !busy}),
              titles, true)};
    for (const auto& item : list.pageRows()) {
      std::vector<std::string> values{item->filiaalNummer, item->filiaalNaam, item->email};
      if (withStatus) values.emplace_back(orderStatusText(orderStatusOf(*item), texts));
      const bool on = list.selected(item);
      rows.push_back(ev::DecoratedBox(
          {.color = on ? std::optional<ev::ColorRef>(tint) : std::nullopt,
           .child = cells(ev::CheckBox({.key = ev::key("shop-" + std::to_string(item->dnaId)),
                                        .value = on,
                                        .onChanged =
                                            [this, item](bool v) { changeSelection([this, item, v] { run_->list().toggle(item, v); }); },
                                        .enabled = !busy}),
                          values, false)}));
    }
    std::vector<ViewPtr> pager;
    if (!list.selection().empty()) pager.push_back(ev::Text(t.numberSelected(std::to_string(list.selection().size()))));
    pager.push_back(ev::Spacer());
    const std::size_t pages = list.pageCount();
    const std::size_t first = list.page() >= 2 ? std::min(list.page() - 1, pages >= 3 ? pages - 3 : 0) : 0;
    pager.push_back(ev::Button({.label = "\u2039", .onPressed = [this] { page(-1); }, .enabled = !busy && list.page() > 0, .flat = true}));
    for (std::size_t p = first; p < std::min(pages, first + 3); ++p) {
      pager.push_back(ev::Button({.label = std::to_string(p + 1),
                                  .style = {.weight = p == list.page() ? 700 : 400},
                                  .onPressed = [this, p] { setState([this, p] { run_->list().setPage(p); }); },
                                  .enabled = !busy,
                                  .flat = true}));
    }
    pager.push_back(ev::Button(
        {.label = "\u203a", .onPressed = [this] { page(1); }, .enabled = !busy && list.page() + 1 < pages, .flat = true}));
    rows.push_back(ev::Row({.children = std::move(pager), .spacing = 4}));
    rows.push_back(ev::DecoratedBox({.borderColor = ev::Color::rgb(0x9e9e9e),
                                     .borderWidth = 1,
                                     .sides = {.top = true, .right = false, .bottom = false, .left = false},
                                     .child = ev::SizedBox({.height = 1})}));
    return ev::Column({.children = std::move(rows), .spacing = 2, .crossAlign = ev::CrossAlign::Stretch});
  }

  // The mail record in a metadata container over the form's own fields;
  // every change takes the container's data into the record.
  ViewPtr mailForm(const TavrixText& t, bool busy) {
    const bool withTemplate = scope_.user && (scope_.user->isRootUser() || scope_.user->isAdministrator());
    // The same fields while nothing they show changes, so the editors keep
    // their state; busy, the container shows them disabled.
    const int shape = withTemplate ? 1 : 0;
    if (definitions_.empty() || shape != definitionsShape_) {
      definitions_ = mailFormDefinitions(withTemplate);
      definitionsShape_ = shape;
    }
    auto settings = std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
        .entity = mail_,
        .metadataDefinitionsStore = scope_.definitions,
        .foldersStore = scope_.folders,
        .mode = ZQMetadataContainerMode::edit,
        .viewtype = ViewType::form,
        .disabled = busy,
        .fakeMetadataDefinitions = definitions_,
        .valueChangedCallback = ZQMetadataSettings::ValueChanged::of(
            this, "valueChanged", [this](const IMetadataEditorComponent&, IMetadataEditorState&) {
              auto* container = mailKey_->currentState<ZQMetadataContainerState>();
              if (!container) return;
              auto data = container->fetchData();
              if (!data || !mail_) return;
              // The record the form shows takes what was typed, a cleared
              // field too: the form shows it again whenever its fields are
              // made anew (as while a mail is sent), and it is what is sent.
              for (const char* field : {"templateId", "subject", "body"}) mail_->setField(field, data->getField(field));
              setState([this, data] { typed_ = data; });
            })});
    return ev::Column({.children = {ev::Text(std::string(t.sendMessage()), {.size = 15, .weight = 700}),
                                    ZQMetadataContainer::make({.key = mailKey_, .settings = settings})},
                       .spacing = 10,
                       .crossAlign = ev::CrossAlign::Stretch});
  }

  void filterTyped() {
    filterTimer_ = ea::Timer::run(ea::Millis(1000), guard().bind([this] {
      setState([this] { run_->list().setTextFilter(filter_->text()); });
    }));
  }

  void page(int step) {
    setState([this, step] {
      const std::size_t now = run_->list().page();
      if (step < 0 && now == 0) return;
      run_->list().setPage(step < 0 ? now - 1 : now + 1);
    });
  }

  // A new mail starts each time the selection goes from empty to not empty.
  template <class F>
  void changeSelection(F change) {
    const bool wasEmpty = run_->list().selection().empty();
    setState(change);
    if (wasEmpty && !run_->list().selection().empty()) {
      // A new record, and so a new container.
      mail_ = IDatabaseObject::forClass<TavrixDummyRecord>(EntityClass::TavrixDummyRecord);
      if (run_->templateId()) mail_->setField("templateId", Value(*run_->templateId()));
      mail_->setField("subject", Value(run_->presetSubject()));
      mail_->setField("body", Value(std::string()));
      typed_ = mail_;
      mailKey_ = std::make_shared<ev::GlobalKey>();
    }
    run_->selectionChanged();
  }

  void insertVariable(const std::string& name) {
    engine::log::Logger::get("ZQDashboardEmailLijstDnaItemsSlideout").finest("INSERT VARIABLE " + name);
    auto* container = mailKey_->currentState<ZQMetadataContainerState>();
    auto* body = container ? dynamic_cast<ZQMetadataTextSelection*>(container->getEditor("body")) : nullptr;
    if (body) body->replaceSelection("{" + name + "}");
  }

  std::string textOf(const char* field) const {
    const Value v = typed_ ? typed_->getField(field) : Value();
    return v.isString() ? v.asString() : std::string();
  }

  // The record's template, else the one the service found.
  std::optional<std::int64_t> templateValue() const {
    const Value v = typed_ ? typed_->getField("templateId") : Value();
    if (v.isInt() && v.asInt() > 0) return v.asInt();
    return run_->templateId();
  }

  void mail(bool test) {
    if (test) {
      run_->test(textOf("subject"), textOf("body"), templateValue());
    } else {
      run_->send(textOf("subject"), textOf("body"), templateValue());
    }
  }

  void close() {
    if (scope_.bus) scope_.bus->fire(ZQApplicationStopEvent(info_->componentId));
  }

  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  std::shared_ptr<ZQWeekMailingRun> run_;
  // The record the form edits, and the form's data at its last change.
  std::shared_ptr<IDatabaseObject> mail_, typed_;
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> definitions_;
  int definitionsShape_ = -1;
  std::shared_ptr<ev::GlobalKey> mailKey_ = std::make_shared<ev::GlobalKey>();
  std::shared_ptr<ev::TextEditingController> filter_ = std::make_shared<ev::TextEditingController>();
  ev::ListenerBinding<ZQWeekMailingRun> runListener_;
  ea::ScopedTimer filterTimer_;
};

std::unique_ptr<ev::StateBase> ZQDashboardEmailLijstDnaItemsSlideout::createState() const {
  return std::make_unique<SlideoutState>();
}

}  // namespace

}  // namespace tavrix
