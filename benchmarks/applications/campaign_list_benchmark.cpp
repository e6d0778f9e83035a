// The campaign's item list as the application shows it: a signed-in session
// of the fake service in this process with a campaign week of 250 items in
// the files store, the list a ZQRecordList over that store made with the
// parameters of the application's item list (its fields, column widths and
// row height, the table's identity without the records' versions) and its
// cells from ZQCampaignItemEditors: the name as text, the amount as the
// application's stepper cell, the order and fixed flags as check boxes.
// The list is shown at a page size of 250 (the pager's largest choice) and
// of 20. Guards, each in the optimised build with the reference from the
// same run:
// - a scroll step of one row (the position moved, the frame that follows,
//   the table's area painted) over a page of 250 items
//   (BM_CampaignScrollStep/250) costs at most 10 % more than over a page of
//   20 (BM_CampaignScrollStep/20): the cells are made for the rows in view
//   only;
// - one amount step (the plus of an item's stepper pressed: the amount
//   written into the item's record as the cell writes it, the item marked
//   as being saved, the frame that follows and the painting) on a page of
//   250 (BM_CampaignAmountStep/250) costs at most 1.5 times the same step on
//   a page of 20 (BM_CampaignAmountStep/20): a step costs what the cell it
//   changes costs, not what the page holds. The call to the service that
//   the step starts is answered, and the mark taken off, outside the timing.
// The clock of timers is virtual, so that no delay of the application's
// (the settle after a write, the list's debounces) is waited out in real
// time. The two page sizes are best compared with
// --benchmark_enable_random_interleaving=true: run one after the other, the
// list shown second is the slower by up to a quarter whichever it is, at
// the same instructions (counter `instructions` where the kernel counts
// them; else callgrind, benchmarks/instruction_count.h).

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <glib.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "applications/campaign/state/zq_campaign_list.h"
#include "benchmarks/instruction_count.h"
#include "benchmarks/virtual_loop.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/views/zq_campaign_app_state.h"
#include "applications/campaign/views/zq_campaign_item_editors.h"
#include "applications/campaign/views/zq_campaign_item_icons.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/element.h"
#include "engine/view/recording_backend.h"
#include "engine/view/scroll_view.h"
#include "engine/view/table_layout.h"
#include "engine/view/table_painter.h"
#include "engine/view/table_view.h"
#include "lists/zq_record_list.h"
#include "lists/zq_record_list_table.h"
#include "metadata/zq_metadata_settings.h"
#include "tests/applications/campaign/campaign_fixture.h"
#include "tests/support/provide_value.h"
#include "ui/components/input/zq_integer_input.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix {
namespace {

namespace ev = engine::view;

constexpr int kItems = 250;
constexpr double kWidth = 1100, kHeight = 700;

// The item fields' definitions: name, input type, value type, settings.
struct Field {
  const char* name;
  const char* inputType;
  const char* valueType;
  const char* settings;
};
constexpr Field kFields[] = {
    {"campaignItemDescription", "TextInput", "String", "{}"},
    {"campaignItemOrder", "CheckBox", "bool", R"({"defaultValue": true})"},
    {"campaignItemOrderAmount", "IntegerInput", "int", R"({"defaultValue": 10, "maximumValue": 50})"},
    {"campaignItemOrderAmountFixed", "CheckBox", "bool", "{}"},
    {"campaignItemOrderAmountMaximum", "IntegerInput", "int", R"({"defaultValue": 50})"},
};

// A signed-in campaign manager of the fake service with the week "Week 08"
// (in edit) of 250 items, cached, and the campaign model on that week.
class Session final : public testing::CampaignFixture {
 public:
  Session() {
    service.setRecording(false);
    std::vector<std::int64_t> ids;
    int sort = 0;
    for (const auto& f : kFields) {
      ids.push_back(records
                        .seed("TavrixMetadataDefinition",
                              fake::Json{{"customerId", kCustomer}, {"name", f.name}, {"active", true},
                                         {"createdAt", fake::nowText()}, {"description", ""},
                                         {"sortKey", "c" + std::to_string(sort++)},
                                         {"label", fake::Json{{"en_US", f.name}, {"nl_NL", f.name}}},
                                         {"valueType", f.valueType}, {"inputType", f.inputType},
                                         {"inputValidation", fake::Json::object()}, {"batchEditable", false},
                                         {"private", false}, {"settings", fake::Json::parse(f.settings)},
                                         {"userGroupIds", fake::Json::array()},
                                         {"metadataDefinitionIds", fake::Json::array()},
                                         {"metadata", fake::Json::array()}})["id"]
                        .get<std::int64_t>());
      ++definitionCount;
    }
    const std::int64_t root = folder("Campagnes", std::nullopt);
    const std::int64_t year = folder("2026", root);
    weekId = week("Week 08", year);
    for (int i = 1; i <= kItems; ++i) {
      fake::Json rows = fake::Json::array({row("campaignItemOrder", "true", "bool"),
                                           row("campaignItemOrderAmount", std::to_string(1 + i % 25), "int"),
                                           row("campaignItemOrderAmountMaximum", "50", "int"),
                                           row("campaignItemDescription", "Poster " + std::to_string(i), "String")});
      records.seed("TavrixFile", fake::Json{{"customerId", kCustomer}, {"parentId", weekId},
                                            {"name", "Poster " + std::to_string(i) + ".pdf"}, {"active", true},
                                            {"createdAt", fake::nowText()}, {"fileType", "pdf"}, {"version", 1},
                                            {"metadata", std::move(rows)}, {"metadataDefinitionIds", ids}});
    }
    // The columns of an edition that lists the order fields.
    customerConfiguration->set_metaCampaignListColumns([] {
      return std::vector<std::string>{"name", "campaignItemDescription", "campaignItemOrder", "campaignItemOrderAmount",
                                      "campaignItemOrderAmountFixed", "campaignItemOrderAmountMaximum"};
    });
    startSession();
    settle(files->fetch(Value(weekId)));
    settle(folders->fetchById(Value(weekId)));
    makeCampaign();
    settle(campaign->setWeekFolder(folders->findById(weekId)));
    rest();
    backend.setLayoutSize({kWidth, kHeight});
  }
  ~Session() override {
    owner.setRootView(ev::Empty(), backend.host());
    owner.drawFrame();
    filtering->dispose();
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  void TestBody() override {}

  // Runs the loop, the service's side included, until done.
  void run(const std::function<bool()>& done, int steps = 100000) {
    benchmarks::runUntil(scheduler, owner, done, steps, [] { g_usleep(200); });
  }

  // The item list as the application builds it (ZQCampaignAppState::itemList)
  // for a manager of a week in edit with thumbnails, at the page size given.
  ev::ViewPtr itemList(int pageSize) {
    const ZQCampaignUser u = campaign->user();
    const std::int64_t folder = campaign_list::folderForList(u, weekId, 0);
    const auto widths = campaign_item_editors::itemListWidths(customerConfiguration->metaCampaignItemDisplayName());
    ZQCampaignItemEditors editors{.model = campaign,
                                  .state = editorsState,
                                  .forManager = true,
                                  .forUser = false,
                                  .thumbnails = true,
                                  .displayNameField = customerConfiguration->metaCampaignItemDisplayName(),
                                  .viewType = ViewType::table};
    auto defs = definitions;
    auto items = files;
    campaign_list::FieldFacts facts{
        .defined = [defs](const std::string& n) { return defs->findByName(n) != nullptr; },
        .carriedByAll = [defs, items, folder](const std::string& n) {
          auto definition = defs->findByName(n);
          const auto all = items->findByParentId(Value(folder));
          if (!definition || all.empty()) return false;
          return std::all_of(all.begin(), all.end(), [&](const auto& f) { return f->hasMetadataDefinitionId(*definition); });
        },
        .displayNameField = customerConfiguration->metaCampaignItemDisplayName(),
        .orderSelected = false};
    ev::ViewPtr list = ZQRecordList::of<FilesStore, TavrixFile>(
        {.key = ev::key("campaign-items-" + std::to_string(pageSize)),
         .store = files,
         .parentId = folder,
         .applicationId = "campaign",
         .viewType = ViewType::table,
         .showInactive = true,
         .disabled = false,
         .pageSize = pageSize,
         .pagingLimit = 5,
         .leadingFields = {},
         .fields = campaign_list::recordListFields(customerConfiguration->metaCampaignListColumns(), u, facts),
         .columnWidths = widths,
         .rowHeight = 110.0,
         .selectable = false,
         .showItemInfoIcon = true,
         .showItemEditIcon = true,
         .showItemDuplicateIcon = true,
         .showItemDeleteIcon = true,
         .showResourceLockIcon = true,
         .showThumbnails = true,
         .itemEditIconWrapper = wrapper(ZQItemIconKind::edit),
         .itemDeleteIconWrapper = wrapper(ZQItemIconKind::delete_),
         .thumbnailSize = 100.0,
         .rowColorCallback = [](const IDatabaseObject& r) { return campaign_list::rowColor(false, r); },
         .statusTextBuilder = [](ev::BuildContext& c, std::size_t n) {
           return TavrixText::of(c).fileCount(static_cast<long long>(n));
         },
         .componentFields = {"name", "campaignItemOrderAmountOriginalViewer", "campaignItemOrderAmount",
                             "campaignItemOrder", "campaignItemOrderAmountMaximum", "campaignItemOrderAmountFixed",
                             "campaignItemReviewers"},
         .onInstantiateComponent = [editors](const ZQMetadataSettings& s, const TavrixMetadataDefinition& d,
                                             const std::string& tag) { return editors.instantiate(s, d, tag); },
         .containerDataTableHashCallback = [](const RecordIds& ids, const RecordIds&, const RecordIds& selected,
                                              const std::vector<std::string>& names) {
           return ZQRecordListTableHeader::defaultHash(ids, {}, selected, names);
         }});
    auto f = filtering;
    return ZQProvider<Filtering>::make({.create = [f](ev::BuildContext&) { return f; }, .child = list});
  }

  // The item icons in their frames, as the application wraps them.
  ZQIconWrapper wrapper(ZQItemIconKind kind) const {
    return [items = files, kind](ev::ViewPtr component, std::int64_t id) {
      auto record = items->findById(id);
      return campaignFramedItemIcon(kind, std::move(component), record.get(), false, false);
    };
  }

  // The view under the session's values, the system's components and the
  // English texts.
  ev::ViewPtr around(ev::ViewPtr view) {
    using test_support::provide;
    auto texts = std::shared_ptr<const TavrixText>(std::shared_ptr<void>(), &appTextEN());
    view = std::make_shared<TavrixTextScope>(texts, std::move(view));
    view = provide<IWidgetFactory>(registry, view);
    view = provide(definitions, view);
    view = provide(folders, view);
    view = provide(files, view);
    view = provide(groups, view);
    view = provide(customerConfiguration, view);
    view = provide(model, view);
    view = provide(std::shared_ptr<EventBus>(std::shared_ptr<void>(), &bus), view);
    return view;
  }

  // Shows the item list at the page size, until its table holds the page.
  void show(int pageSize) {
    tableNode_ = nullptr;
    owner.setRootView(ev::Empty(), backend.host());
    owner.drawFrame();
    owner.setRootView(around(itemList(pageSize)), backend.host());
    owner.drawFrame();
    run([&] {
      return findTable() && table()->params.model->rowCount() >= static_cast<std::size_t>(std::min(pageSize, kItems));
    });
  }

  // The list's table, or none, looked up in the tree.
  const ev::DrawnTableView* findTable() {
    auto tables = backend.host().findAll<ev::DrawnTableView>();
    tableNode_ = tables.empty() ? nullptr : tables.front();
    return table();
  }
  // The table last looked up: its node holds the present view while the
  // table is built again in place.
  const ev::DrawnTableView* table() const {
    const auto* t = tableNode_ ? tableNode_->viewAs<ev::DrawnTableView>() : nullptr;
    return t && t->params.model ? t : nullptr;
  }
  // The table's area painted at the vertical position.
  void paint(double y) {
    const auto* t = table();
    const ev::TableMetrics metrics = ev::tableMetrics(t->params, *t->params.model, {kWidth, kHeight}, 0, y);
    ev::paintTable(cr, *t->params.model, metrics, ev::layoutTable(metrics), ev::TableLook{}, true);
  }

  // The minus and plus buttons of each amount stepper mounted, in the
  // rows' order.
  std::vector<std::pair<const ev::ButtonView*, const ev::ButtonView*>> amountSteppers() {
    std::vector<std::pair<const ev::ButtonView*, const ev::ButtonView*>> out;
    std::function<void(ev::Element&, bool)> visit = [&](ev::Element& e, bool inAmount) {
      if (const auto* input = dynamic_cast<const ZQIntegerInput*>(&e.view())) {
        inAmount = input->params.name == "campaignItemOrderAmount";
        if (inAmount) out.emplace_back(nullptr, nullptr);
      }
      if (const auto* button = dynamic_cast<const ev::ButtonView*>(&e.view()); button && inAmount) {
        if (!out.back().first) out.back().first = button;
        out.back().second = button;
      }
      e.visitChildren([&](ev::Element& child) { visit(child, inAmount); });
    };
    if (auto* root = owner.rootElement()) visit(*root, false);
    std::erase_if(out, [](const auto& p) { return !p.first || p.first == p.second; });
    return out;
  }

  std::int64_t weekId = 0;
  std::shared_ptr<ZQCampaignItemEditorsState> editorsState = std::make_shared<ZQCampaignItemEditorsState>();
  std::shared_ptr<Filtering> filtering = std::make_shared<Filtering>();
  std::shared_ptr<IWidgetFactory> registry = std::make_shared<ZQWidgetFactory>();
  ev::RecordingBackend backend;
  ev::BuildOwner owner{backend};

 private:
  const ev::RecordingNode* tableNode_ = nullptr;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(kWidth), static_cast<int>(kHeight));
  cairo_t* cr = cairo_create(surface);
};

Session& session() {
  static Session* s = new Session();
  return *s;
}

void BM_CampaignScrollStep(benchmark::State& state) {
  auto& s = session();
  const int pageSize = static_cast<int>(state.range(0));
  s.show(pageSize);
  const auto* table = s.table();
  if (!table) {
    state.SkipWithError("the list shows no table");
    return;
  }
  const double rowHeight = 110;
  const double max = ev::layoutTable(ev::tableMetrics(table->params, *table->params.model, {kWidth, kHeight}, 0, 0)).maxScrollY;
  int step = 0;
  bench::InstructionCount counted;
  for (auto _ : state) {
    const double y = max > 0 ? std::fmod(rowHeight * ++step, max) : 0;
    counted.start();
    s.table()->params.vertical->setPosition(y, max, kHeight);
    s.owner.drawFrame();
    s.paint(y);
    counted.stop();
  }
  counted.report(state);
  state.counters["rows"] = static_cast<double>(s.table()->params.model->rowCount());
  state.counters["steppers"] = static_cast<double>(s.amountSteppers().size());
}
BENCHMARK(BM_CampaignScrollStep)->Arg(20)->Arg(kItems)->Unit(benchmark::kMicrosecond);

void BM_CampaignAmountStep(benchmark::State& state) {
  auto& s = session();
  const int pageSize = static_cast<int>(state.range(0));
  s.show(pageSize);
  if (!s.table() || s.amountSteppers().empty()) {
    state.SkipWithError("the list shows no amount stepper");
    return;
  }
  const auto& saving = s.editorsState->saving;
  // Up and down in turn over the first four items, so that the amounts stay
  // within their bounds.
  constexpr std::size_t kStepped = 4;
  std::size_t step = 0;
  bench::InstructionCount counted;
  for (auto _ : state) {
    state.PauseTiming();
    const auto steppers = s.amountSteppers();
    const std::size_t n = std::min(steppers.size(), kStepped);
    const auto& [minus, plus] = steppers[step % n];
    const bool up = (step++ / n) % 2 == 0;
    state.ResumeTiming();
    counted.start();
    (up ? plus : minus)->params.onPressed();
    s.owner.drawFrame();
    s.paint(0);
    counted.stop();
    state.PauseTiming();
    if (!saving->value()) {
      state.SkipWithError("the step was not written");
      break;
    }
    // The write answered, its settle over and the mark off.
    s.run([&] { return !saving->value(); });
    s.run([&] { return !s.owner.frameRequested(); });
    s.findTable();
    state.ResumeTiming();
  }
  counted.report(state);
  state.counters["rows"] = static_cast<double>(s.table()->params.model->rowCount());
  state.counters["steppers"] = static_cast<double>(s.amountSteppers().size());
}
BENCHMARK(BM_CampaignAmountStep)->Arg(20)->Arg(kItems)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavrix
