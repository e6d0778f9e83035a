#pragma once

// Fonts of the customer: which font names are available or missing, the
// description of one downloaded font file, and the run-time registry that
// makes a family usable by name. A downloaded file is registered only when
// its length and SHA-256 digest are the ones the service announced.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"

namespace engine::rpc {
class RpcClient;
}

namespace tavrix {

class Client;
class EventBus;
class IStoreUserInfo;

class ZQFontAvailabilityModel : public ZQChangeNotifier {
 public:
  std::vector<std::string> getAvailable() const { return {available_.begin(), available_.end()}; }
  std::vector<std::string> getMissing() const { return {missing_.begin(), missing_.end()}; }
  bool isAvailable(const std::string& name) const { return available_.contains(name); }
  bool isMissing(const std::string& name) const { return missing_.contains(name); }
  // Keep the two sets disjoint; each notifies when it changed something.
  void markAvailable(const std::string& name);
  void markMissing(const std::string& name);
  // Empties both sets and notifies, when either holds a name.
  void clear();

 private:
  std::set<std::string> available_;
  std::set<std::string> missing_;
};

struct FontVariant {
  int weight = 400;
  bool italic = false;
  auto operator<=>(const FontVariant&) const = default;
};

class ZQDynamicFont {
 public:
  // Throws std::invalid_argument "Unknown style: " / "Unknown weight: " for
  // texts outside normal, italic (style) and normal, italic, bold (weight).
  ZQDynamicFont(std::int64_t customerId, std::string sha256, std::int64_t length, std::string family,
                std::int64_t fileId, std::string style, std::string weight);

  std::int64_t customerId;
  std::string sha256;
  std::int64_t length;
  std::string family;
  std::int64_t fileId;
  std::string style;
  std::string weight;
  FontVariant variant;
  std::string url;  // the download link, once known

  // Asks the service for the download link; fails when it gives none.
  engine::async::Future<void> init(std::shared_ptr<Client> client);
};

// Finds the customer's font files in the folder "Fonts", records which names
// are available or missing, and registers and requests the fonts family by
// family; FontsToLoadEvent and FontLoadedEvent frame a load that had files.
class ZQFontLoaderMixin {
 public:
  // Signed in and connected: the folder of the effective customer, else the
  // public one. Fails at once without an effective customer id; completes
  // normally after any other failure, which ends the load where it happened.
  static engine::async::Future<void> doLoadFonts(std::shared_ptr<Client> client, std::shared_ptr<EventBus> eventBus,
                                                 std::shared_ptr<IStoreUserInfo> user,
                                                 std::shared_ptr<ZQFontAvailabilityModel> fonts);
};

// Families registered for the run; a family's files are checked and handed
// to fontconfig so that text rendering finds them.
class FontRegistry {
 public:
  static FontRegistry& instance();

  void registerFamily(const std::string& family, std::map<FontVariant, ZQDynamicFont> fonts);
  std::vector<std::string> families() const;
  const std::map<FontVariant, ZQDynamicFont>* family(const std::string& name) const;

  // Downloads the registered files of the family that are not usable yet
  // through the client's HTTP session (within the size limit of font files),
  // checks each against its length and digest and hands the ones that match
  // to fontconfig. Gives how many files of the family are usable; a failed
  // download or a mismatch leaves that file out.
  engine::async::Future<int> requestFamily(std::shared_ptr<engine::rpc::RpcClient> client, const std::string& name);
  // Whether the file of that digest was checked and added.
  bool isUsable(std::string_view sha256) const;
  // Where checked font files are kept; the user's cache folder unless set.
  void setDirectory(std::string directory) { directory_ = std::move(directory); }
  std::string directory() const;

  // Whether the bytes have the announced length and SHA-256 digest (lower
  // case hex).
  static bool matches(const std::vector<std::uint8_t>& bytes, std::int64_t length, std::string_view sha256);
  // Writes downloaded bytes that match the announcement into the folder
  // (under a safe base name) and adds the file to the application's fonts;
  // false, writing nothing, when they do not match, and false when
  // fontconfig refuses the file.
  bool addVerifiedFont(const std::string& directory, const std::string& fileName,
                       const std::vector<std::uint8_t>& bytes, std::int64_t length, std::string_view sha256);

 private:
  std::map<std::string, std::map<FontVariant, ZQDynamicFont>> families_;
  std::vector<std::string> order_;
  std::set<std::string, std::less<>> usable_;
  std::string directory_;
};

}  // namespace tavrix
