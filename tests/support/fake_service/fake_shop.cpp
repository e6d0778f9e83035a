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

void seedShopDemo(FakeRecordStore& records, std::int64_t customerId) {
  std::optional<std::int64_t> shop;
  for (const auto& folder : records.records("TavrixFolder")) {
    if (ofCustomer(folder, customerId) && folder.value("name", "") == "Shop" && parentOf(folder) == 0) {
      shop = folder["id"].get<std::int64_t>();
    }
  }
  if (!shop) shop = records.seedFolder(customerId, "Shop")["id"].get<std::int64_t>();
  const auto file = [&](std::int64_t parent, const std::string& name) {
    records.seed("TavrixFile", {{"customerId", customerId}, {"name", name}, {"active", true}, {"version", 1},
                                {"createdAt", "2026-01-05T10:00:00.000Z"}, {"parentId", parent}});
  };
  const auto folder = [&](std::int64_t parent, const std::string& name) {
    return records.seedFolder(customerId, name, parent)["id"].get<std::int64_t>();
  };
  const std::int64_t posters = folder(*shop, "Posters");
  file(posters, "Poster A3.pdf");
  file(posters, "Poster A2.pdf");
  const std::int64_t flyers = folder(*shop, "Flyers");
  file(flyers, "Flyer A5.pdf");
  const std::int64_t displays = folder(*shop, "Displays");
  const std::int64_t window = folder(displays, "Window");
  file(window, "Window sticker.pdf");
  const std::int64_t counter = folder(displays, "Counter");
  file(folder(counter, "Seasonal"), "Counter card.pdf");
  folder(displays, "Empty");
}

}  // namespace tavrix::fake
