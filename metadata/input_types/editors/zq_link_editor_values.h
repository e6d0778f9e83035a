#pragma once

// The links of the link editors, tested without a screen: a record id of
// one file, folder or template (the file, folder and template links and the
// shop order buttons), of one DNA record or of several. Each reads its start
// value and what a picker answers, tells what the picker opens with, and
// gives the stored value back. A text that is no whole number is no link.
//
// The DNA links also bind a user to a region (ZQDnaRegion) and find the
// customer's DNA folder, making it when it is missing (ZQDnaFolderLookup).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/value.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "metadata/input_types/editors/zq_metadata_editor_field.h"

namespace tavrix {

class Client;
class FilesStore;
class FoldersStore;
class IDatabaseObject;
class MetadataDefinitionsStore;
class TavrixFile;
class TavrixFolder;
class TavrixText;
class UsersStore;
class ZQUserInfoModel;

enum class ZQLinkKind { fileLink, folderLink, templateLink, shopOrderButton };

class ZQLinkValue {
 public:
  // Starts from the record's value, else "defaultValue".
  ZQLinkValue(ZQMetadataEditorField field, ZQLinkKind kind);

  std::int64_t link() const { return link_; }
  bool isLink() const { return link_ > 0; }
  bool drawnDisabled() const { return field_.shouldRenderDisabled(false); }
  // The link, or without one -1 (file and folder link) or none.
  Value value() const;
  // A value's text form read as a whole number (none reads as "--": -1).
  void setValue(const Value& value) { link_ = read(value); }
  void clear() { link_ = -1; }

  // The file picker's preselection: the link, else the "defaultValue".
  std::int64_t pickerFile() const;
  // The folder the file picker starts in: "folderLink" (file link only).
  std::int64_t firstFolder() const;
  // The folder picker's folder and whether it opens inside it.
  std::int64_t pickerFolder() const;
  bool pickerOpensInside() const;

  // A value's whole number, -1 when it is none.
  static std::int64_t read(const Value& value);

 private:
  ZQMetadataEditorField field_;
  ZQLinkKind kind_;
  std::int64_t link_ = -1;
};

class ZQDnaLinkValue {
 public:
  explicit ZQDnaLinkValue(ZQMetadataEditorField field);
  std::int64_t link() const { return link_; }
  bool isLink() const { return link_ > 0; }
  bool drawnDisabled() const { return field_.shouldRenderDisabled(false); }
  Value value() const { return isLink() ? Value(link_) : Value(); }
  // A whole number (a text read as one); none is 0.
  void setValue(const Value& value);
  std::string plainText() const { return std::to_string(link_); }

 private:
  ZQMetadataEditorField field_;
  std::int64_t link_ = 0;
};

class ZQDnaLinksValue {
 public:
  explicit ZQDnaLinksValue(ZQMetadataEditorField field);
  const std::vector<std::int64_t>& links() const { return links_; }
  bool drawnDisabled() const { return field_.shouldRenderDisabled(false); }
  Value value() const { return Value::intList(links_); }
  // The whole numbers of a list (a JSON list, or the JSON text of one);
  // anything else is the empty list.
  void setValue(const Value& value) { links_ = read(value); }
  // "[12, 34]"
  std::string plainText() const;
  // The viewer's key: a hash of the ids in their order.
  std::size_t hash() const;
  static std::vector<std::int64_t> read(const Value& value);

 private:
  ZQMetadataEditorField field_;
  std::vector<std::int64_t> links_;
};

// The region a user is bound to: the text of the user's region field when
// the user's record carries the region's definition; none for "--",
// "n_v_t" or nothing.
class ZQDnaRegion {
 public:
  static std::optional<std::string> of(const IDatabaseObject& user, const IDatabaseObject& regionDefinition);
  // The picker's list filter for the region: records whose region field is
  // exactly the region (every record for an empty region).
  static std::function<bool(const IDatabaseObject&)> filter(std::string regionField, std::string region);
};

// The effective customer's DNA folder: found by its path fragment, made when
// it is missing, and taken from the top folders loaded into the store.
class ZQDnaFolderLookup {
 public:
  ZQDnaFolderLookup(std::shared_ptr<Client> client, std::shared_ptr<ZQUserInfoModel> user,
                    std::shared_ptr<FoldersStore> folders, std::string folderName = "DNA");
  // None when a call fails or the top folders do not hold it.
  engine::async::Future<std::shared_ptr<TavrixFolder>> find();
  void dispose() { guard_.dispose(); }

 private:
  std::shared_ptr<Client> client_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<FoldersStore> folders_;
  std::string folderName_;
  engine::async::LifetimeGuard guard_;
};

// What a press on a file link's content icon opens: the file itself when its
// physical file exists and its name has a preview kind, else the file it
// belongs to ("belongsToId" of a "TavrixFile"), and so on; a record seen
// before ends the walk. None is found: the error names the file tested
// last.
class ZQFileContentWalk {
 public:
  struct Found {
    std::shared_ptr<TavrixFile> file{};
    // The preview kind ("pdf", "image"); the file to open.
    std::string kind{};
    // Without a file: the name of the file whose physical file is missing.
    std::string missing{};
  };
  // Whether the file's physical file exists (none: the check failed).
  using Exists = std::function<engine::async::Future<std::optional<bool>>(const TavrixFile& file)>;
  // The file record of an id; none when there is none. A failed fetch throws.
  using Fetch = std::function<engine::async::Future<std::shared_ptr<TavrixFile>>(std::int64_t customerId, std::int64_t id)>;

  ZQFileContentWalk(Exists exists, Fetch fetch) : exists_(std::move(exists)), fetch_(std::move(fetch)) {}
  // Through the service: existsByName and findById.
  static std::unique_ptr<ZQFileContentWalk> of(std::shared_ptr<Client> client, std::int64_t customerId);

  engine::async::Future<Found> from(std::shared_ptr<TavrixFile> file);
  void dispose() { guard_.dispose(); }

  // "Physical file 'name' does not exist" / "Fysiek bestand 'name' bestaat niet".
  static std::string missingText(std::string_view name, const TavrixText& texts);

 private:
  Exists exists_;
  Fetch fetch_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
