/*
 * Looks through files that share a name and writes a log line where they do not lead to the same
 * content. run() clears the log, wraps runSteps() so that a failure becomes a log line, and resets
 * the progress state afterwards. runSteps() gathers the relevant definition ids and the names,
 * then hands the names to checkName() one after another. checkName() narrows each file to a target
 * id, compares ids first and content hashes only if the ids differ, and asks pathOf() for the
 * paths it prints. The definition sets are shared between these steps and must be filled before
 * the first name is checked.
 */
#include "applications/shop/zq_shop_duplicates_report_run.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/store_user_info.h"
#include "core/reactive/zq_log_info.h"
#include "core/reactive/zq_log_viewer_store.h"
#include "core/values/record_ids.h"
#include "engine/async/error_text.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_file_stack_result.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

using engine::async::Future;

namespace {

constexpr const char* kReportBullet = "\u2022";
constexpr const char* kReportEnSpace = "\u2002";
constexpr const char* kReportEmSpace = "\u2003";

const engine::log::Logger& reportLog() { return engine::log::Logger::get("ZQShopDuplicatesReportDialog"); }

}  // namespace

ZQShopDuplicatesReportRun::ZQShopDuplicatesReportRun(Setup setup) : setup_(std::move(setup)) {}

ZQShopDuplicatesReportRun::~ZQShopDuplicatesReportRun() { dispose(); }

// Also called from the destructor, so it runs a second time when the owner has already disposed
// the run. The guard goes before the notifier, as the steps awaited through it are the ones that
// notify.
void ZQShopDuplicatesReportRun::dispose() {
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

// A missing user or a user without an id gives 0, which is then sent to the service as it is.
std::int64_t ZQShopDuplicatesReportRun::customerId() const {
  return setup_.user && setup_.user->customerId() ? *setup_.user->customerId() : 0;
}
std::int64_t ZQShopDuplicatesReportRun::userId() const {
  return setup_.user && setup_.user->userId() ? *setup_.user->userId() : 0;
}

std::string ZQShopDuplicatesReportRun::statusOf(const std::string& name, std::size_t position, std::size_t count) {
  return name + " " + kReportBullet + " " + std::to_string(position) + " / " + std::to_string(count);
}

// {"Shop", "Posters"} gives "Shop/Posters"; an empty list gives an empty string.
std::string ZQShopDuplicatesReportRun::folderPath(const std::vector<std::string>& folderNames) {
  std::string out;
  for (const auto& name : folderNames) out += (out.empty() ? "" : "/") + name;
  return out;
}

void ZQShopDuplicatesReportRun::add(std::string message, ErrorSeverity severity) {
  if (setup_.log) setup_.log->actions().add.call(ZQLogInfo(std::move(message), {.severity = severity}));
}

Future<void> ZQShopDuplicatesReportRun::run() {
  // This check is what lets runSteps(), checkName() and pathOf() use the client, and runSteps()
  // the log, without testing them again.
  if (processing_ || !setup_.client || !setup_.log) co_return;
  auto clearing = setup_.log->actions().clear.call();
  co_await guard_.bind(clearing);
  processing_ = true;
  notifyListeners();
  auto steps = runSteps();
  // The outcome holds the failure instead of throwing it here, so the lines that reset the status
  // and processing_ are reached after a failed run too. Otherwise the dialog would stay busy.
  const auto ran = co_await engine::async::outcomeOf(guard_, steps);
  if (ran.failed()) {
    // The failure is the user's to see; the report may be run again.
    add(std::string("Error: ") + engine::async::errorText(ran.failure()), ErrorSeverity::error);
    if (setup_.reportError) setup_.reportError(ran.failure());
  }
  status_.clear();
  processing_ = false;
  notifyListeners();
}

Future<void> ZQShopDuplicatesReportRun::runSteps() {
  // The sets outlive a run, so they are emptied first; a definition switched off since the last
  // run would otherwise still count.
  fileLinks_.clear();
  trunkOrders_.clear();
  // Without definitions both sets stay empty, and every file found then counts as its own media.
  if (setup_.definitions) {
    for (const auto& d : setup_.definitions->findAllByInputType("FileLink")) {
      if (d && d->active && d->id) fileLinks_.insert(*d->id);
    }
    for (const auto& d : setup_.definitions->findAllByInputType("ShopTrunkOrderButton")) {
      if (d && d->active && d->id) trunkOrders_.insert(*d->id);
    }
  }
  // Supplies the default name of the shop folder when no configuration was given.
  static const ZQCustomerConfiguration defaults;
  const auto& configuration = setup_.configuration ? *setup_.configuration : defaults;
  auto shop = setup_.folders ? setup_.folders->findByName(configuration.folderShop()) : nullptr;
  // 0 stands for a shop folder that is not in the store or has no id; the calls below are still
  // made with it.
  const std::int64_t shopId = shop && shop->id ? *shop->id : 0;
  auto& client = *setup_.client;
  auto tree = client.tavrixFolderPersister.getFolderTreeIds(customerId(), userId(), shopId);
  const std::vector<std::int64_t> treeIds = co_await guard_.bind(tree);
  auto listing = client.tavrixFilePersister.getDuplicateFileNamesFromFileGroup(customerId(), userId(), shopId, treeIds);
  const std::vector<std::string> names = co_await guard_.bind(listing);
  for (std::size_t i = 0; i < names.size(); ++i) {
    status_ = statusOf(names[i], i + 1, names.size());
    notifyListeners();
    // The references handed over point into this coroutine's frame, which stays alive because the
    // check is awaited before the loop goes on.
    auto checking = checkName(names[i], treeIds, shopId);
    co_await guard_.bind(checking);
  }
  // This test must come before "Ready..." is added, since that line alone would make the log
  // non-empty.
  if (setup_.log->isEmpty()) add("Everything looks fine...", ErrorSeverity::ok);
  add("Ready...", ErrorSeverity::ok);
  reportLog().info("Ready...");
}

// Each file becomes a pair of its id and a target. Say file 10 holds the media and file 11 links
// to 10: the pairs are (10, 10) and (11, 10), the targets agree, and the name is done without
// asking for a hash. If 11 links to 12 instead, the hashes of 10 and 12 decide.
Future<void> ZQShopDuplicatesReportRun::checkName(const std::string& name, const std::vector<std::int64_t>& treeIds,
                                                  std::int64_t shopId) {
  auto& client = *setup_.client;
  auto finding =
      client.tavrixFilePersister.getDuplicateIdsByFileNameFromFileGroup(customerId(), userId(), shopId, treeIds, name);
  const std::vector<std::int64_t> ids = co_await guard_.bind(finding);
  // File id to the id of its media, in the order of the ids.
  std::vector<std::pair<std::int64_t, std::int64_t>> links;
  for (std::int64_t id : ids) {
    // The fetch is awaited before the store is read, so that the lookup does not depend on what
    // was cached earlier.
    auto fetching = setup_.files->fetchById(Value(id));
    co_await guard_.bind(fetching);
    auto file = setup_.files->findById(id);
    if (!file) {
      // Target 0 marks a file that could not be found; the pair is still added to keep one entry
      // per id.
      links.emplace_back(id, 0);
      continue;
    }
    std::vector<std::int64_t> linkIds, trunkIds;
    for (std::int64_t d : file->metadataDefinitionIds.value_or(std::vector<std::int64_t>{})) {
      if (fileLinks_.contains(d)) linkIds.push_back(d);
      if (trunkOrders_.contains(d)) trunkIds.push_back(d);
    }
    // Tested before the number of links, so a trunk order item with several links is not reported
    // for them.
    if (linkIds.empty() || !trunkIds.empty()) {
      links.emplace_back(id, id);
    } else if (linkIds.size() == 1) {
      // The definitions store needs no null test here: linkIds can only hold ids that runSteps()
      // took from it.
      auto definition = setup_.definitions->findById(linkIds.front());
      if (!definition) {
        links.emplace_back(id, 0);
      } else {
        const Value target = file->getField(definition->name);
        // A link field that holds no record id leaves the file as its own media.
        links.emplace_back(id, isRecordId(target) ? toRecordId(target) : id);
      }
    } else {
      std::vector<std::string> definitionNames;
      for (std::int64_t d : linkIds) {
        auto definition = setup_.definitions->findById(d);
        definitionNames.push_back(definition ? definition->name : std::to_string(d));
      }
      // On the side: its line may come after those of later names.
      reportMultipleLinks(file, std::move(definitionNames));
    }
  }
  // A file with several links adds no pair, so three ids with one such file give two pairs, and
  // the comparison is dropped for the whole name.
  if (links.size() != ids.size()) {
    reportLog().severe("resolved id count does not match");
    co_return;
  }
  // Also true for an empty list, so a name for which no ids came back ends here and front() is not
  // called.
  if (std::all_of(links.begin(), links.end(), [&](const auto& l) { return l.second == links.front().second; })) co_return;
  // Keyed by target, so files that share a target share one hash.
  std::map<std::int64_t, std::string> hashes;
  for (const auto& [file, target] : links) {
    // The service's content hash of the file (not among the generated stubs).
    const nlohmann::ordered_json arguments{{"customerId", customerId()}, {"fileId", target}};
    auto hashing = client.call<std::string>("tavrixFilePersister", "getHashById", arguments,
                                            [](const nlohmann::ordered_json& answer) {
                                              // An answer that is not a string becomes an empty
                                              // hash, which is read as "nothing" below.
                                              return answer.is_string() ? answer.get<std::string>() : std::string();
                                            });
    hashes[target] = co_await guard_.bind(hashing);
  }
  std::set<std::string> distinct;
  for (const auto& [target, hash] : hashes) distinct.insert(hash);
  // Different targets with one common, non-empty hash are copies of the same content and need no
  // line. If the only hash is the empty one, no target has content; with "" and "ab" there are
  // two, and the files differ.
  if (distinct.size() == 1 && !distinct.begin()->empty()) co_return;
  const bool nothing = distinct.size() == 1;
  add(std::string(kReportBullet) + kReportEnSpace + name +
          (nothing ? ": Error: files link to nothing." : ": Not all files link to the same media."),
      ErrorSeverity::warning);
  for (const auto& [file, target] : links) {
    auto path = pathOf(file);
    std::string line = std::string(kReportEmSpace) + kReportBullet + kReportEnSpace + co_await guard_.bind(path);
    // The arrow is left out when all hashes are empty, because the heading line already says so.
    if (!nothing) line += " -> " + (hashes[target].empty() ? std::string("nothing") : hashes[target]);
    add(std::move(line), ErrorSeverity::info);
  }
  if (!nothing) reportLog().severe("error: not all files link to the same media");
}

// Null folders are skipped, and a file without a stack gives an empty path.
Future<std::string> ZQShopDuplicatesReportRun::pathOf(std::int64_t fileId) {
  auto stacking = setup_.client->tavrixFilePersister.getFileStack(customerId(), fileId);
  const auto stack = co_await guard_.bind(stacking);
  std::vector<std::string> names;
  if (stack) {
    for (const auto& folder : stack->folders) {
      if (folder) names.push_back(folder->name);
    }
  }
  co_return folderPath(names);
}

// Both parameters are taken by value because checkName() does not wait for this coroutine, and its
// locals may be gone when the path arrives. For the same reason a failure is handled here: run()
// would not see it.
Future<void> ZQShopDuplicatesReportRun::reportMultipleLinks(std::shared_ptr<TavrixFile> file,
                                                            std::vector<std::string> names) {
  auto path = pathOf(file->id.value_or(0));
  const auto found = co_await engine::async::outcomeOf(guard_, path);
  if (found.failed()) {
    if (setup_.reportError) setup_.reportError(found.failure());
    co_return;
  }
  std::string joined;
  for (const auto& n : names) joined += (joined.empty() ? "" : ", ") + n;
  add(std::string(kReportBullet) + kReportEnSpace + found.value() + "/" + file->name +
          ": Contains multiple file links (not allowed): " + joined + ".",
      ErrorSeverity::info);
}

}  // namespace tavrix
