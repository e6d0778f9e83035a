// The simple order processor's column answer: the service's list of a
// spreadsheet's column texts (any JSON; its texts are taken, in order) gives
// a choice per text after the empty one, sorted by each text's first place,
// and defaults for the form's column fields that are texts of the list;
// linear in the number of texts (a slow input is a finding).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "applications/shop/zq_order_processor_columns.h"
#include "core/json/json_text.h"
#include "core/values/errors.h"

using namespace tavrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> texts;
  try {
    const Value json = jsonDecode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!json.isList()) return 0;
    for (const auto& item : json.asList()->items) {
      if (item.isString()) texts.push_back(item.asString());
    }
  } catch (const FormatException&) {
    return 0;
  }
  const auto columns = orderProcessorColumns(texts);
  if (columns.choices.size() != texts.size() + 1) std::abort();
  const std::set<std::string> known(texts.begin(), texts.end());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const auto& choice = columns.choices[i + 1];
    if (choice.value != texts[i] || choice.key != texts[i]) std::abort();
  }
  for (const auto& [field, text] : columns.defaults) {
    if (!text.empty() && !known.contains(text)) std::abort();
  }
  return 0;
}
