// The template document: any JSON (an element object, or a list of them, as
// a page's or the document's "children" hold) reads as elements or fails
// with TypeError or FormatException, and what reads is written back in its
// sparse form, which reads to the same elements.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_text.h"
#include "core/values/errors.h"
#include "editor/lettrix/models/element_properties.h"

using namespace tavrix;
using namespace tavrix::lettrix;

namespace {

std::string written(const std::vector<ElementPropertiesPtr>& elements) {
  std::vector<Value> trees;
  for (const auto& e : elements) trees.emplace_back(e->toSparseTree());
  return jsonEncode(Value::list(std::move(trees)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Value json;
  try {
    json = jsonDecode(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const FormatException&) {
    return 0;
  }
  ValueListPtr list = json.isList() ? json.asList() : ValueList::make({json});
  std::vector<ElementPropertiesPtr> elements;
  try {
    elements = parseElements(*list);
  } catch (const TypeError&) {
    return 0;
  } catch (const FormatException&) {
    return 0;
  }
  const std::string once = written(elements);
  const Value again = jsonDecode(once);
  if (!again.isList() || written(parseElements(*again.asList())) != once) std::abort();
  return 0;
}
