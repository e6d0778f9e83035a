#pragma once

// The template editor's demo in the development service: the Lettrix
// template "Poster weekaanbieding.ltx" of the shop's files gets a stored
// definition (the demonstration template: texts, a picture, shapes, a group,
// two pages), whose picture is the logo of the picture library, with a
// preview page of its own.

#include <cstdint>

namespace tavrix::fake {

class FakeRecordStore;
class FakeStorage;

void seedLettrixDemo(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId);

}  // namespace tavrix::fake
