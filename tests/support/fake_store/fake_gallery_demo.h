#pragma once

// What the component gallery's demonstration pages find in the development
// service beside the demo content: the workflow "ScriptRunner" that the
// workflow page starts from, the stock item field "dozijn" whose history the
// stock viewer page asks for, and an inactive definition, which type-ahead
// suggestions of definition names leave out.

#include <cstdint>

namespace tavrix::fake {

class FakeRecordStore;
class FakeStorage;

void seedGalleryDemo(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId);

}  // namespace tavrix::fake
