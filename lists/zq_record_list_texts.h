#pragma once

// The record lists' own texts, English and Dutch side by side
// (zq_record_list_texts.inc).
//
//   ZQRecordListTexts(texts).unreadableRecords(2)   // "2 records could not be shown"
//   ZQRecordListTexts(texts).tooLargeRecords(1)     // "1 record too large to be read"

#include "core/translations/text_area.h"

namespace tavrix {

class ZQRecordListTexts final : public TextArea {
 public:
  using TextArea::TextArea;
#include "core/translations/text_area_begin.inc"
#include "lists/zq_record_list_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
