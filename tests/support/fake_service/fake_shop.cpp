#include "tests/support/fake_service/fake_shop.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/rpc/json_reading.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_service/json_plain_run.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/support/fake_store/fake_viewer_examples.h"

namespace tavrix::fake {

namespace {

bool ofCustomer(const Json& record, std::int64_t customerId) {
  return record.value("customerId", Json(nullptr)) == customerId;
}

std::int64_t parentOf(const Json& record) {
  const Json& parent = record.value("parentId", Json(nullptr));
  return parent.is_number_integer() ? parent.get<std::int64_t>() : 0;
}

// What the folder tree shows of a stored record, read from its text without
// building its tree: its "name" (empty when that is no text) and whether it
// is active (it is unless its "active" is false).
class TreeMembers final : public engine::rpc::EventReader {
 public:
  std::string name;
  bool active = true;

  void read(std::string_view text) {
    name.clear();
    active = true;
    inside_ = false;
    stopPassing();
    engine::rpc::readJson(text, *this);
  }

 protected:
  void read(const engine::rpc::JsonEvent& event) override {
    using Kind = engine::rpc::JsonEvent::Kind;
    if (!inside_) {
      inside_ = event.kind == Kind::startObject;
      return;
    }
    // Nested values are passed over, so this ends the record.
    if (event.kind == Kind::endObject) {
      inside_ = false;
      return;
    }
    if (event.kind == Kind::key) {
      key_ = std::move(*event.text);
      return;
    }
    if (key_ == "name") {
      if (event.kind == Kind::string) {
        name.assign(*event.text);
      } else {
        name.clear();
      }
    } else if (key_ == "active") {
      active = event.kind != Kind::boolean || event.flag;
    }
    if (event.opens()) pass(nullptr, event);
  }

 private:
  bool inside_ = false;
  std::string key_;
};

}  // namespace

FakeShop::FakeShop(FakeService& service, FakeRecordStore& records) : records_(records) {
  service.handleText("tavrixFolderPersister", "getFolderTree", [this](const CallRequest& r) {
    std::string tree = folderTreeText(r.intArgument("customerId"), r.intArgument("folderId"));
    return tree.empty() ? std::string("[]") : "[" + tree + "]";
  });
  // What the shop duplicates report asks: the folders of the tree, the
  // names that occur more than once among their active files, the files of
  // such a name and a file's content hash (its "hash" field; empty without).
  service.handle("tavrixFolderPersister", "getFolderTreeIds", [this](const CallRequest& r) -> Json {
    Json ids = Json::array();
    const std::function<void(const Json&)> walk = [&](const Json& node) {
      ids.push_back(node["@rid"]);
      for (const auto& child : node["children"]) walk(child);
    };
    const Json tree = folderTree(r.intArgument("customerId"), r.intArgument("folderId"));
    if (!tree.is_null()) walk(tree);
    return ids;
  });
  service.handle("tavrixFilePersister", "getDuplicateFileNamesFromFileGroup", [this](const CallRequest& r) -> Json {
    std::map<std::string, int> counts;
    for (const auto& file : filesIn(r.intArgument("customerId"), r.arguments.at("folderIds"))) {
      ++counts[file.value("name", "")];
    }
    Json names = Json::array();
    for (const auto& [name, count] : counts) {
      if (count > 1) names.push_back(name);
    }
    return names;
  });
  service.handle("tavrixFilePersister", "getDuplicateIdsByFileNameFromFileGroup", [this](const CallRequest& r) -> Json {
    Json ids = Json::array();
    const std::string name = r.arguments.value("filename", "");
    for (const auto& file : filesIn(r.intArgument("customerId"), r.arguments.at("folderIds"))) {
      if (file.value("name", "") == name) ids.push_back(file["id"]);
    }
    return ids;
  });
  service.handle("tavrixFilePersister", "getHashById", [this](const CallRequest& r) -> Json {
    auto file = records_.find("TavrixFile", r.intArgument("fileId"));
    if (!file || !ofCustomer(*file, r.intArgument("customerId"))) return "";
    return file->value("hash", "");
  });
}

std::vector<Json> FakeShop::filesIn(std::int64_t customerId, const Json& folderIds) const {
  std::vector<Json> out;
  for (const auto& file : records_.records("TavrixFile")) {
    if (!ofCustomer(file, customerId) || !file.value("active", true)) continue;
    const Json parent = file.value("parentId", Json(nullptr));
    for (const auto& id : folderIds) {
      if (id == parent) {
        out.push_back(file);
        break;
      }
    }
  }
  return out;
}

void seedItemFiles(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId,
                   std::initializer_list<std::string_view> rootFolders) {
  std::map<std::int64_t, std::int64_t> parents;
  // The items below the named top-level folders.
  std::set<std::int64_t> roots;
  for (const auto& folder : records.records("TavrixFolder")) {
    if (!ofCustomer(folder, customerId)) continue;
    parents[folder["id"].get<std::int64_t>()] = parentOf(folder);
    const std::string name = folder.value("name", "");
    if (parentOf(folder) == 0 && std::find(rootFolders.begin(), rootFolders.end(), name) != rootFolders.end()) {
      roots.insert(folder["id"].get<std::int64_t>());
    }
  }
  if (roots.empty()) return;
  const auto below = [&](std::int64_t folder) {
    for (int depth = 0; folder != 0 && depth < 32; ++depth) {
      if (roots.contains(folder)) return true;
      folder = parents[folder];
    }
    return false;
  };
  for (const auto& file : records.records("TavrixFile")) {
    if (!ofCustomer(file, customerId) || !below(parentOf(file))) continue;
    const std::int64_t id = file["id"].get<std::int64_t>();
    if (storage.previews.contains(id)) continue;
    std::string name = file.value("name", "");
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    storage.previews[id] = {FakeViewerExamples::jpegPicture(300, 420, name.c_str())};
    const std::string path = storage.filePath(customerId, id);
    if (!storage.files.contains(path)) storage.files[path] = FakeViewerExamples::pdfOfPages({name});
  }
}

void seedShopPictures(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId) {
  // The shop's items, and the files of the store kits' sets they order.
  seedItemFiles(records, storage, customerId, {"Shop", "Koffers"});
}

namespace {

// What the folder tree shows of a stored record, read from its text as the
// JSON library writes it (no spaces): the text of its "name" as a JSON
// string when it is one without escapes (empty when "name" is no text) and
// whether it is active. False where the text is written otherwise; the
// record is then read whole.
class CompactMembers {
 public:
  std::string_view name;
  bool active = true;

  bool read(std::string_view text) {
    text_ = text;
    at_ = 0;
    name = kNoText;
    active = true;
    if (!skip('{')) return false;
    if (skip('}')) return at_ == text_.size();
    do {
      const std::size_t keyAt = at_;
      bool escaped = false;
      if (!string(escaped) || escaped || !skip(':')) return false;
      const std::string_view key = text_.substr(keyAt + 1, at_ - keyAt - 3);
      const std::size_t valueAt = at_;
      if (!value(escaped)) return false;
      const std::string_view token = text_.substr(valueAt, at_ - valueAt);
      if (key == "name") {
        if (escaped) return false;
        name = token.front() == '"' ? token : kNoText;
      } else if (key == "active") {
        active = token != "false";
      }
    } while (skip(','));
    return skip('}') && at_ == text_.size();
  }

 private:
  static constexpr std::string_view kNoText = R"("")";

  bool skip(char c) {
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  // A string, and whether it holds escapes.
  bool string(bool& escaped) {
    escaped = false;
    if (!skip('"')) return false;
    while ((at_ = plainRunEnd(text_, at_)) < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20) return false;
      escaped = true;
      at_ += 2;
    }
    return false;
  }

  // Any value; nested ones are passed over.
  bool value(bool& escaped) {
    escaped = false;
    if (at_ >= text_.size()) return false;
    const char c = text_[at_];
    if (c == '"') return string(escaped);
    if (c == '{' || c == '[') {
      int depth = 0;
      while (at_ < text_.size()) {
        const char n = text_[at_];
        if (n == '"') {
          if (!string(escaped)) return false;
          continue;
        }
        if (n == '{' || n == '[') ++depth;
        if (n == '}' || n == ']') --depth;
        ++at_;
        if (depth == 0) return true;
      }
      return false;
    }
    const std::size_t start = at_;
    while (at_ < text_.size()) {
      const char n = text_[at_];
      if (!((n >= '0' && n <= '9') || (n >= 'a' && n <= 'z') || n == '-' || n == '+' || n == '.' || n == 'E')) break;
      ++at_;
    }
    return at_ > start;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

void appendNumber(std::string& out, std::int64_t value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

std::string FakeShop::folderTreeText(std::int64_t customerId, std::int64_t folderId) const {
  // The folders below a folder and the files in each are found through the
  // tables' index of parents; of a stored folder only its name and whether
  // it is active are read from its text, and the answer is written as the
  // JSON library writes the tree {"@rid", "name", "count", "children"}.
  const FakeRecordTable* folders = records_.table("TavrixFolder");
  const FakeRecordTable* files = records_.table("TavrixFile");
  const FakeRecordTable::Entry* root = folders ? folders->find(folderId) : nullptr;
  CompactMembers compact;
  TreeMembers members;
  std::string name;  // the name's JSON text, when it had to be read whole
  // Whether the folder is shown; its name's JSON text in compact.name.
  const auto shown = [&](const FakeRecordTable::Entry& entry) {
    if (entry.customerId != customerId) return false;
    if (compact.read(entry.text)) return compact.active;
    members.read(entry.text);
    name.clear();
    engine::rpc::appendJsonString(name, members.name);
    compact.name = name;
    return members.active;
  };
  // A file counts when it is the customer's and active. The stored text is
  // the JSON library's, without spaces: a record whose text nowhere holds
  // "active":false is active, and only one that does is read.
  const auto counted = [&](const FakeRecordTable::Entry& entry) {
    if (entry.customerId != customerId) return false;
    constexpr std::string_view kInactive = R"("active":false)";
    if (!memmem(entry.text.data(), entry.text.size(), kInactive.data(), kInactive.size())) return true;
    members.read(entry.text);
    return members.active;
  };
  if (!root || !shown(*root)) return {};
  std::string out;
  out.reserve(4096);
  struct Writer {
    const FakeRecordTable& folders;
    const FakeRecordTable* files;
    const decltype(shown)& isShown;
    const decltype(counted)& isCounted;
    CompactMembers& compact;
    std::string& out;

    // The node of a shown folder, whose name's text compact holds.
    void node(std::int64_t id) {
      out += R"({"@rid":)";
      appendNumber(out, id);
      out += R"(,"name":)";
      out += compact.name;
      std::int64_t count = 0;
      if (files) files->forEachChild(id, [&](const FakeRecordTable::Entry& file) { count += isCounted(file) ? 1 : 0; });
      out += R"(,"count":)";
      appendNumber(out, count);
      out += R"(,"children":[)";
      bool first = true;
      folders.forEachChild(id, [&](const FakeRecordTable::Entry& child) {
        if (!isShown(child)) return;
        if (!first) out += ',';
        first = false;
        node(child.id);
      });
      out += "]}";
    }
  } writer{*folders, files, shown, counted, compact, out};
  writer.node(root->id);
  return out;
}

Json FakeShop::folderTree(std::int64_t customerId, std::int64_t folderId) const {
  const std::string text = folderTreeText(customerId, folderId);
  return text.empty() ? Json() : Json::parse(text);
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

// The customer's definition of that name, made when there is none.
void ensureDefinition(FakeRecordStore& records, std::int64_t customerId, const std::string& name, const char* inputType,
                      const char* valueType, const char* english, const char* dutch) {
  if (definitionNamed(records, customerId, name)) return;
  records.seed("TavrixMetadataDefinition",
               {{"customerId", customerId}, {"name", name}, {"active", true}, {"createdAt", "2026-01-05T10:00:00.000Z"},
                {"description", ""}, {"sortKey", "SH" + name}, {"label", {{"en_US", english}, {"nl_NL", dutch}}},
                {"valueType", valueType}, {"inputType", inputType}, {"inputValidation", Json::object()},
                {"batchEditable", false}, {"private", false}, {"settings", Json::object()},
                {"userGroupIds", Json::array()}, {"metadataDefinitionIds", Json::array()}, {"metadata", Json::array()}});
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
  ensureDefinition(records, customerId, "media_omschrijving", "TextInput", "String", "Description", "Omschrijving");
  ensureDefinition(records, customerId, "media_aantal", "IntegerInput", "int", "Least amount", "Minimum aantal");
  const auto file = [&](std::int64_t parent, const std::string& name, const char* price = nullptr) {
    const std::int64_t id =
        records
            .seed("TavrixFile", {{"customerId", customerId}, {"name", name}, {"active", true}, {"version", 1},
                                 {"createdAt", "2026-01-05T10:00:00.000Z"}, {"parentId", parent}})["id"]
            .get<std::int64_t>();
    if (price) {
      addField(records, customerId, id, "prijs", price, "double");
      addField(records, customerId, id, "bestellen", "1", "int");
    }
    return id;
  };
  const auto folder = [&](std::int64_t parent, const std::string& name) {
    return records.seedFolder(customerId, name, parent)["id"].get<std::int64_t>();
  };
  const std::int64_t posters = folder(*shop, "Posters");
  const std::int64_t poster = file(posters, "Poster A3.pdf", "12.5");
  file(posters, "Poster A2.pdf", "18.95");
  // The same article twice, on other media: the duplicates report tells.
  const std::int64_t twin = file(folder(*shop, "Seasonal posters"), "Poster A3.pdf", "13.5");
  for (const auto& [id, hash] : {std::pair{poster, "a1f00d"}, std::pair{twin, "b7e1c2"}}) {
    Json record = *records.find("TavrixFile", id);
    record["hash"] = hash;
    records.seed("TavrixFile", std::move(record));
  }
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
  const auto setFile = [&](std::int64_t set, const std::string& name, const std::string& description,
                           const char* least) {
    const std::int64_t id = file(set, name);
    addField(records, customerId, id, "media_omschrijving", description, "String");
    addField(records, customerId, id, "media_aantal", least, "int");
  };
  setFile(windowSet, "Window poster.pdf", "A poster for the shop window. Printed on both sides", "2");
  setFile(windowSet, "Window strip.pdf", "A strip along the top of the window", "1");
  setFile(folder(kit, "Counter set"), "Counter display.pdf", "A display for the counter", "1");
  // The shops' delivery addresses, and the demo user's own shop, which the
  // cart's finalisation proposes.
  struct Address {
    const char* street;
    const char* number;
    const char* postcode;
    const char* place;
    const char* phone;
  };
  const Address addresses[] = {{"Oudegracht", "158", "3511 AZ", "Utrecht", "030-2311234"},
                               {"Ginnekenweg", "12", "4818 JD", "Breda", "076-5201234"},
                               {"Stationsplein", "3", "3818 LE", "Amersfoort", "033-4611234"}};
  for (const auto& [name, english, dutch] :
       {std::tuple{"dna_n_a_w_adres", "Street", "Straat"}, std::tuple{"dna_n_a_w_huisnummer", "Number", "Huisnummer"},
        std::tuple{"dna_n_a_w_postcode", "Postal code", "Postcode"}, std::tuple{"dna_n_a_w_plaats", "Place", "Plaats"},
        std::tuple{"dna_n_a_w_telefoonnummer", "Telephone", "Telefoonnummer"}}) {
    ensureDefinition(records, customerId, name, "TextInput", "String", english, dutch);
  }
  std::optional<std::int64_t> dna;
  for (const auto& f : records.records("TavrixFolder")) {
    if (ofCustomer(f, customerId) && f.value("name", "") == "DNA" && parentOf(f) == 0) dna = f["id"].get<std::int64_t>();
  }
  std::vector<std::int64_t> shops;
  for (const auto& f : records.records("TavrixFile")) {
    if (dna && ofCustomer(f, customerId) && parentOf(f) == *dna) shops.push_back(f["id"].get<std::int64_t>());
  }
  for (std::size_t i = 0; i < shops.size() && i < std::size(addresses); ++i) {
    const Address& a = addresses[i];
    addField(records, customerId, shops[i], "dna_n_a_w_adres", a.street, "String");
    addField(records, customerId, shops[i], "dna_n_a_w_huisnummer", a.number, "String");
    addField(records, customerId, shops[i], "dna_n_a_w_postcode", a.postcode, "String");
    addField(records, customerId, shops[i], "dna_n_a_w_plaats", a.place, "String");
    addField(records, customerId, shops[i], "dna_n_a_w_telefoonnummer", a.phone, "String");
  }
  // Users are linked through the shop link that the cart's finalisation
  // reads: the first active one in the definitions' order (by sort key).
  std::optional<std::int64_t> link;
  std::string linkSortKey;
  for (const auto& d : records.records("TavrixMetadataDefinition")) {
    if (!ofCustomer(d, customerId) || d.value("inputType", "") != "DnaLink" || !d.value("active", true)) continue;
    const std::string sortKey = d.value("sortKey", "");
    if (!link || sortKey < linkSortKey) link = d["id"].get<std::int64_t>(), linkSortKey = sortKey;
  }
  for (auto user : records.records("TavrixUser")) {
    if (!link || shops.empty() || !ofCustomer(user, customerId)) continue;
    const Json definition = *records.find("TavrixMetadataDefinition", *link);
    if (!user["metadata"].is_array()) user["metadata"] = Json::array();
    if (!user["metadataDefinitionIds"].is_array()) user["metadataDefinitionIds"] = Json::array();
    bool linked = false;
    for (const auto& row : user["metadata"]) {
      linked = linked || row.value("definitionId", Json(0)) == *link || row.value("key", "") == definition.value("name", "");
    }
    if (linked) continue;
    user["metadata"].push_back({{"customerId", customerId}, {"belongsToId", user["id"]}, {"definitionId", *link},
                                {"key", definition.value("name", "")}, {"value", std::to_string(shops.front())},
                                {"type", "int"}});
    user["metadataDefinitionIds"].push_back(*link);
    records.seed("TavrixUser", std::move(user));
  }
  const std::int64_t kitItem = file(folder(*shop, "Store kits"), "Store kit.pdf", "149");
  addField(records, customerId, kitItem, "koffer", std::to_string(kit), "int");
}

}  // namespace tavrix::fake
