/*
 * Serves the text catalogues of a locale as futures: load runs the plain lookup function at once,
 * and loadWith wraps what it returns or throws in a future that is already completed.
 */
#include "app/text/text_delegates.h"

#include <exception>

#include "app/text/zq_webshop_text.h"
#include "core/translations/tavrix_text.h"

namespace tavrix {
namespace {

template <class T, class Lookup>
engine::async::Future<std::shared_ptr<const T>> loadWith(Lookup lookup, std::string_view locale) {
  using Result = std::shared_ptr<const T>;
  // lookupZQWebshopText throws for an unsupported language. Caught here, that becomes a failed
  // future, so load reports it through its result.
  try {
    return engine::async::Future<Result>::value(Result(lookup(locale)));
  } catch (...) {
    return engine::async::Future<Result>::error(std::current_exception());
  }
}

}  // namespace

bool TavrixTextDelegate::isSupported(std::string_view locale) { return isSupportedTextLocale(locale); }

engine::async::Future<std::shared_ptr<const TavrixText>> TavrixTextDelegate::load(std::string_view locale) {
  return loadWith<TavrixText>(&lookupTavrixText, locale);
}

bool ZQWebshopTextDelegate::isSupported(std::string_view locale) { return isSupportedTextLocale(locale); }

engine::async::Future<std::shared_ptr<const ZQWebshopText>> ZQWebshopTextDelegate::load(std::string_view locale) {
  return loadWith<ZQWebshopText>(&lookupZQWebshopText, locale);
}

}  // namespace tavrix
