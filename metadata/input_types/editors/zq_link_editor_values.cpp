/*
 * Reads stored values and picker answers into record ids, and looks up the folders and files that
 * such ids lead to. The value classes normalise their input when they are made and again in
 * setValue, so their getters work on plain integers. A single id counts as a link only above 0;
 * what stands for no link differs by class and kind. The folder lookup and the file walk are
 * coroutines that await each service call through their own lifetime guard, which dispose() ends.
 */
#include "metadata/input_types/editors/zq_link_editor_values.h"

#include <algorithm>
#include <set>

#include "core/extensions/string_extension.h"
#include "core/json/json_object_v2.h"
#include "core/json/value_checks.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/translations/tavrix_text.h"
#include "core/values/record_ids.h"
#include "protocol/client/client.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

using engine::async::Future;

// ---- File, folder and template links, shop order buttons ----

ZQLinkValue::ZQLinkValue(ZQMetadataEditorField field, ZQLinkKind kind)
    : field_(std::move(field)), kind_(kind), link_(read(field_.shownValue(Value("--")))) {}

std::int64_t ZQLinkValue::read(const Value& value) {
  // Null is turned into "--", which is no whole number and so ends as -1 like other unreadable
  // text. A text "0" gives 0, which isLink() does not count as a link either.
  return parseIntStrict(value.isNull() ? std::string("--") : value.toString()).value_or(-1);
}

Value ZQLinkValue::value() const {
  if (isLink()) return Value(link_);
  // Without a link, file and folder links store -1, while template links and shop order buttons
  // store a null value.
  return kind_ == ZQLinkKind::fileLink || kind_ == ZQLinkKind::folderLink ? Value(-1) : Value();
}

std::int64_t ZQLinkValue::pickerFile() const { return isLink() ? link_ : read(field_.defaultValue()); }

std::int64_t ZQLinkValue::firstFolder() const {
  return kind_ == ZQLinkKind::fileLink ? read(field_.setting("folderLink")) : -1;
}

std::int64_t ZQLinkValue::pickerFolder() const {
  // A shop order button answers its own link even when that is -1; the other kinds fall back to
  // the default value.
  if (kind_ == ZQLinkKind::shopOrderButton || isLink()) return link_;
  return read(field_.defaultValue());
}

bool ZQLinkValue::pickerOpensInside() const {
  // Opening inside is for a folder that came from the default value. A folder that is itself the
  // chosen link is shown from outside.
  if (kind_ == ZQLinkKind::shopOrderButton || isLink()) return false;
  return isRecordId(Value(field_.defaultValue().isNull() ? std::string("--") : field_.defaultValue().toString()));
}

// ---- DNA links ----

ZQDnaLinkValue::ZQDnaLinkValue(ZQMetadataEditorField field) : field_(std::move(field)) {
  const Value start = field_.shownValue(Value(0));
  link_ = StringExtension::toInt(start.toString());
}

void ZQDnaLinkValue::setValue(const Value& value) {
  if (value.isNull()) {
    link_ = 0;
  } else if (value.isInt()) {
    link_ = value.asInt();
  } else {
    link_ = StringExtension::toInt(value.toString());
  }
}

ZQDnaLinksValue::ZQDnaLinksValue(ZQMetadataEditorField field) : field_(std::move(field)) {
  links_ = read(field_.shownValue(Value()));
}

std::vector<std::int64_t> ZQDnaLinksValue::read(const Value& value) {
  Value list = value;
  if (value.isString() && looksLikeJsonArray(value.asString())) list = Value(JsonObjectV2::fromJsonString(value.asString()));
  if (list.isJsonObject()) {
    // The data is held in a value of its own first, because list owns the JSON object it comes
    // from and assigning to list may release that object.
    const Value inner = list.asJsonObject()->data();
    list = inner;
  }
  std::vector<std::int64_t> ids;
  if (!list.isList()) return ids;
  for (const Value& item : *list.asList()) {
    // Items that are no integers are skipped without failing the list: [12, "34", 56] gives 12 and
    // 56. Order and duplicates are kept.
    if (item.isInt()) ids.push_back(item.asInt());
  }
  return ids;
}

std::string ZQDnaLinksValue::plainText() const {
  std::string text = "[";
  for (std::size_t i = 0; i < links_.size(); ++i) text += (i ? ", " : "") + std::to_string(links_[i]);
  return text + "]";
}

std::size_t ZQDnaLinksValue::hash() const {
  std::size_t hash = 17;
  // Multiplying before adding makes the order count. Where std::hash returns the number itself,
  // {1, 2} gives (17 * 31 + 1) * 31 + 2 = 16370 and {2, 1} gives 16400. Overflow wraps, as the
  // type is unsigned.
  for (std::int64_t id : links_) hash = hash * 31 + std::hash<std::int64_t>{}(id);
  return hash;
}

std::optional<std::string> ZQDnaRegion::of(const IDatabaseObject& user, const IDatabaseObject& regionDefinition) {
  if (!user.hasMetadataDefinitionId(regionDefinition)) return std::nullopt;
  const Value value = user.getField(regionDefinition.name);
  std::string region = value.isNull() ? std::string() : value.toString();
  // Both placeholders are treated like an empty field, so the user counts as bound to no region.
  if (region == "--" || region == "n_v_t") region.clear();
  if (region.empty()) return std::nullopt;
  return region;
}

std::function<bool(const IDatabaseObject&)> ZQDnaRegion::filter(std::string regionField, std::string region) {
  // The filter owns its copies of both strings, so it can outlive the call that made it. With a
  // region set, a record whose field is null never matches.
  return [regionField = std::move(regionField), region = std::move(region)](const IDatabaseObject& record) {
    if (region.empty()) return true;
    const Value value = record.getField(regionField);
    return !value.isNull() && value.toString() == region;
  };
}

ZQDnaFolderLookup::ZQDnaFolderLookup(std::shared_ptr<Client> client, std::shared_ptr<ZQUserInfoModel> user,
                                     std::shared_ptr<FoldersStore> folders, std::string folderName)
    : client_(std::move(client)), user_(std::move(user)), folders_(std::move(folders)), folderName_(std::move(folderName)) {}

Future<std::shared_ptr<TavrixFolder>> ZQDnaFolderLookup::find() {
  if (!client_ || !user_ || !folders_ || !user_->customerId()) co_return nullptr;
  const std::int64_t customer = *user_->customerId();
  std::optional<std::int64_t> id;
  std::vector<std::shared_ptr<TavrixFolder>> top;
  try {
    auto finding = client_->tavrixFolderPersister.findByPathFragment(customer, folderName_);
    id = co_await guard_.bind(finding);
    // The folder is made before the store is loaded, so that the list fetched afterwards can
    // already hold it.
    if (!id) {
      auto making = client_->tavrixFolderPersister.createByPathFragment(customer, folderName_);
      id = co_await guard_.bind(making);
    }
    auto loading = folders_->fetch();
    top = co_await guard_.bind(loading);
  } catch (...) {
    // A failure in finding, making or loading ends in the same null result as a missing folder, so
    // callers need no error handling for these calls.
    co_return nullptr;
  }
  if (!id) co_return nullptr;
  for (const auto& folder : top) {
    // id holds a value here, so a folder without an id cannot match by both being empty.
    if (folder && folder->id == id) co_return folder;
  }
  co_return folders_->findById(*id);
}

// ---- The content of a file link ----

std::unique_ptr<ZQFileContentWalk> ZQFileContentWalk::of(std::shared_ptr<Client> client, std::int64_t customerId) {
  // The callbacks hold the client by shared pointer, which keeps it alive as long as the walk. A
  // failed existence check becomes an empty optional, so it ends the walk with a missing name and
  // does not throw.
  return std::make_unique<ZQFileContentWalk>(
      [client, customerId](const TavrixFile& file) -> Future<std::optional<bool>> {
        auto asking = client->tavrixFilePersister.existsByName(customerId, file.parentId.value_or(0), file.name, true);
        return asking.then([](bool exists) { return std::optional<bool>(exists); })
            .catchError([](std::exception_ptr) { return std::optional<bool>(); });
      },
      [client](std::int64_t customer, std::int64_t id) { return client->tavrixFilePersister.findById(customer, id); });
}

Future<ZQFileContentWalk::Found> ZQFileContentWalk::from(std::shared_ptr<TavrixFile> file) {
  std::set<std::int64_t> seen;
  while (file) {
    // The id is noted before the owner is followed, so a file that belongs to itself also stops
    // the walk.
    if (file->id) seen.insert(*file->id);
    const auto dot = file->name.rfind('.');
    // The part after the last dot decides: "plan.v2.pdf" is looked up as "pdf". A name without a
    // dot has no kind and is never opened itself.
    const std::string kind = dot == std::string::npos ? std::string() : FilesWithPreview::getMappedType(file->name.substr(dot + 1));
    auto checking = exists_(*file);
    const std::optional<bool> exists = co_await guard_.bind(checking);
    if (exists && *exists && !kind.empty()) co_return Found{.file = file, .kind = kind};
    // A file that exists but has no preview kind still leads on to its owner, as does one whose
    // physical file is absent. Only a check that failed stops here regardless of the owner.
    const bool belongs = exists && file->belongsToId && file->belongsToClass == "TavrixFile";
    // A record seen before ends the walk: A, B, A is no preview.
    if (!belongs || seen.contains(*file->belongsToId)) co_return Found{.missing = file->name};
    auto fetching = fetch_(file->customerId, *file->belongsToId);
    auto next = co_await guard_.bind(fetching);
    if (!next) co_return Found{.missing = file->name};
    file = std::move(next);
  }
  // Reached only when the walk was started with a null file, so file, kind and missing are all
  // empty.
  co_return Found{};
}

std::string ZQFileContentWalk::missingText(std::string_view name, const TavrixText& texts) {
  return texts.physicalFileNamedDoesNotExist(std::string(name));
}

}  // namespace tavrix
