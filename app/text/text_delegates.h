#pragma once

// The loaders that the application view asks for the catalogue of a locale,
// one per catalogue; the view keeps the catalogues of the current locale in
// a TextCatalogueScope.

#include <memory>
#include <string_view>

#include "engine/async/future.h"

namespace tavrix {

class TavrixText;
class ZQWebshopText;

class TavrixTextDelegate {
 public:
  // True for a locale whose language, canonicalised, is "en" or "nl".
  static bool isSupported(std::string_view locale);
  // The catalogue of the locale, completed at once; fails for an unsupported one.
  static engine::async::Future<std::shared_ptr<const TavrixText>> load(std::string_view locale);
  static bool shouldReload() { return false; }
};

class ZQWebshopTextDelegate {
 public:
  static bool isSupported(std::string_view locale);
  static engine::async::Future<std::shared_ptr<const ZQWebshopText>> load(std::string_view locale);
  static bool shouldReload() { return false; }
};

}  // namespace tavrix
