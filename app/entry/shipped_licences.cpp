/*
 * Turns two asset folders into licence entries for the registry. Both collectors list the folders
 * with packageFolders, read files through readFile and build one entry per text; they differ in
 * where the name and the licence come from. The registry gets two lambdas, so the directories are
 * also worked out when it calls them. A missing folder gives an empty list instead of an
 * exception.
 */
#include "app/entry/shipped_licences.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/paths/zq_paths.h"
#include "engine/rpc/json_reading.h"
#include "ui/kit/icons/kit_assets.h"

namespace tavrix {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives the empty text. Binary mode keeps the bytes as stored, line
// ends included.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The folders below root that hold files, by their path below root
// ("@mdi/font"), sorted.
std::vector<fs::path> packageFolders(const fs::path& root) {
  std::vector<fs::path> folders;
  std::error_code ec;
  // A root that does not exist sets ec, so the loop body does not run and the list stays empty.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // A file lying directly in root gives the folder ".".
    fs::path folder = fs::relative(it->path().parent_path(), root, ec);
    // Several files in one folder add it once.
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  }
  // Directory iteration has no fixed order; sorting makes the order of the entries repeatable.
  std::sort(folders.begin(), folders.end());
  return folders;
}

// The first "License:" of a Debian copyright file, the licence of the
// package as a whole.
std::string debianLicenceName(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("License:", 0) != 0) continue;
    // Eight is the length of "License:". "License: MIT" with a carriage return at its end becomes
    // "MIT"; a line with blanks alone becomes empty and the search goes on.
    auto name = line.substr(8);
    name.erase(0, name.find_first_not_of(" \t"));
    name.erase(name.find_last_not_of(" \t\r") + 1);
    if (!name.empty()) return name;
  }
  return {};
}

bool isReadme(const fs::path& file) {
  std::string name = file.filename().string();
  // The unsigned char parameter matters: tolower is undefined for negative values, which plain
  // char can hold for non-ASCII bytes.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.rfind("readme", 0) == 0;
}

// The directory of the libraries' notices: "assets/licences" beside the
// program, else the build's own.
std::string libraryLicencesDirectory() {
  std::error_code ec;
  const fs::path beside = fs::path(ZQPaths::instance().executable()).parent_path() / "assets" / "licences";
  return fs::is_directory(beside, ec) ? beside.string() : std::string(TAVRIX_LIBRARY_LICENCES);
}

}  // namespace

std::vector<LicenseEntry> libraryLicences(const std::string& directory) {
  std::vector<LicenseEntry> entries;
  for (const auto& folder : packageFolders(directory)) {
    const fs::path file = fs::path(directory) / folder / "copyright";
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) continue;
    const std::string text = readFile(file);
    entries.push_back(LicenseEntry::withLineBreaks({folder.generic_string()}, debianLicenceName(text), text));
  }
  return entries;
}

std::vector<LicenseEntry> kitPackageLicences(const std::string& directory) {
  std::vector<LicenseEntry> entries;
  for (const auto& folder : packageFolders(directory)) {
    const fs::path root = fs::path(directory) / folder;
    std::string name = folder.generic_string();
    std::string licence;
    // Without a readable package.json the folder's path stays the name and the licence stays
    // empty. The same holds for a field that is not a string.
    if (auto manifest = engine::rpc::parseJson(readFile(root / "package.json"), false); manifest.is_object()) {
      if (auto it = manifest.find("name"); it != manifest.end() && it->is_string()) name = it->get<std::string>();
      if (auto it = manifest.find("license"); it != manifest.end() && it->is_string()) licence = it->get<std::string>();
    }
    std::vector<fs::path> texts, readmes;
    std::error_code ec;
    for (auto it = fs::directory_iterator(root, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec) || it->path().filename() == "package.json") continue;
      (isReadme(it->path()) ? readmes : texts).push_back(it->path());
    }
    if (texts.empty()) texts = readmes;
    std::sort(texts.begin(), texts.end());
    for (const auto& file : texts) entries.push_back(LicenseEntry::withLineBreaks({name}, licence, readFile(file)));
    // With no text file at all, the manifest's licence field serves as both licence and text: a
    // lone package.json with "MIT" gives one entry whose text is "MIT".
    if (texts.empty() && !licence.empty()) entries.push_back(LicenseEntry::withLineBreaks({name}, licence, licence));
  }
  return entries;
}

void registerShippedLicences() {
  LicenseRegistry::addLicense([] { return libraryLicences(libraryLicencesDirectory()); });
  LicenseRegistry::addLicense([] { return kitPackageLicences(KitAssets::path("licences")); });
}

}  // namespace tavrix
