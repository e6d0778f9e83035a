#pragma once

// Signed in to the fake service with a folder "Templates" (id 10), to which
// Lettrix template files are added, each with its stored document or none.

#include <optional>
#include <string>

#include "core/json/json_blob.h"
#include "core/json/json_text.h"
#include "protocol/records/tavrix_lettrix_definition.h"
#include "tests/appkit/slideouts/slideouts_fixture.h"

namespace tavrix::testing {

class LettrixFilesFixture : public SlideoutsFixture {
 public:
  void SetUp() override {
    seedFolder(10, std::nullopt, "Templates");
    startSession();
  }
  // A template file of the folder, with the field "filiaalnaam" when a shop
  // is given, and the document stored for it when one is given.
  std::shared_ptr<TavrixFile> lettrixFile(std::int64_t id, const std::string& name, const std::string& shop,
                                          const std::optional<std::string>& document) {
    auto f = file(id, {}, 10);
    f->name = name;
    f->fileType = "lettrix";
    if (!shop.empty()) f->setField("filiaalnaam", Value(shop));
    seedFile(f);
    if (!document) return f;
    auto d = IDatabaseObject::forClass<TavrixLettrixDefinition>(EntityClass::TavrixLettrixDefinition);
    d->id = 500 + id;
    d->customerId = kCustomer;
    d->belongsToId = id;
    d->version = 1;
    d->createdAt = DateTime::utc(2024, 3, 5);
    d->definition = JsonBlob::fromMap(jsonDecode(*document));
    records.seed("TavrixLettrixDefinition", json(*d));
    return f;
  }
};

}  // namespace tavrix::testing
