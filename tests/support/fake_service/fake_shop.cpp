#include "tests/support/fake_service/fake_shop.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

namespace {

bool ofCustomer(const Json& record, std::int64_t customerId) {
  return record.value("customerId", Json(nullptr)) == customerId;
}

std::int64_t parentOf(const Json& record) {
  const Json& parent = record.value("parentId", Json(nullptr));
  return parent.is_number_integer() ? parent.get<std::int64_t>() : 0;
}

}  // namespace

FakeShop::FakeShop(FakeService& service, FakeRecordStore& records) : records_(records) {
  service.handle("tavrixFolderPersister", "getFolderTree", [this](const CallRequest& r) -> Json {
    const Json tree = folderTree(r.intArgument("customerId"), r.intArgument("folderId"));
    return tree.is_null() ? Json::array() : Json::array({tree});
  });
}

Json FakeShop::folderTree(std::int64_t customerId, std::int64_t folderId) const {
  std::map<std::int64_t, std::vector<Json>> children;
  std::map<std::int64_t, std::int64_t> counts;
  Json root;
  for (const auto& folder : records_.records("TavrixFolder")) {
    if (!ofCustomer(folder, customerId) || !folder.value("active", true)) continue;
    if (folder["id"] == folderId) root = folder;
    children[parentOf(folder)].push_back(folder);
  }
  for (const auto& file : records_.records("TavrixFile")) {
    if (ofCustomer(file, customerId) && file.value("active", true)) ++counts[parentOf(file)];
  }
  if (root.is_null()) return nullptr;
  std::function<Json(const Json&)> node = [&](const Json& folder) {
    const std::int64_t id = folder["id"].get<std::int64_t>();
    Json below = Json::array();
    for (const auto& child : children[id]) below.push_back(node(child));
    return Json{{"@rid", id}, {"name", folder.value("name", "")}, {"count", counts[id]}, {"children", below}};
  };
  return node(root);
}

namespace {

// The customer's definition of that name, or none.
std::optional<std::int64_t> definitionNamed(const FakeRecordStore& records, std::int64_t customerId,
                                            const std::string& name) {
  for (const auto& definition : records.records("TavrixMetadataDefinition")) {
    if (ofCustomer(definition, customerId) && definition.value("name", "") == name) {
      return definition["id"].get<std::int64_t>();
    }
  }
  return std::nullopt;
}

// Adds the field of the named definition to a stored file (when the customer
// has that definition).
void addField(FakeRecordStore& records, std::int64_t customerId, std::int64_t fileId, const std::string& name,
              const std::string& value, const char* type) {
  const auto definition = definitionNamed(records, customerId, name);
  if (!definition) return;
  Json file = *records.find("TavrixFile", fileId);
  if (!file["metadata"].is_array()) file["metadata"] = Json::array();
  if (!file["metadataDefinitionIds"].is_array()) file["metadataDefinitionIds"] = Json::array();
  file["metadata"].push_back({{"customerId", customerId}, {"belongsToId", fileId}, {"definitionId", *definition},
                              {"key", name}, {"value", value}, {"type", type}});
  file["metadataDefinitionIds"].push_back(*definition);
  records.seed("TavrixFile", std::move(file));
}

}  // namespace

void seedShopDemo(FakeRecordStore& records, std::int64_t customerId) {
  std::optional<std::int64_t> shop;
  for (const auto& folder : records.records("TavrixFolder")) {
    if (ofCustomer(folder, customerId) && folder.value("name", "") == "Shop" && parentOf(folder) == 0) {
      shop = folder["id"].get<std::int64_t>();
    }
  }
  if (!shop) shop = records.seedFolder(customerId, "Shop")["id"].get<std::int64_t>();
  const auto file = [&](std::int64_t parent, const std::string& name, const char* price = nullptr) {
    const std::int64_t id =
        records
            .seed("TavrixFile", {{"customerId", customerId}, {"name", name}, {"active", true}, {"version", 1},
                                 {"createdAt", "2026-01-05T10:00:00.000Z"}, {"parentId", parent}})["id"]
            .get<std::int64_t>();
    if (price) addField(records, customerId, id, "prijs", price, "double");
    return id;
  };
  const auto folder = [&](std::int64_t parent, const std::string& name) {
    return records.seedFolder(customerId, name, parent)["id"].get<std::int64_t>();
  };
  const std::int64_t posters = folder(*shop, "Posters");
  file(posters, "Poster A3.pdf", "12.5");
  file(posters, "Poster A2.pdf", "18.95");
  const std::int64_t flyers = folder(*shop, "Flyers");
  file(flyers, "Flyer A5.pdf", "0.35");
  const std::int64_t displays = folder(*shop, "Displays");
  const std::int64_t window = folder(displays, "Window");
  file(window, "Window sticker.pdf");
  const std::int64_t counter = folder(displays, "Counter");
  file(folder(counter, "Seasonal"), "Counter card.pdf");
  folder(displays, "Empty");
  // A store kit: one shop item that orders the files of the sets below a
  // folder of its own, an amount per file.
  const std::int64_t kits = records.seedFolder(customerId, "Koffers")["id"].get<std::int64_t>();
  const std::int64_t kit = folder(kits, "Store kit");
  const std::int64_t windowSet = folder(kit, "Window set");
  file(windowSet, "Window poster.pdf");
  file(windowSet, "Window strip.pdf");
  file(folder(kit, "Counter set"), "Counter display.pdf");
  const std::int64_t kitItem = file(folder(*shop, "Store kits"), "Store kit.pdf", "149");
  addField(records, customerId, kitItem, "koffer", std::to_string(kit), "int");
}

}  // namespace tavrix::fake
