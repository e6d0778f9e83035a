#pragma once

// What the service does for the campaign's uploads and archives:
//
// - tavrixSpreadsheetProcessor.import reads the uploaded spreadsheet (its
//   first row names the fields, a column "name" the items) and creates or
//   updates one item of the target folder per row, reporting each row as a
//   TavrixSpreadsheetImportTalkback on the caller's address and, last, one
//   that carries the result (ids, counts, messages);
// - createProductionPackage and createCampaignManagerProductionReport warm
//   the week's media up (TavrixWarmupFileCacheTalkback, one per item), step
//   through their work and finish with the archive's file record in the
//   week's data folder ("production-<week>.zip", "manager-reports-<week>.zip"),
//   whose id the last TavrixCampaignCreateProductionPackageTalkback carries;
// - tavrixStorage.getDownloadDescription serves a stored file of a folder by
//   its name.
//
// seedCampaignUploadDemo adds the import definition "Campagne" and locks the
// approved demo weeks by their approval (after seedDemoCampaigns).

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/fake_service/fake_service.h"

namespace tavrix::fake {

class FakeRecordStore;
class FakeStorage;

class FakeCampaignUploads {
 public:
  FakeCampaignUploads(FakeService& service, FakeRecordStore& records, FakeStorage& storage);
  ~FakeCampaignUploads();
  FakeCampaignUploads(const FakeCampaignUploads&) = delete;
  FakeCampaignUploads& operator=(const FakeCampaignUploads&) = delete;

  struct Call {
    std::string method;
    Json arguments;
  };
  std::vector<Call> calls;
  // The arguments of the last call of the method (null when none).
  Json last(const std::string& method) const;

  // Milliseconds between the talkbacks (0: all at once).
  unsigned talkbackStepMillis = 0;
  // The imports send their progress but never their result.
  bool withholdImportResults = false;
  // The archive jobs report the id 0 (failed) instead of an archive.
  bool failArchives = false;

 private:
  void send(const char* endpoint, std::vector<Json> steps);
  Json import(const CallRequest& r);
  Json archive(const CallRequest& r, bool production);

  FakeService& service_;
  FakeRecordStore& records_;
  FakeStorage& storage_;
  std::vector<unsigned> sources_;
};

// The import definition "Campagne" of the customer.
void seedCampaignUploadDemo(FakeRecordStore& records, std::int64_t customerId);

}  // namespace tavrix::fake
