/*
 * Finds the customer's font files, asks the service for their details and links, and registers the
 * downloaded fonts with the view engine. doLoadFonts collects the files and hands the active ones
 * to loadFontFiles, which groups new fonts by family and starts FontRegistry::requestFamily for
 * the registered families. The registry outlives a run and remembers usable fonts by digest, so a
 * later run fetches only what is still lacking. The availability model is keyed by file name
 * instead and decides which files are examined. Links must be resolved before fonts are
 * registered, since the registry keeps copies.
 */
#include "core/services/font_loading.h"

#include <glib.h>

#include <algorithm>
#include <stdexcept>

#include "core/events/app_events.h"
#include "core/models/record_stores/store_user_info.h"
#include "core/reactive/event_bus.h"
#include "core/services/checked_call.h"
#include "core/services/download_services.h"
#include "core/services/file_io.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/view/fonts.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_font_info_result.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

namespace {

using engine::async::Future;
using FilePtr = std::shared_ptr<TavrixFile>;
using FolderPtr = std::shared_ptr<TavrixFolder>;

const engine::log::Logger& fontLoadingLogger() { return engine::log::Logger::get("ZQFontLoaderMixin"); }

}  // namespace

// Both sets are updated before the test, so a name is never in both, and listeners hear only of a
// real change: marking an available name again notifies nobody.
void ZQFontAvailabilityModel::markAvailable(const std::string& name) {
  const bool added = available_.insert(name).second;
  const bool removed = missing_.erase(name) > 0;
  if (added || removed) notifyListeners();
}

void ZQFontAvailabilityModel::markMissing(const std::string& name) {
  const bool added = missing_.insert(name).second;
  const bool removed = available_.erase(name) > 0;
  if (added || removed) notifyListeners();
}

void ZQFontAvailabilityModel::clear() {
  // Clearing an empty model is no change, so listeners are not called.
  if (available_.empty() && missing_.empty()) return;
  available_.clear();
  missing_.clear();
  notifyListeners();
}

namespace {

// Accepts the parsed style and weight as exact lower-case words. "italic" is also taken as a
// weight and counts as 400. Any other word throws out of the ZQDynamicFont constructor, which ends
// the run in loadFontFiles.
FontVariant variantOf(const std::string& style, const std::string& weight) {
  FontVariant v;
  if (style == "normal") {
    v.italic = false;
  } else if (style == "italic") {
    v.italic = true;
  } else {
    throw std::invalid_argument("Unknown style: " + style);
  }
  if (weight == "normal" || weight == "italic") {
    v.weight = 400;
  } else if (weight == "bold") {
    v.weight = 500;
  } else {
    throw std::invalid_argument("Unknown weight: " + weight);
  }
  return v;
}

}  // namespace

// variant is computed from the members, not the parameters, because the parameters have been moved
// from by then. This relies on variant being declared after style and weight, as members are
// initialised in declaration order.
ZQDynamicFont::ZQDynamicFont(std::int64_t customerId, std::string sha256, std::int64_t length, std::string family,
                             std::int64_t fileId, std::string style, std::string weight)
    : customerId(customerId),
      sha256(std::move(sha256)),
      length(length),
      family(std::move(family)),
      fileId(fileId),
      style(std::move(style)),
      weight(std::move(weight)),
      variant(variantOf(this->style, this->weight)) {}

// Writes url after the wait, so the object must stay alive until the future is done; loadFontFiles
// holds it by shared pointer for that. The lambda copies the ids and shares the client, and so
// does not depend on this object.
Future<void> ZQDynamicFont::init(std::shared_ptr<Client> client) {
  auto pending = checkedCall<std::optional<std::string>>(
      [client, customerId = customerId, fileId = fileId] {
        return FontDownloadService::request(*client, customerId, fileId);
      },
      "getFontLink");
  std::optional<std::string> link = co_await pending;
  // The service can succeed without giving a link. Throwing here keeps a font with an empty url
  // from being registered.
  if (!link || link->empty()) throw std::runtime_error("No download link for font file " + std::to_string(fileId));
  url = *link;
}

FontRegistry& FontRegistry::instance() {
  // Allocated once and never deleted, so the registry stays usable until the process ends.
  static FontRegistry* registry = new FontRegistry();
  return *registry;
}

void FontRegistry::registerFamily(const std::string& family, std::map<FontVariant, ZQDynamicFont> fonts) {
  // order_ records a family at its first registration only. Registering it again keeps its place
  // but replaces all its variants; the maps are not merged.
  if (!families_.contains(family)) order_.push_back(family);
  families_.insert_or_assign(family, std::move(fonts));
}

std::vector<std::string> FontRegistry::families() const { return order_; }

// The pointer leads into the registry, and a later registerFamily of the same name replaces what
// it points to, so it should not be kept across a co_await.
const std::map<FontVariant, ZQDynamicFont>* FontRegistry::family(const std::string& name) const {
  auto it = families_.find(name);
  return it == families_.end() ? nullptr : &it->second;
}

bool FontRegistry::matches(const std::vector<std::uint8_t>& bytes, std::int64_t length, std::string_view sha256) {
  // The length is compared first because it costs nothing next to hashing the whole file.
  if (static_cast<std::int64_t>(bytes.size()) != length) return false;
  gchar* digest = g_compute_checksum_for_data(G_CHECKSUM_SHA256, bytes.data(), bytes.size());
  // GLib gives the digest as lower-case hex, so ignoring case also accepts an announced digest in
  // capitals.
  const bool same = digest && g_ascii_strcasecmp(digest, std::string(sha256).c_str()) == 0;
  g_free(digest);
  return same;
}

bool FontRegistry::addVerifiedFont(const std::string& directory, const std::string& fileName,
                                   const std::vector<std::uint8_t>& bytes, std::int64_t length,
                                   std::string_view sha256) {
  // Checked before anything is written, so bytes that differ from the announced length or digest
  // reach neither the disk nor the font engine.
  if (!matches(bytes, length, sha256)) return false;
  g_mkdir_with_parents(directory.c_str(), 0700);
  const std::string path = directory + "/" + FileIo::safeFileName(fileName);
  if (!g_file_set_contents(path.c_str(), reinterpret_cast<const gchar*>(bytes.data()),
                           static_cast<gssize>(bytes.size()), nullptr)) {
    return false;
  }
  // An empty result from the engine counts as failure, so the caller does not mark the font as
  // usable.
  return !engine::view::registerFontFile(path).empty();
}

}  // namespace tavrix

namespace tavrix {

std::string FontRegistry::directory() const {
  if (!directory_.empty()) return directory_;
  return std::string(g_get_user_cache_dir()) + "/tavrix/fonts";
}

bool FontRegistry::isUsable(std::string_view sha256) const {
  return usable_.find(std::string(sha256)) != usable_.end();
}

// Fetches the family's fonts that are not usable yet, one after another, and gives the number of
// its usable variants, 0 for an unknown family. A failed font is logged and skipped, so the others
// still get their turn.
Future<int> FontRegistry::requestFamily(std::shared_ptr<engine::rpc::RpcClient> client, const std::string& name) {
  // Holds copies, because another run may replace the family's map while this coroutine waits for
  // a download.
  std::vector<ZQDynamicFont> pending;
  if (const auto* fonts = family(name)) {
    for (const auto& [variant, font] : *fonts) {
      if (!isUsable(font.sha256)) pending.push_back(font);
    }
  }
  const std::string folder = directory();
  for (const auto& font : pending) {
    // A file that another family registered meanwhile is not fetched twice.
    if (isUsable(font.sha256)) continue;
    std::vector<std::uint8_t> bytes;
    try {
      auto fetch = client->http().fetch(font.url, engine::rpc::DownloadKind::fontFile);
      bytes = co_await fetch;
    } catch (const std::exception& e) {
      ZQTracerMixin::warning(fontLoadingLogger(), "Font " + font.family + " (file " + std::to_string(font.fileId) +
                                           ") not downloaded: " + e.what());
      continue;
    }
    // Customer 7, file 42 and a digest starting with "ab12" give "7-42-ab12….font", with at most
    // 16 digits of the digest. Changed content therefore normally gets a new file name.
    const std::string fileName = std::to_string(font.customerId) + "-" + std::to_string(font.fileId) + "-" +
                                 font.sha256.substr(0, std::min<std::size_t>(16, font.sha256.size())) + ".font";
    if (addVerifiedFont(folder, fileName, bytes, font.length, font.sha256)) {
      usable_.insert(font.sha256);
    } else {
      ZQTracerMixin::warning(fontLoadingLogger(), "Font " + font.family + " (file " + std::to_string(font.fileId) +
                                           ") does not match its announced length and digest");
    }
  }
  int count = 0;
  // Looked up again instead of reusing the first pointer, since the registry may have changed
  // during the downloads.
  if (const auto* fonts = family(name)) {
    for (const auto& [variant, font] : *fonts) count += isUsable(font.sha256) ? 1 : 0;
  }
  co_return count;
}

namespace {

// Examines the files one after another and registers the fonts of this run.
Future<void> loadFontFiles(std::shared_ptr<Client> client, std::shared_ptr<EventBus> eventBus,
                           std::shared_ptr<ZQFontAvailabilityModel> fonts, std::vector<FilePtr> files) {
  // With nothing to examine, neither of the two font events is fired.
  if (files.empty()) {
    ZQTracerMixin::trace(fontLoadingLogger(), "(sync) " + std::to_string(fonts->getAvailable().size()) + " Fonts loaded (probably)");
    ZQTracerMixin::trace(fontLoadingLogger(), "(sync) Fonts not loaded: " + std::to_string(fonts->getMissing().size()));
    co_return;
  }
  eventBus->fire(FontsToLoadEvent());
  std::vector<std::shared_ptr<ZQDynamicFont>> run;
  for (const FilePtr& file : files) {
    const std::string name = file->name;
    // A name is marked available as soon as its info is known, before its bytes arrive, so a
    // second file of the same name in this run is skipped here too.
    if (fonts->isAvailable(name)) {
      ZQTracerMixin::trace(fontLoadingLogger(), "(sync) Font " + name + " already loaded, skip it");
      continue;
    }
    const std::int64_t customerId = file->customerId;
    const std::int64_t parentId = file->parentId.value_or(0);
    const std::int64_t fileId = file->id.value_or(0);
    auto pendingInfo = checkedCall<std::shared_ptr<TavrixFontInfoResult>>(
        [client, customerId, parentId, fileId] { return client->tavrixFontInfo.getInfo(customerId, parentId, fileId); },
        "getInfo");
    std::shared_ptr<TavrixFontInfoResult> info = co_await pendingInfo;
    // No info or an empty name means the service has no usable details for the file. It is marked
    // missing and the loop goes on to the next file.
    if (!info || info->name.empty()) {
      ZQTracerMixin::trace(fontLoadingLogger(), name + " is missing");
      if (!fonts->isMissing(name)) fonts->markMissing(name);
      continue;
    }
    if (fonts->isMissing(name)) {
      ZQTracerMixin::trace(fontLoadingLogger(), name + " already loaded");
      continue;
    }
    ZQTracerMixin::trace(fontLoadingLogger(), name + " loading");
    fonts->markAvailable(name);
    run.push_back(std::make_shared<ZQDynamicFont>(customerId, info->sha256hash, info->length, info->familyParsed, fileId,
                                                  info->styleParsed, info->weightParsed));
  }
  if (!run.empty()) {
    // All links are asked for at once.
    std::vector<Future<void>> links;
    for (const auto& font : run) links.push_back(font->init(client));
    // All links must be in place before the fonts are copied into byFamily below, or the copies
    // would lack their url. A single failed link throws and leaves the registry untouched.
    for (const auto& link : links) co_await link;

    std::vector<std::string> digests;
    // The map sorts by name, so this list keeps the order in which families were first seen: files
    // of "Zeta" and then "Alpha" register "Zeta" first.
    std::vector<std::string> familyOrder;
    std::map<std::string, std::map<FontVariant, ZQDynamicFont>> byFamily;
    for (const auto& font : run) {
      // Files with the same digest are registered once, under the first one's family. Different
      // files of the same family and variant replace each other, and the last one stays.
      if (std::find(digests.begin(), digests.end(), font->sha256) != digests.end()) continue;
      digests.push_back(font->sha256);
      if (!byFamily.contains(font->family)) familyOrder.push_back(font->family);
      byFamily[font->family].insert_or_assign(font->variant, *font);
    }
    auto& registry = FontRegistry::instance();
    for (const auto& family : familyOrder) registry.registerFamily(family, std::move(byFamily[family]));
    std::vector<Future<int>> requests;
    // Includes families of earlier runs, so their failed fonts are tried again. The vector must
    // outlive the requests, because requestFamily takes the name by reference and reads it again
    // after its downloads.
    const std::vector<std::string> registered = registry.families();
    for (const auto& family : registered) {
      ZQTracerMixin::trace(fontLoadingLogger(), "Font family loaded: " + family);
      requests.push_back(registry.requestFamily(client, family));
    }
    // The requests were all started above, so families load side by side and this loop only waits
    // for them.
    for (const auto& request : requests) co_await request;
  }
  ZQTracerMixin::trace(fontLoadingLogger(), "(sync) " + std::to_string(fonts->getAvailable().size()) + " Fonts loaded (probably)");
  ZQTracerMixin::trace(fontLoadingLogger(), "(sync) Fonts not loaded: " + std::to_string(fonts->getMissing().size()));
  eventBus->fire(FontLoadedEvent());
}

}  // namespace

Future<void> ZQFontLoaderMixin::doLoadFonts(std::shared_ptr<Client> client, std::shared_ptr<EventBus> eventBus,
                                            std::shared_ptr<IStoreUserInfo> user,
                                            std::shared_ptr<ZQFontAvailabilityModel> fonts) {
  const std::optional<std::int64_t> effective = user->customerId();
  // A missing customer is the caller's error and fails the returned future. Failed lookups and a
  // stopped load are only logged further down.
  if (!effective) throw std::logic_error("Fonts cannot be loaded without an effective customer");
  const std::int64_t customerId = *effective;
  // Both are needed for the customer's own folders; signed in but without a connection, the public
  // interface is used.
  const bool signedIn = user->isSignedIn() && user->hasConnection();
  std::vector<FilePtr> files;
  try {
    if (signedIn) {
      auto pendingFolder = checkedCall<FolderPtr>(
          [client, customerId] {
            const std::string name = "Fonts";
            return client->tavrixFolderPersister.findByName(customerId, std::nullopt, name);
          },
          "findByName");
      FolderPtr folder = co_await pendingFolder;
      // A signed-in customer without this folder has no fonts to load, so the run ends without an
      // event.
      if (!folder) co_return;
      const std::int64_t folderId = folder->id.value_or(0);
      // The persister delivers a stream, which collectStream turns into one vector; items that
      // cannot be read are left out instead of failing the lookup.
      auto pendingFiles = checkedCall<std::vector<FilePtr>>(
          [client, customerId, folderId] {
            return collectStream(client->tavrixFilePersister.findByParentId(customerId, folderId));
          },
          "findByParentId");
      files = co_await pendingFiles;
    } else {
      auto pendingFolder = checkedCall<FolderPtr>(
          [client, customerId] { return client->tavrixPublicApi.findFolderByName(customerId); }, "findFolderByName");
      FolderPtr folder = co_await pendingFolder;
      const std::int64_t folderId = folder ? folder->id.value_or(0) : 0;
      auto pendingFiles = checkedCall<std::vector<FilePtr>>(
          [client, customerId, folderId] { return client->tavrixPublicApi.findFilesByParentId(customerId, folderId); },
          "findFilesByParentId");
      files = co_await pendingFiles;
    }
  } catch (const std::exception& e) {
    ZQTracerMixin::trace(fontLoadingLogger(), std::string("Font files not found: ") + e.what());
    co_return;
  }
  // loadFontFiles dereferences every entry without a test, so null entries have to go here,
  // together with inactive files.
  std::erase_if(files, [](const FilePtr& file) { return !file || !file->active; });
  try {
    auto pendingLoad = loadFontFiles(client, eventBus, fonts, std::move(files));
    co_await pendingLoad;
  } catch (const std::exception& e) {
    ZQTracerMixin::warning(fontLoadingLogger(), std::string("Font loading stopped: ") + e.what());
  }
}

}  // namespace tavrix
