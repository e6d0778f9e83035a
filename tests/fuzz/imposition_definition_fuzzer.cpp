// The imposition template's definition and its file-name composer, as the
// editor and the order processor read them from a template record. The
// first byte picks the reader. A definition: any text reads (a text that is
// no JSON object fails with ArgumentError), every key reads by its kind, its
// line lists read or fail with TypeError, and what reads is written back as
// a text that reads to the same definition. A composer: any JSON reads or
// fails with TypeError or ArgumentError, makes a file name, and is written
// back as JSON that reads to the same composer.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/values/errors.h"
#include "imposition/models/imposition_enums.h"
#include "imposition/models/zq_filename_composer.h"
#include "imposition/models/zq_imposition_parameters_model.h"

using namespace tavrix;

namespace {

void definition(std::string_view text) {
  std::shared_ptr<ZQImpositionParametersModel> model;
  try {
    model = ZQImpositionParametersModel::fromJsonObject(*JsonObjectV2::fromJsonString(text));
  } catch (const ArgumentError&) {
    return;
  }
  using Key = imposition::ParameterKey;
  for (int k = 0; k <= static_cast<int>(Key::offset_y); ++k) {
    // Each key by the kind its default has, and as text.
    const auto key = static_cast<Key>(k);
    const Value fallback = model->defaultValue(key);
    if (fallback.isNum()) model->number(key);
    if (fallback.isBool()) model->flag(key);
    model->text(key);
  }
  for (Key key : {Key::horizontal_lines, Key::vertical_lines}) {
    try {
      model->lines(key);
    } catch (const TypeError&) {
    }
  }
  const std::string written = model->toJsonText();
  if (ZQImpositionParametersModel::fromJsonObject(*JsonObjectV2::fromJsonString(written))->toJsonText() != written) {
    std::abort();
  }
}

void composer(std::string_view text) {
  Value json;
  try {
    json = jsonDecode(text);
  } catch (const FormatException&) {
    return;
  }
  std::optional<ZQFilenameComposer> read;
  try {
    read = ZQFilenameComposer::fromJson(json);
  } catch (const TypeError&) {
    return;
  } catch (const ArgumentError&) {
    return;
  }
  read->getFilename();
  read->getFilename({.extension = "", .defaultValue = std::nullopt});
  const std::string written = jsonEncode(Value(read->toJson()));
  if (jsonEncode(Value(ZQFilenameComposer::fromJson(jsonDecode(written)).toJson())) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    composer(text);
  } else {
    definition(text);
  }
  return 0;
}
