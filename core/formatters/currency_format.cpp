#include "core/formatters/currency_format.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>

#include <map>
#include <mutex>

#include "core/extensions/number_extension.h"
#include "core/text/text.h"

namespace tavrix {

struct CurrencyFormat::Impl {
  std::mutex mutex;  // ICU formatters are not safe for concurrent use
  std::unique_ptr<icu::NumberFormat> formatter;
};

CurrencyFormat::CurrencyFormat(std::string_view locale) : impl_(std::make_unique<Impl>()) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale icuLocale(std::string(locale).c_str());
  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createCurrencyInstance(icuLocale, status));
  if (U_FAILURE(status) || !format) return;
  if (auto* decimal = dynamic_cast<icu::DecimalFormat*>(format.get())) {
    icu::DecimalFormatSymbols symbols(*decimal->getDecimalFormatSymbols());
    symbols.setSymbol(icu::DecimalFormatSymbols::kCurrencySymbol, icu::UnicodeString());
    symbols.setSymbol(icu::DecimalFormatSymbols::kIntlCurrencySymbol, icu::UnicodeString());
    decimal->setDecimalFormatSymbols(symbols);
  }
  format->setMinimumFractionDigits(2);
  format->setMaximumFractionDigits(2);
  impl_->formatter = std::move(format);
}

CurrencyFormat::CurrencyFormat(CurrencyFormat&&) noexcept = default;
CurrencyFormat::~CurrencyFormat() = default;

const CurrencyFormat& CurrencyFormat::forLocale(std::string_view locale) {
  static std::mutex mutex;
  static std::map<std::string, CurrencyFormat, std::less<>> formats;
  std::lock_guard lock(mutex);
  auto it = formats.find(locale);
  if (it == formats.end()) it = formats.emplace(std::string(locale), CurrencyFormat(locale)).first;
  return it->second;
}

std::string CurrencyFormat::format(double amount) const {
  if (!impl_->formatter) return formatDouble(amount);
  icu::UnicodeString text;
  {
    std::lock_guard lock(impl_->mutex);
    impl_->formatter->format(amount, text);
  }
  std::string out;
  text.toUTF8String(out);
  // The pattern's space beside the symbol that is left out.
  return text::trim(out);
}

}  // namespace tavrix
