// The user settings button's lock check against the fake service: a record
// that somebody (the user included) holds is locked, a free one opens the
// dialog, and a failed call gives no answer.

#include <gtest/gtest.h>

#include "core/labels/label_translations.h"
#include "tests/core/user/user_fixture.h"
#include "tests/support/fake_service/fake_entity_locks.h"
#include "ui/components/buttons/zq_record_dialog_buttons.h"

namespace tavrix {
namespace {

class UserRecordLockCheckTest : public testing::UserModelFixture {
 protected:
  void SetUp() override {
    seedCustomer(7, "Bakery");
    make();
    const auto authId = signIn("anna", "anna@bakery.test");
    start(userRecord(42, 7, authId));
  }
  ZQUserRecordLock check(std::int64_t customerId, std::int64_t userId) {
    return settle(ZQUserRecordLockCheck::run(std::shared_ptr<Client>(&client, [](Client*) {}), customerId, userId));
  }
  fake::FakeEntityLocks locks{service};
};

TEST_F(UserRecordLockCheckTest, TheUsersRecordIsLockedByAnybodyElseFree) {
  locks.lock(7, "TavrixUser", 42, 42);  // the user's own lock counts too
  locks.lock(7, "TavrixFile", 43, 99);  // another class with the user's id
  locks.lock(8, "TavrixUser", 43, 99);  // another customer
  EXPECT_EQ(check(7, 42), ZQUserRecordLock::locked);
  EXPECT_EQ(check(7, 43), ZQUserRecordLock::free);
  EXPECT_EQ(check(8, 43), ZQUserRecordLock::locked);
  EXPECT_EQ(ZQUserRecordLockCheck::lockedText(appTextEN()), "Item is locked");
  EXPECT_EQ(ZQUserRecordLockCheck::lockedText(appTextNL()), "Element is vergrendeld");
}

TEST_F(UserRecordLockCheckTest, AFailedQueryGivesNoAnswerAndNoDialog) {
  service.handleAsync("tavrixEntityLocks", "isLocked", [](const fake::CallRequest&, fake::Reply reply) {
    reply.fail(fake::ServiceFailure::exception(1, "no locks here"));
  });
  EXPECT_EQ(check(7, 42), ZQUserRecordLock::unknown);
}

}  // namespace
}  // namespace tavrix
