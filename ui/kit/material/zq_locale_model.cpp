#include "ui/kit/material/zq_locale_model.h"

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <memory>

namespace tavrix::material {

std::string ZQLocaleModel::formatCurrency(double amount) const {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(
      icu::NumberFormat::createCurrencyInstance(icu::Locale(currencyLocale_.c_str()), status));
  if (U_FAILURE(status) || !format) return std::to_string(amount);
  icu::UnicodeString text;
  format->format(amount, text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace tavrix::material
