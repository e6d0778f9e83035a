/*
 * Answers the service calls for shop carts, their logs, imposition templates, spreadsheet columns
 * and order runs, and seeds demo data for them. The constructor registers the handlers; carts and
 * folders come from the record store, while logs and templates are members of FakeShopOrders that
 * the two seeding functions fill and the handlers read at call time. Seeding can therefore follow
 * construction. An order run is simulated: its parameters are recorded, an output folder is
 * ensured and a fixed list of progress steps goes out through sendTalkbacks.
 */
#include "tests/support/fake_service/fake_shop_orders.h"

#include <glib.h>

#include "tests/support/fake_service/fake_imposition.h"
#include "tests/support/fake_service/fake_spreadsheets.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_store/fake_demo_content.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/support/fake_store/fake_viewer_examples.h"

namespace tavrix::fake {

namespace {

// A record without an "id" gives 0.
std::int64_t idOf(const Json& record) { return record.value("id", Json(0)).get<std::int64_t>(); }

// One progress step of a run. Without a percent the key is left out altogether, so a step of
// unknown progress differs from one at 0.
Json talkback(const std::string& address, const std::string& message, std::optional<int> percent, bool ready) {
  Json step{{"__className__", "TavrixGenericProgressTalkback"}, {"talkbackAddress", address}, {"message", message}};
  if (percent) step["percent"] = *percent;
  step["ready"] = ready;
  return step;
}

}  // namespace

// The handlers capture this object, and the spreadsheet one the storage pointer, so both must live
// as long as the service can still call them. With a null storage getColumns is not registered at
// all.
FakeShopOrders::FakeShopOrders(FakeService& service, FakeRecordStore& records, FakeStorage* storage)
    : service_(service), records_(records) {
  if (storage) {
    // The texts of a stored sheet's first row.
    service_.handle("tavrixSpreadsheetProcessor", "getColumns", [storage](const CallRequest& r) -> Json {
      const Json& upload = r.arguments.at("uploadResult");
      auto stored = storage->files.find(upload.value("pathFragment", ""));
      // An upload without a "pathFragment" is looked up under the empty path, so it normally ends
      // here too.
      if (stored == storage->files.end()) throw ServiceFailure::exception(3, "No spreadsheet");
      Json columns = Json::array();
      const auto rows = spreadsheetRows(upload.value("name", ""), stored->second, 1);
      // A sheet without rows answers an empty array, not a failure.
      if (!rows.empty()) {
        for (const auto& cell : rows.front()) columns.push_back(cell);
      }
      return columns;
    });
  }
  // The carts of one user of the customer, in the store's order.
  service_.handleStream("tavrixShopCartPersister", "findByCustomerAndUserId",
                        [this](const std::shared_ptr<ServerStream>& stream) {
                          const Json& args = stream->arguments();
                          for (const auto& cart : records_.records("TavrixShopCart")) {
                            // Missing members compare by their defaults: a request without a
                            // userId matches the carts that have none, not every cart of the
                            // customer.
                            if (cart.value("customerId", Json(0)) == args.value("customerId", Json(0)) &&
                                cart.value("userId", Json(nullptr)) == args.value("userId", Json(nullptr))) {
                              stream->send("TavrixShopCart", cart);
                            }
                          }
                          // Closed after the last match, and also when nothing matched, so the
                          // caller sees an empty result end.
                          stream->close();
                        });
  service_.handle("tavrixShopCartPersister", "findShopCartLogsById", [this](const CallRequest& r) -> Json {
    auto found = logs.find(r.intArgument("shopCartId"));
    // A cart without logs, such as one not yet processed, answers an empty object.
    return found == logs.end() ? Json::object() : found->second;
  });
  service_.handle("tavrixSimpleOrderProcessor", "getImpositionTemplates",
                  [this](const CallRequest&) -> Json { return templates; });
  service_.handle("tavrixSimpleOrderProcessor", "doProcess", [this](const CallRequest& r) -> Json {
    const Json parameters = r.arguments.at("parameters");
    // Recorded before the other parameters are read, so a run shows up here even if one of those
    // reads throws.
    runs.push_back(parameters);
    const std::string address = parameters.value("talkbackAddress", "");
    const std::int64_t customerId = parameters.value("customerId", Json(0)).get<std::int64_t>();
    const Json media = parameters.value("mediaFolderId", Json(0));
    // The output goes into the media folder's "output" folder.
    if (media.is_number_integer() && media.get<std::int64_t>() > 0) {
      bool present = false;
      for (const auto& folder : records_.records("TavrixFolder")) {
        if (folder.value("parentId", Json(nullptr)) == media && folder.value("name", "") == "output") present = true;
      }
      // Seeded only when absent: a second run on the same media folder finds the "output" folder
      // of the first.
      if (!present) records_.seedFolder(customerId, "output", media.get<std::int64_t>());
    }
    const bool dry = parameters.value("dryRun", false);
    // Only the last step is ready, and dryRun changes just its message. The steps without a
    // percent mark phases; the others go 10, 50, 100.
    std::vector<Json> steps{
        talkback(address, "Reading spreadsheet", std::nullopt, false), talkback(address, "Matching media", 10, false),
        talkback(address, "Creating output files", std::nullopt, false), talkback(address, "Sheet 1", 50, false),
        talkback(address, "Sheet 2", 100, false),
        talkback(address, dry ? "Ready (dry-run, nothing stored)" : "Ready", std::nullopt, true)};
    sendTalkbacks(std::move(steps));
    return Json{{"__className__", "TavrixSimpleOrderProcessorResult"}, {"status", 0}};
  });
}

FakeShopOrders::~FakeShopOrders() = default;

void FakeShopOrders::sendTalkbacks(std::vector<Json> steps) {
  // The delay is read at each call, so a changed talkbackStepMillis applies from the next run.
  talkbacks_.send(std::move(steps), talkbackStepMillis);
}

void seedShopOrdersDemo(FakeRecordStore& records, FakeShopOrders& orders, std::int64_t customerId, std::int64_t userId,
                        const std::string& userName) {
  // The rows cover three states: finalized and processed, finalized but still waiting, and an open
  // cart. Only processed rows have an order id and a production path.
  struct Order {
    const char* name;
    const char* reference;
    const char* orderId;
    const char* path;
    bool finalized, processed;
    const char* createdAt;
  };
  const Order demo[] = {
      {"Order 2026-0412-01", "PO-1001", "W-20260105-01", "Productie/2026/W-20260105-01", true, true,
       "2026-01-05T09:12:00.000Z"},
      {"Order 2026-0412-02", "PO-1002", "W-20260112-02", "Productie/2026/W-20260112-02", true, true,
       "2026-01-12T14:40:00.000Z"},
      {"Order 2026-0412-03", "PO-1003", "", "", true, false, "2026-01-19T08:05:00.000Z"},
      {"Order 2026-0412-04", "Spring window", "", "", true, false, "2026-01-21T16:30:00.000Z"},
      {"Cart 0412", "", "", "", false, false, "2026-01-22T10:00:00.000Z"},
  };
  for (const auto& o : demo) {
    Json cart{{"customerId", customerId},
              {"name", o.name},
              {"active", true},
              {"version", 1},
              {"createdAt", o.createdAt},
              {"address", {{"value", "Filiaal 0412\nMarktstraat 1\n1234 AB Centrum"}}},
              {"reference", o.reference},
              {"userId", userId},
              {"userName", userName},
              {"finalized", o.finalized},
              {"processed", o.processed},
              {"productionPath", o.path},
              {"orderId", o.orderId}};
    // The log below is keyed by the id of the stored record, which the local cart lacks, so the
    // result of seed is needed.
    const Json stored = records.seed("TavrixShopCart", std::move(cart));
    if (o.processed) {
      // For the first order the output line reads "Productie/2026/W-20260105-01/output.pdf".
      orders.logs[idOf(stored)] = Json{
          {"Order received", std::string("**") + o.name + "** was finalized with reference *" + o.reference + "*."},
          {"Production", "- Spreadsheet read: 12 shops\n- Media matched: 4 of 4\n- Output: `" + std::string(o.path) +
                             "/output.pdf`"},
          {"Mail", "The confirmation was sent to the shop."}};
    }
  }
}

void seedOrderProcessorDemo(FakeRecordStore& records, FakeStorage& storage, FakeShopOrders& orders,
                            std::int64_t customerId) {
  const auto definition = [](int rows, int columns) {
    // Dumped to text: each template's value is a JSON string, not a nested object.
    return Json{{"rows", rows}, {"columns", columns}, {"sheet-width", 320}, {"sheet-height", 450}}.dump();
  };
  orders.templates = Json{{"A3 2-up", definition(1, 2)}, {"A4 1-up", definition(1, 1)}, {"SRA3 8-up", definition(2, 4)}};
  // The customer's records are named: the pickers list them by name.
  seedStandardDefinitions(records, customerId);
  // The id of the customer's top-level folder of that name, seeded when there is none. A folder
  // with an integer parentId is skipped, so a nested "Orders" is not mistaken for the top one.
  const auto root = [&](const std::string& name) {
    for (const auto& folder : records.records("TavrixFolder")) {
      if (folder.value("customerId", Json(0)) == customerId && folder.value("name", "") == name &&
          !folder.value("parentId", Json(nullptr)).is_number_integer()) {
        return idOf(folder);
      }
    }
    return idOf(records.seedFolder(customerId, name));
  };
  // A template file of its own beside the service's list: a PDF of one
  // page, whose content viewer shows it.
  {
    Json poster = {{"customerId", customerId}, {"name", "Poster A4 2x2.pdf"}, {"active", true}, {"version", 1},
                   {"createdAt", "2026-03-16T08:00:00.000Z"}, {"parentId", root("Imposition")}};
    // Seeded first to obtain an id; the copy then carries that id through giveImpositionTemplate
    // and into the second seed, and the PDF's storage path is built from it.
    poster["id"] = idOf(records.seed("TavrixFile", poster));
    giveImpositionTemplate(poster);
    records.seed("TavrixFile", poster);
    storage.files[storage.filePath(customerId, poster["id"].get<std::int64_t>())] =
        FakeViewerExamples::pdfOfPages({"Poster A4 2x2"});
  }
  const std::int64_t week = idOf(records.seedFolder(customerId, "Week 12", root("Orders")));
  const std::int64_t media = idOf(records.seedFolder(customerId, "media", week));
  const auto file = [&](std::int64_t parent, const std::string& name, const std::string& bytes) {
    const std::int64_t id = idOf(records.seed("TavrixFile", {{"customerId", customerId}, {"name", name}, {"active", true},
                                                             {"version", 1}, {"createdAt", "2026-03-16T08:00:00.000Z"},
                                                             {"parentId", parent}}));
    // With empty bytes only the record exists, without stored content.
    if (!bytes.empty()) storage.files[storage.filePath(customerId, id)] = bytes;
    return id;
  };
  // The last two headers, "H: 1" and "I: 2", pair with the media files seeded below, whose names
  // start with "H 1" and "I 2". Shop 0412 has 2 and 1 in those columns, shop 0415 has 1 and 0.
  file(week, "winkels.csv",
       "A: Filiaal;B: Filiaalnaam;C: Plaatsnaam;D: Straat;E: Postcode;F: Rit;G: Volgnummer;H: 1;I: 2\n"
       "0412;Centrum;Utrecht;Oudegracht 158;3511 AZ;1;1;2;1\n"
       "0415;Station;Amersfoort;Stationsplein 3;3818 LE;2;1;1;0\n");
  file(week, "noodpakketten.csv", "A: Filiaal;B: Pakket\n0412;Klein\n");
  for (const char* name : {"H 1 poster.pdf", "I 2 flyer.pdf"}) file(media, name, "");
}

}  // namespace tavrix::fake
