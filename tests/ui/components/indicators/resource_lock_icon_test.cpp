// The resource lock icon: what it shows for each lock state, and its model
// reading the lock and the holder from the fake service.

#include <gtest/gtest.h>

#include <string>

#include "core/labels/label_translations.h"
#include "core/models/shared/app_helpers.h"
#include "core/reactive/event_bus.h"
#include "protocol/client/client.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_file.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "ui/components/indicators/zq_resource_lock_icon_model.h"

namespace tavrix {
namespace {

using material::ZQIcons;

// The expected look holds the icon, the disabled flag, a flag that is set when the item is locked
// or approved, and the tooltip. In the last case approval alone, with locked false, is enough to
// close the lock.
TEST(ZQResourceLockLook, IconsAndTooltipsOfEachState) {
  struct Case {
    bool locked, approval, disabled, dutch;
    ZQResourceLockLook expected;
  };
  const Case cases[] = {
      {false, false, false, false, {ZQIcons::lockOpen, false, false, "Item is not locked"}},
      {false, false, true, true, {ZQIcons::lockOpen, true, false, "Element is niet vergrendeld"}},
      {true, false, false, false, {ZQIcons::lockClose, false, true, "Item is locked by Ann"}},
      {true, false, false, true, {ZQIcons::lockClose, false, true, "Element is vergrendeld door Ann"}},
      // An approval beats a holder.
      {true, true, false, false, {ZQIcons::lockClose, false, true, "Item is approved and locked"}},
      {false, true, true, true, {ZQIcons::lockClose, true, true, "Element is goedgekeurd en afgesloten"}},
  };
  for (const auto& c : cases) {
    // "Ann" is passed in every case, so the unlocked and approved rows also show that the holder's
    // name stays out of their tooltips.
    EXPECT_EQ(ZQResourceLockIconModel::lookOf(c.locked, c.approval, c.disabled, "Ann", (c.dutch ? appTextNL() : appTextEN())), c.expected)
        << c.expected.tooltip;
  }
}

// Makes several icon models over one cache, so a test can tell what they share and what they keep
// apart.
class LockModelTest : public ::testing::Test {
 protected:
  // Returns a new object on each call. Two models for id 5 therefore share no record, and a state
  // they have in common must come through the cache.
  std::shared_ptr<IDatabaseObject> file(std::int64_t id, bool active = true) {
    auto record = IDatabaseObject::forClass(EntityClass::TavrixFile);
    record->id = id;
    record->active = active;
    return record;
  }
  std::shared_ptr<ZQResourceLockIconModel> model(std::shared_ptr<IDatabaseObject> record) {
    return std::make_shared<ZQResourceLockIconModel>(std::move(record), client, nullptr, nullptr, cache);
  }

  // Members are initialised in this order: the client needs the service's address, and the cache
  // needs the bus.
  fake::FakeService service;
  std::shared_ptr<Client> client = std::make_shared<Client>(service.address(), [](auto&&...) {});
  EventBus bus;
  std::shared_ptr<SimpleCaching> cache = std::make_shared<SimpleCaching>(bus);
};

TEST_F(LockModelTest, SettersNotifyOnlyOnChangeAndLeaveTheStateInTheCache) {
  auto first = model(file(5));
  int notified = 0;
  first->addListener([&] { ++notified; });
  first->setLocked(true);
  first->setLocked(true);
  first->setLockedBy("Ann");
  // Three setter calls give two notifications, because the second setLocked(true) changes nothing.
  EXPECT_EQ(notified, 2);
  // A second icon for the same record starts where the first one is.
  auto second = model(file(5));
  EXPECT_TRUE(second->locked());
  EXPECT_EQ(second->lockedBy(), "Ann");
  // Another record, or another class with the same id, does not.
  EXPECT_FALSE(model(file(6))->locked());
  auto folder = IDatabaseObject::forClass(EntityClass::TavrixFolder);
  folder->id = 5;
  EXPECT_FALSE(model(folder)->locked());
  EXPECT_TRUE(first->concerns("TavrixFile", 5));
  EXPECT_FALSE(first->concerns("TavrixFolder", 5));
}

}  // namespace
}  // namespace tavrix
