#pragma once

// What the service's imports do with uploaded files: the spreadsheet import
// reads the uploaded sheet (xlsx, xlsm, ods, csv, tsv; read with the orcus
// library), maps its rows through the import definition's field mapping and
// transformations into records of the definition's record type below the
// target folder, and the JSON import turns the objects of an uploaded JSON
// document into files of the target folder. Both report on the talkback
// address the client gave: a talkback per row with the counts so far and a
// last one that carries the result. Records are matched by name: a dry run
// only counts, "newonly" skips records that exist, "existingonly" creates
// none, and "update" (or the "existing" choice "nothing") writes the mapped
// values into a record that exists.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/fake_service/fake_service.h"

namespace tavrix::fake {

class FakeRecordStore;
class FakeStorage;

// The sheets of a workbook or text sheet, each a list of rows of cell
// texts; numbers as they read (integers without a fraction). None when the
// bytes cannot be read as the extension of the name says, or when they hold
// more than an import reads (100,000 rows of 1,024 columns, two million
// cells, 64 MiB of text): refusal, when given, then says so.
using ImportSheet = std::vector<std::vector<std::string>>;
std::vector<ImportSheet> readImportSheets(const std::string& name, const std::string& bytes,
                                          std::string* refusal = nullptr);

// A value after the transformation entries, in list order.
Json applyTransformations(const Json& transformations, std::string value);

class FakeImports {
 public:
  FakeImports(FakeService& service, FakeRecordStore& records, FakeStorage& storage);
  ~FakeImports();
  FakeImports(const FakeImports&) = delete;
  FakeImports& operator=(const FakeImports&) = delete;

  // Milliseconds between two talkbacks (0: all at once, as the call is answered).
  unsigned talkbackStepMillis = 0;
  // The arguments of every import call, in order.
  std::vector<Json> calls;

 private:
  Json importSheet(const CallRequest& request);
  Json importJson(const CallRequest& request);
  void send(const std::string& endpoint, std::vector<Json> talkbacks);

  FakeService& service_;
  FakeRecordStore& records_;
  FakeStorage& storage_;
  std::vector<unsigned> sources_;
};

}  // namespace tavrix::fake

namespace tavrix::fake {

// Two import definitions of the customer: "Shop records from a sheet" (files
// below the chosen folder, matched by name; the city in capitals and the
// branch number padded to four digits) and "Users from a sheet" (users,
// without a folder). Returns the id of the first.
std::int64_t seedImportDemo(FakeRecordStore& records, std::int64_t customerId);
// Gives the customer's campaign list definition ("Campagne") its mapping:
// the columns "name", "campaignItemDescription", "campaignItemOrder",
// "campaignItemOrderAmount", "campaignItemOrderAmountFixed" and
// "campaignItemOrderAmountMaximum" onto the items' fields of those names.
void mapCampaignLists(FakeRecordStore& records, std::int64_t customerId);
// Sample files for the imports: a sheet of shop records in each format
// (csv, tsv, xlsx) and a JSON document, written into the directory; the
// paths written.
std::vector<std::string> writeImportSamples(const std::string& directory);

}  // namespace tavrix::fake
