#pragma once

// The user texts of the record pickers, fields, file controls, upload
// components and folder indicators, in English and Dutch
// (zq_component_texts.inc, listed in ui/components/files/zq_file_icons.cpp),
// in the language of the catalogue they are made from.

#include <string>
#include <string_view>

#include "core/translations/text_area.h"

namespace tavrix {

class ZQComponentTexts final : public TextArea {
 public:
  using TextArea::TextArea;
  static ZQComponentTexts of(engine::view::BuildContext& context) { return ZQComponentTexts(TavrixText::of(context)); }
#include "core/translations/text_area_begin.inc"
#include "ui/components/common/zq_component_texts.inc"
#include "core/translations/text_area_end.inc"

  // "Display file content", or that it is not available.
  std::string_view displayFileContentIf(bool available) const {
    return available ? displayFileContent() : fileContentNotAvailable();
  }
  // "Download the file", or that it is not available.
  std::string_view downloadTheFileIf(bool available) const {
    return available ? downloadTheFile() : fileDownloadNotAvailable();
  }
};

}  // namespace tavrix
