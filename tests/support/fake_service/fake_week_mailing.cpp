/*
 * Answers the calls about a campaign week from the folders and files in the record store, read
 * afresh at each call, so that what a test seeds later shows up in the next answer. The
 * constructor registers the handlers, whose lambdas use the public switches and lists of the
 * object. weekShops() pairs each shop with its order folder, and the mailing list, the counts and
 * the week's details are all built on that pairing. A details call is answered in two steps, and
 * the second can be failed or held until releaseDetails().
 */
#include "tests/support/fake_service/fake_week_mailing.h"

#include <algorithm>

#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

namespace {

// A whole-number field of a record, 0 without one.
std::int64_t mailInt(const Json& record, const char* field) {
  // A missing field, a null, a text and a fraction all read as 0, so a record without a parent
  // looks like one whose parent is 0.
  const Json v = record.value(field, Json(nullptr));
  return v.is_number_integer() ? v.get<std::int64_t>() : 0;
}
std::int64_t mailId(const Json& record) { return mailInt(record, "id"); }
std::int64_t mailParent(const Json& record) { return mailInt(record, "parentId"); }

// The text of a metadata row, "" without one.
std::string mailRow(const Json& record, const std::string& key) {
  // The first row with the key counts. A value that is no string comes back as its JSON text, so a
  // boolean true and the string "true" both read as "true" where flags are compared.
  const Json rows = record.value("metadata", Json::array());
  const auto it = std::find_if(rows.begin(), rows.end(), [&key](const Json& r) { return r.value("key", "") == key; });
  if (it == rows.end() || !it->contains("value") || (*it)["value"].is_null()) return "";
  const Json& v = (*it)["value"];
  return v.is_string() ? v.get<std::string>() : v.dump();
}

// "%PDF-1.4 ... %%EOF" as the wire carries bytes.
constexpr const char* kPackingSlip = "decode('JVBERi0xLjQKJSBwYWNraW5nIHNsaXAKJSVFT0YK', 'base64')";

}  // namespace

FakeWeekMailing::FakeWeekMailing(FakeService& service, FakeRecordStore& records) : service_(service), records_(records) {
  service_.handleStream("tavrixCampaign", "getDashboardManagerDetails", [this](const std::shared_ptr<ServerStream>& s) {
    ++calls["getDashboardManagerDetails"];
    const auto& a = s->arguments();
    const std::int64_t week = a.value("weekFolderId", 0), dna = a.value("dnaFolderId", 0);
    // The first step goes out whatever the switches say. Failing is looked at before holding, so
    // failDetails wins when both are set.
    s->send("TavrixCampaignManagerInfoResult", weekDetails(week, dna, false));
    if (failDetails) {
      s->fail(ServiceFailure::exceptionEnvelope(3, std::string("The orders could not be read")));
      return;
    }
    if (holdDetails) {
      // The last step is worked out now, not at release: records changed while the stream is held
      // do not show in it.
      held_.emplace_back(s, weekDetails(week, dna, true));
      return;
    }
    s->send("TavrixCampaignManagerInfoResult", weekDetails(week, dna, true));
    s->close();
  });
  service_.handleStream("tavrixCampaign", "getDashboardManagerEmailLijstDNA",
                        [this](const std::shared_ptr<ServerStream>& s) {
                          ++calls["getDashboardManagerEmailLijstDNA"];
                          const auto& a = s->arguments();
                          const std::int64_t week = a.value("weekFolderId", 0);
                          for (auto& shop : weekShops(records_, week, a.value("dnaFolderId", 0))) {
                            // weekShops() leaves the order state out of the item, so it is added
                            // here just before sending. A shop without an order is sent with both
                            // flags false.
                            shop.item["orderAvailable"] = shop.order.has_value();
                            shop.item["orderClosed"] = shop.orderClosed();
                            s->send("TavrixCampaignEmailLijstDnaItem", shop.item);
                          }
                          s->close();
                        });
  service_.handle("tavrixFilePersister", "findByPathFragment", [this](const CallRequest& r) -> Json {
    if (r.textArgument("pathFragment") != "Email/campaign_adhoc" || !templateId) return nullptr;
    return *templateId;
  });
  service_.handle("tavrixCampaign", "getMailVariables", [this](const CallRequest& r) -> Json {
    ++calls["getMailVariables"];
    (void)r;
    return mailVariables;
  });
  service_.handle("tavrixCampaign", "mailCampaignAdHoc", [this](const CallRequest& r) -> Json {
    ++calls["mailCampaignAdHoc"];
    // The template id comes once per call but is copied into each mail, so an entry of mails can
    // be checked by itself. A call with several emails adds several entries and counts as one
    // call.
    for (const auto& mail : r.arguments.value("emails", Json::array())) {
      Json m = mail;
      m["mailTemplateId"] = r.arguments.value("mailTemplateId", Json(0));
      mails.push_back(std::move(m));
    }
    return nullptr;
  });
  service_.handle("tavrixCampaign", "createUserOrderPackingSlip", [this](const CallRequest& r) -> Json {
    ++calls["createUserOrderPackingSlip"];
    r.requireUser();
    // Failing comes before the empty answer, so failPackingSlip wins when both are set.
    if (failPackingSlip) throw ServiceFailure::exception(1, std::string("The packing slip could not be rendered"));
    if (emptyPackingSlip) return nullptr;
    return kPackingSlip;
  });
  // A stored file of the folder, served under a path of its own.
  service_.handle("tavrixStorage", "getDownloadDescription", [this](const CallRequest& r) -> Json {
    const std::int64_t parent = r.intArgument("parentId");
    const std::string name = r.textArgument("name");
    for (const auto& file : records_.records("TavrixFile")) {
      if (mailParent(file) != parent || file.value("name", "") != name) continue;
      // The path is made from the file's id, so files of the same name in different folders do not
      // share a body. The body is registered only when its description is asked for.
      const std::string path = "stored/" + std::to_string(mailId(file));
      // The body is 4 bytes and 18 zeros, 22 in all; fileSize below states that length and has to
      // change with it.
      service_.serveBody("/" + path, "PK\x05\x06" + std::string(18, '\0'));
      // The address travels as JSON text inside the description, not as a nested object, hence the
      // dump() below.
      const Json download = {{"url", service_.address() + path}};
      return Json{{"__className__", "TavrixStorageDescriptionResult"},
                  {"name", name},
                  {"customerId", r.intArgument("customerId")},
                  {"folderId", parent},
                  {"storageId", 0},
                  {"pathFragment", path},
                  {"fileSize", 22},
                  {"uploadDescriptionData", download.dump()}};
    }
    return nullptr;
  });
}

// Sends the kept last step to each held stream still open and forgets them all. It leaves
// holdDetails as it is, so later calls are held until that is cleared too.
void FakeWeekMailing::releaseDetails() {
  for (auto& [s, last] : held_) {
    if (!s->isOpen()) continue;
    s->send("TavrixCampaignManagerInfoResult", last);
    s->close();
  }
  held_.clear();
}

bool WeekShop::orderClosed() const { return order && mailRow(*order, "campaignOrderClosed") == "true"; }

std::vector<WeekShop> weekShops(const FakeRecordStore& records, std::int64_t weekId, std::int64_t dnaFolderId) {
  std::vector<WeekShop> out;
  // Files without a parent read as parent 0, so without this return a missing DNA folder would
  // turn them into shops.
  if (dnaFolderId == 0) return out;
  const auto folders = records.records("TavrixFolder");
  for (const auto& shop : records.records("TavrixFile")) {
    if (mailParent(shop) != dnaFolderId) continue;
    // Shop records carry their name; label documents beside them do not.
    const std::string name = mailRow(shop, "filiaalnaam");
    if (name.empty()) continue;
    // Number and email fall back on the record's id, so that each shop has both: a shop with id 17
    // and no number gets "17".
    const std::string number = mailRow(shop, "filiaalnummer");
    const std::string email = mailRow(shop, "dna_n_a_w_email");
    WeekShop w{.item = Json{{"dnaId", mailId(shop)},
                            {"filiaalNummer", number.empty() ? std::to_string(mailId(shop)) : number},
                            {"filiaalNaam", name},
                            {"email", email.empty() ? "filiaal" + std::to_string(mailId(shop)) + "@shops.example" : email}},
               .recordName = shop.value("name", ""),
               .order = std::nullopt};
    // An order is a folder directly under the week, named after the shop or after its record. The
    // loop does not stop at a match, so the last of several wins.
    for (const auto& f : folders) {
      const std::string folder = f.value("name", "");
      if (mailParent(f) == weekId && (folder == name || folder == w.recordName)) w.order = f;
    }
    out.push_back(std::move(w));
  }
  return out;
}

WeekOrderCounts weekOrderCounts(const FakeRecordStore& records, std::int64_t weekId, std::int64_t dnaFolderId) {
  WeekOrderCounts counts;
  // Each shop lands in exactly one count, so the three add up to the number of shops, which
  // weekDetails() uses as its total.
  for (const auto& shop : weekShops(records, weekId, dnaFolderId)) {
    (!shop.order ? counts.without : shop.orderClosed() ? counts.closed : counts.open) += 1;
  }
  return counts;
}

Json FakeWeekMailing::weekDetails(std::int64_t weekId, std::int64_t dnaFolderId, bool processed) const {
  const auto week = records_.find("TavrixFolder", weekId);
  // The names bind by position, so they must follow the order of the fields in WeekOrderCounts.
  const auto [closed, open, without] = weekOrderCounts(records_, weekId, dnaFolderId);
  const std::int64_t total = closed + open + without;
  std::string year;
  if (week) {
    if (const auto y = records_.find("TavrixFolder", mailParent(*week))) year = y->value("name", "");
  }
  Json base = Json::object(), ordered = Json::object();
  for (const auto& [kind, n] : baseAmounts) base[kind] = n;
  // The first step shows half of the final amount, rounded down: with 5 shops and 3 ordered per
  // shop it is 15 / 2 = 7, then 15.
  for (const auto& [kind, n] : orderedAmounts) ordered[kind] = processed ? n * total : n * total / 2;
  // Mind the names below: ordersNotApproved carries the orders still open, while ordersOpen
  // carries the shops that have no order at all. A week that is not found gives empty names, false
  // flags and year folder 0.
  return Json{{"campaignRoot", 0},
              {"dnaFolderId", dnaFolderId},
              {"yearFolder", week ? mailParent(*week) : 0},
              {"weekFolder", weekId},
              {"year", year},
              {"week", week ? week->value("name", "") : ""},
              {"weekPublished", week && mailRow(*week, "campaignWeekPublished") == "true"},
              {"weekApproved", week && mailRow(*week, "campaignWeekApproved") == "true"},
              {"ordersApproved", closed},
              {"ordersNotApproved", open},
              {"ordersOpen", without},
              {"ordersChanged", processed ? total : total / 2},
              {"ordersUnchanged", 0},
              {"baseAmounts", base},
              {"orderedAmounts", ordered}};
}

// Works on what is stored at the time of the call: the weeks, their approval and their "data"
// folders have to be there first. A week without such a folder gets no archive, and one already
// present is not looked for.
void seedWeekReportArchives(FakeRecordStore& records, std::int64_t customerId) {
  const auto folders = records.records("TavrixFolder");
  for (const auto& week : folders) {
    if (week.value("customerId", Json(0)) != customerId || mailRow(week, "campaignWeekApproved") != "true") continue;
    for (const auto& data : folders) {
      if (mailParent(data) != mailId(week) || data.value("name", "") != "data") continue;
      records.seed("TavrixFile", Json{{"customerId", customerId},
                                      {"parentId", mailId(data)},
                                      {"name", "manager-reports " + week.value("name", "") + ".zip"},
                                      {"active", true},
                                      {"createdAt", "2025-01-01T00:00:00.000Z"},
                                      {"fileType", "zip"},
                                      {"version", 1},
                                      {"metadata", Json::array()}});
    }
  }
}

}  // namespace tavrix::fake
