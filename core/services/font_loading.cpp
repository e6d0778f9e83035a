#include "core/services/font_loading.h"

#include <fontconfig/fontconfig.h>
#include <glib.h>

#include <stdexcept>

#include "core/services/file_io.h"

namespace tavrix {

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
  if (available_.empty() && missing_.empty()) return;
  available_.clear();
  missing_.clear();
  notifyListeners();
}

namespace {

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

FontRegistry& FontRegistry::instance() {
  static FontRegistry* registry = new FontRegistry();
  return *registry;
}

void FontRegistry::registerFamily(const std::string& family, std::map<FontVariant, ZQDynamicFont> fonts) {
  if (!families_.contains(family)) order_.push_back(family);
  families_.insert_or_assign(family, std::move(fonts));
}

std::vector<std::string> FontRegistry::families() const { return order_; }

const std::map<FontVariant, ZQDynamicFont>* FontRegistry::family(const std::string& name) const {
  auto it = families_.find(name);
  return it == families_.end() ? nullptr : &it->second;
}

bool FontRegistry::matches(const std::vector<std::uint8_t>& bytes, std::int64_t length, std::string_view sha256) {
  if (static_cast<std::int64_t>(bytes.size()) != length) return false;
  gchar* digest = g_compute_checksum_for_data(G_CHECKSUM_SHA256, bytes.data(), bytes.size());
  const bool same = digest && g_ascii_strcasecmp(digest, std::string(sha256).c_str()) == 0;
  g_free(digest);
  return same;
}

bool FontRegistry::addVerifiedFont(const std::string& directory, const std::string& fileName,
                                   const std::vector<std::uint8_t>& bytes, std::int64_t length,
                                   std::string_view sha256) {
  if (!matches(bytes, length, sha256)) return false;
  g_mkdir_with_parents(directory.c_str(), 0700);
  const std::string path = directory + "/" + FileIo::safeFileName(fileName);
  if (!g_file_set_contents(path.c_str(), reinterpret_cast<const gchar*>(bytes.data()),
                           static_cast<gssize>(bytes.size()), nullptr)) {
    return false;
  }
  return FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str())) == FcTrue;
}

}  // namespace tavrix
