#pragma once

// The users of the demo customer beside the demo user: administrators, a
// developer, managers, shop and uploader users (one inactive, one who never
// signed in), two template users ("*" names) for new users, in the groups
// "admin", "dev", "manager", "uploader", "campaign" and "shop", with their
// e-mail addresses and a named setting of one of them.

#include <cstdint>

namespace tavrix::fake {

class FakeRecordStore;

void seedDemoUsers(FakeRecordStore& records, std::int64_t customerId);

}  // namespace tavrix::fake
