// The rich-text markup of a text element: any text reads into a plain text
// with one style per UTF-16 code unit, or fails with XmlMarkupError; the
// markup with its bare ampersands escaped reads the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/text/text.h"
#include "editor/rich_text_editor/parsers/spannable_text_parser_sync.h"

using namespace tavrix;

namespace {

class Field final : public SpannableParserTarget {
 public:
  std::string defaultFamily() const override { return "Roboto"; }
  double defaultFontSize() const override { return 12; }
  void onMarkupFontSize(double) override {}
  void onMarkupHeight(double) override {}
};

struct Read {
  bool called = false;
  std::string text;
  std::size_t styles = 0;
};

// The markup read, or nothing when it fails as documented.
bool readInto(const std::string& markup, Read& read) {
  Field field;
  try {
    SpannableTextParserSync(field).fromString(markup, [&](const std::string& text, SpannableList styles) {
      if (read.called) std::abort();  // once
      read = {true, text, styles.size()};
    });
  } catch (const XmlMarkupError&) {
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string markup(reinterpret_cast<const char*>(data), size);
  Read read;
  if (!readInto(markup, read)) return 0;
  if (!read.called || read.styles != text::toUtf16(read.text).size()) std::abort();
  Read escaped;
  if (!readInto(SpannableTextParserSync::escapeBareAmpersands(markup), escaped) || escaped.text != read.text) {
    std::abort();
  }
  return 0;
}
