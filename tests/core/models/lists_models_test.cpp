/*
 * Exercises the models behind a list: paging, selection, filter rows and slots, busy and value
 * holders, and status events. Each test changes a model and checks both its new state and how
 * often its listeners were called, because a call that changes nothing should normally stay
 * silent. Paging notifications and bus events are queued as micro-tasks and need a scheduler flush
 * before they can be counted; the selection, filter and small models notify during the call
 * itself.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "core/events/app_events.h"
#include "core/models/record_stores/service_message_event.h"
#include "protocol/messages/tavrix_entity_deleted.h"
#include "core/json/json_object_v2.h"
#include "core/mixins/zq_status_message_mixin.h"
#include "core/models/lists/list_filter_object.h"
#include "core/models/lists/zq_paging_model.h"
#include "core/models/lists/zq_selected_items_model.h"
#include "core/models/shared/zq_small_models.h"
#include "core/reactive/event_bus.h"
#include "core/types/i_uuid_factory.h"
#include "engine/async/virtual_scheduler.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {
namespace {

using engine::async::Millis;
using Ids = std::vector<std::int64_t>;

class ModelsTest : public ::testing::Test {
 protected:
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scope{scheduler};

  template <class M>
  int* countNotifications(M& model) {
    // The listener and the fixture each hold a share of the counter, so the returned raw pointer
    // stays valid until the test ends, even when the model and its listeners are destroyed
    // earlier.
    auto counter = std::make_shared<int>(0);
    counters.push_back(counter);
    model.addListener([counter] { ++*counter; });
    return counter.get();
  }
  std::vector<std::shared_ptr<int>> counters;
};

// Gives n consecutive ids from 100, so an id minus 100 is its index: with ten ids a page, id 123
// has index 23 and lies on page 2.
Ids range(int n) {
  Ids ids(static_cast<std::size_t>(n));
  std::iota(ids.begin(), ids.end(), 100);
  return ids;
}

// ---- Paging ----

TEST_F(ModelsTest, NewPagingModelWithoutPageSizeHoldsOnePage) {
  // Without a page size or data there is still one page, numbered 0, so callers need not handle a
  // page count of zero.
  ZQPagingModel model(3);
  EXPECT_EQ(model.pageCount(), 1);
  EXPECT_EQ(model.currentPage(), 0);
  EXPECT_TRUE(model.pageIds().empty());
  EXPECT_EQ(model.pagingNumbers(), std::vector<int>{0});
}

TEST_F(ModelsTest, PagesAreCutFromTheFilteredIds) {
  ZQPagingModel model(5, {.take = 10});
  // Runs whatever construction queued before the listener is added, so that the count starts from
  // zero.
  scheduler.flushMicrotasks();
  int* notified = countNotifications(model);
  // The first list is cut into pages and the second holds a version for each id. Here 25 ids in
  // pages of ten give three pages, the last with the five ids from 120; the third list's 30 ids do
  // not lengthen it.
  EXPECT_TRUE(model.setData(range(25), range(25), range(30)));
  EXPECT_EQ(*notified, 0) << "listeners hear of it in a micro-task";
  scheduler.flushMicrotasks();
  EXPECT_EQ(*notified, 1);
  EXPECT_EQ(model.pageCount(), 3);
  model.gotoPage(2);
  EXPECT_EQ(model.pageIds(), (Ids{120, 121, 122, 123, 124}));
  EXPECT_EQ(model.skip(), 20);
  scheduler.flushMicrotasks();
  EXPECT_EQ(*notified, 2);
  model.gotoPage(3);
  model.gotoPage(-1);
  model.gotoPage(2);
  model.gotoNextPage();
  scheduler.flushMicrotasks();
  EXPECT_EQ(*notified, 2) << "pages outside the range and the current page change nothing";
  // The result is a page number counted from 0, and -1 when the id is on none of the pages.
  EXPECT_EQ(model.findPageContaining(123), 2);
  EXPECT_EQ(model.findPageContaining(999), -1);

  // The filtered ids shrink: back to the one page left.
  model.setData(range(5), range(5), range(30));
  EXPECT_EQ(model.currentPage(), 0);
  EXPECT_EQ(model.pageIds(), range(5));
}

TEST_F(ModelsTest, PageNumberWindow) {
  // The window is placed around the current page: limit 3 on page 5 gives 4 to 6, and an even
  // limit puts the extra page in front, so limit 4 gives 3 to 6. Near an end it shifts and keeps
  // its length, as with 7 to 9 for page 9. A limit above the page count gives all ten pages.
  struct Case {
    int limit, page;
    std::vector<int> expected;
  } cases[] = {{3, 0, {0, 1, 2}}, {3, 5, {4, 5, 6}}, {3, 9, {7, 8, 9}}, {4, 5, {3, 4, 5, 6}}, {12, 5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}};
  for (const auto& c : cases) {
    // One id a page makes the ten ids below into ten pages.
    ZQPagingModel model(c.limit, {.take = 1});
    model.setData(range(10), range(10), range(10));
    model.gotoPage(c.page);
    EXPECT_EQ(model.pagingNumbers(), c.expected) << "limit " << c.limit << " page " << c.page;
  }
}

TEST_F(ModelsTest, SetDataComparesTheListsThemselves) {
  ZQPagingModel model(3, {.take = 10});
  model.setData({1, 2}, {1, 1}, {1, 2});
  scheduler.flushMicrotasks();
  int* notified = countNotifications(model);
  EXPECT_FALSE(model.setData({1, 2}, {1, 1}, {1, 2}));
  EXPECT_TRUE(model.setData({1, 2}, {1, 2}, {1, 2})) << "a changed version is a change";
  // Lists whose joined elements are the same but split differently are
  // different data.
  EXPECT_TRUE(model.setData({1, 2, 1}, {2}, {1, 2}));
  // Three ids came with a single version, and the page returns just that one without reading past
  // the shorter list.
  EXPECT_EQ(model.pageVersions(), Ids{2});
  scheduler.flushMicrotasks();
  // Two accepted changes before one flush give two notifications; they are not merged into one.
  EXPECT_EQ(*notified, 2);
}

TEST_F(ModelsTest, NoNotificationAfterTheModelIsGone) {
  auto model = std::make_unique<ZQPagingModel>(3, ZQPagingModelParams{.take = 2});
  int* notified = countNotifications(*model);
  model->setData({1, 2, 3}, {1, 1, 1}, {1, 2, 3});
  // The model goes while its notification is still queued, so the micro-task that runs next must
  // not touch it.
  model.reset();
  scheduler.flushMicrotasks();
  EXPECT_EQ(*notified, 0) << "the queued notification went with the model";
}

// ---- Selection ----

TEST_F(ModelsTest, SingleSelectKeepsOneId) {
  EventBus bus;
  ZQSelectedItemsModel model(EntityClass::TavrixFile, false, bus);
  int* notified = countNotifications(model);
  EXPECT_TRUE(model.doSelect(5));
  EXPECT_TRUE(model.doSelect(7));
  EXPECT_EQ(model.selectedIds(), Ids{7});
  // In single-select mode unselecting clears the selection even when another id is given: 9 is
  // passed while 7 is held. The result is false although the selection changed, so it must not be
  // read as a sign of change.
  EXPECT_FALSE(model.doUnselect(9));
  EXPECT_TRUE(model.selectedIds().empty());
  EXPECT_EQ(*notified, 3);
  model.dispose();
}

TEST_F(ModelsTest, MultiSelectOperations) {
  EventBus bus;
  ZQSelectedItemsModel model(EntityClass::TavrixFile, true, bus, {2, 3});
  int* notified = countNotifications(model);
  // Each given id is toggled: 2 was selected and goes, 1 was not and is added at the end, which
  // turns {2, 3} into {3, 1} with one notification for the whole call.
  model.doSelectInverted({1, 2});
  EXPECT_EQ(model.selectedIds(), (Ids{3, 1}));
  model.doSelectAll({3, 1});
  EXPECT_EQ(*notified, 1) << "the same ids in the same order change nothing";
  // Order is part of the selection, so the same two ids in another order count as a change.
  model.doSelectAll({1, 3});
  EXPECT_EQ(model.selectedIds(), (Ids{1, 3}));
  EXPECT_EQ(*notified, 2);
  // Neither call has an effect: the first names another class, although id 1 is selected, and the
  // second names an id that is not selected.
  model.EB_EntityDeleted("TavrixFolder", 1);
  model.EB_EntityDeleted("TavrixFile", 42);
  EXPECT_EQ(*notified, 2);
  // The same deletion, now over the bus and with the model's own class, takes id 1 out of {1, 3}
  // once the event has been delivered.
  bus.fire(ServiceMessageEvent<TavrixEntityDeleted>(
      TavrixEntityDeleted::create({.id = 1, .customerId = 1, .className = "TavrixFile"})));
  scheduler.flushMicrotasks();
  EXPECT_EQ(model.selectedIds(), Ids{3});
  EXPECT_EQ(*notified, 3);
  model.doUnselectAll();
  EXPECT_EQ(*notified, 3);
  model.doSelectNone();
  EXPECT_EQ(*notified, 3);
  model.dispose();
}

// ---- Filter rows ----

class FixedUuids : public IUuidFactory {
 public:
  // A constant id lets the serialised row be compared as one whole text.
  std::string newUuid() const override { return "00000000-0000-4000-8000-000000000001"; }
};

TEST_F(ModelsTest, FilterRowValidity) {
  FixedUuids uuids;
  auto row = ListFilterObject::create(uuids);
  EXPECT_TRUE(row.isEmpty());
  EXPECT_FALSE(row.isValid());
  // The text "n_v_t" fills the row but does not make it valid, while the number 0 below does:
  // validity does not follow from a value being true or non-zero.
  row.value = Value("n_v_t");
  EXPECT_FALSE(row.isEmpty());
  EXPECT_FALSE(row.isValid());
  row.value = Value(0);
  EXPECT_TRUE(row.isValid());
  EXPECT_EQ(row.toString(), R"({"field":"name","condition":"contains","value":0,"id":"00000000-0000-4000-8000-000000000001"})");

  // Missing keys turn into the text "null" for field, condition and id, but into a real null for
  // the value.
  auto empty = ListFilterObject::fromMap(Value::map({}));
  EXPECT_EQ(empty.field, "null");
  EXPECT_EQ(empty.condition, "null");
  EXPECT_TRUE(empty.value.isNull());
  EXPECT_EQ(empty.id, "null");
  EXPECT_FALSE(empty.isValid());

  auto back = ListFilterObject::fromMap(Value(row.toJson()));
  EXPECT_EQ(back, row);
}

TEST_F(ModelsTest, FilterConditions) {
  // The condition and value form the row, and field is the text being tested. Case is ignored, so
  // "ABC" equals "abc"; greaterThan and lessThan compare as text, so "abc" is greater than "abb".
  // For isEmpty and notEmpty the row's "x" plays no part, and an unknown condition lets the text
  // pass.
  struct Case {
    const char* condition;
    const char* value;
    const char* field;
    bool passes;
  } cases[] = {
      {"equals", "ABC", "abc", true},     {"contains", "b", "ABC", true},       {"notContains", "b", "ABC", false},
      {"startsWith", "ab", "abc", true},  {"endsWith", "bc", "abc", true},      {"notEquals", "x", "abc", true},
      {"greaterThan", "abb", "abc", true}, {"lessThan", "abb", "abc", false},    {"notStartsWith", "a", "abc", false},
      {"notEndsWith", "c", "abc", false}, {"isEmpty", "x", "", true},           {"notEmpty", "x", "", false},
      {"whatever", "x", "abc", true},
  };
  for (const auto& c : cases) {
    ListFilterObject row("name", c.condition, Value(c.value), "id");
    EXPECT_EQ(row.passesText(c.field), c.passes) << c.condition;
  }
  // A row whose value is empty is not valid and is skipped.
  auto record = IDatabaseObject::forClass(EntityClass::TavrixFile);
  record->name = "Poster";
  // If this row were applied it would reject "Poster", whose name is not empty; that the record
  // passes shows the skipping.
  EXPECT_TRUE(passesListFilter({ListFilterObject("name", "isEmpty", Value(""), "a")}, *record));
  EXPECT_TRUE(passesListFilter({ListFilterObject("name", "equals", Value("POSTER"), "a")}, *record));
  // The rows must all hold: the first matches, but "Poster" contains no "x", so the record is
  // rejected.
  EXPECT_FALSE(passesListFilter({ListFilterObject("name", "equals", Value("poster"), "a"),
                                 ListFilterObject("name", "contains", Value("x"), "b")},
                                *record));
  EXPECT_EQ(ListFilterConditions::toList().size(), 12u);
}

TEST_F(ModelsTest, FilterSlotsApplyInOrder) {
  using Model = ZQListFilteringModel<int>;
  Model model;
  int* notified = countNotifications(model);
  auto keepEven = Model::makeFilter([](const Model::Records& in) {
    Model::Records out;
    for (auto& r : in) if (*r % 2 == 0) out.push_back(r);
    return out;
  });
  auto firstTwo = Model::makeFilter([](const Model::Records& in) {
    // The end is limited to the input's size, since begin() + 2 would run past a list of fewer
    // than two records.
    return Model::Records(in.begin(), in.begin() + std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(in.size())));
  });
  model.setListFilterImpl2(keepEven);
  // Setting the same filter object in its slot again does not notify; the two notifications
  // counted come from slots 2 and 4.
  model.setListFilterImpl2(keepEven);
  model.setListFilterImpl4(firstTwo);
  EXPECT_EQ(*notified, 2);
  Model::Records records;
  for (int i = 1; i <= 8; ++i) records.push_back(std::make_shared<int>(i));
  // Slot 2 reduces 1 to 8 to 2, 4, 6, 8 and slot 4 then keeps 2 and 4. In the reverse order the
  // first two would be 1 and 2, leaving only 2.
  auto out = ZQListFilteringMixin::listFilter<int>(model.asList(), records);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(*out[0], 2);
  EXPECT_EQ(*out[1], 4);
}

// ---- Small models and status texts ----

TEST_F(ModelsTest, BusyAndValueModels) {
  ZQBusyModel busy;
  int* notified = countNotifications(busy);
  busy.increment();
  busy.increment();
  // Listeners hear of the step between idle and busy, not of each count: 0 to 1 notifies and 1 to
  // 2 does not, and on the way down only 1 to 0 does.
  EXPECT_EQ(*notified, 1);
  busy.decrement();
  busy.decrement();
  EXPECT_TRUE(busy.isNotBusy());
  EXPECT_EQ(*notified, 2);
  // The counter does not go below zero, yet this extra call still notifies.
  busy.decrement();
  EXPECT_EQ(busy.counter(), 0);
  EXPECT_EQ(*notified, 3);

  ZQValueModel value;
  int* changed = countNotifications(value);
  value.setValue(Value("a"));
  value.setValue(Value("a"));
  EXPECT_EQ(*changed, 1);

  ZQStatusMessageModel status;
  int* progressed = countNotifications(status);
  // Of these three calls only the first maximum of 10 counts as a change; a current value of 0 and
  // the repeated maximum stay silent.
  status.setProgressCurrent(0);
  status.setProgressMaximum(10);
  status.setProgressMaximum(10);
  EXPECT_EQ(*progressed, 1);
}

TEST_F(ModelsTest, StatusMessagesTravelAsEvents) {
  EventBus bus;
  std::vector<std::string> seen;
  auto sub = bus.on<StatusMessageEvent>().listen([&](const std::shared_ptr<const StatusMessageEvent>& e) {
    seen.push_back(e->toString());
  });
  ZQStatusMessageMixin::statusMessageUpdate(bus, "A1", "42%", "zip");
  // Without a fourth argument the "A1" also fills the second place of the event, as the expected
  // text below shows.
  ZQStatusMessageMixin::statusMessageUpdate(bus, "A1", "3 files");
  // Clearing uses the same event type with an empty text, so a listener needs no separate case for
  // it.
  ZQStatusMessageMixin::statusMessageClear(bus, "A1", "zip");
  EXPECT_TRUE(seen.empty()) << "delivered later";
  scheduler.flushMicrotasks();
  EXPECT_EQ(seen, (std::vector<std::string>{"StatusMessageEvent(A1, zip, 42%)", "StatusMessageEvent(A1, A1, 3 files)",
                                            "StatusMessageEvent(A1, zip, )"}));
  sub.cancel();
  EXPECT_EQ(WebSocketInfoEvent(0, 0).toString(), "M:0 / N:0");
  EXPECT_EQ(WebSocketInfoEvent(12, 3).toString(), "M:12 / N:3");
  EXPECT_EQ(SignedOutEvent::instance().get(), SignedOutEvent::instance().get());
}

}  // namespace
}  // namespace tavrix
