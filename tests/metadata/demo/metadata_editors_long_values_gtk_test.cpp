// Every editor of the demonstration's edit page over a megabyte of text in
// every field. Pango allocates for every run of glyphs that it lays out:
// with every allocation's stack unwound in full, as leak detection needs,
// the page takes many minutes, so this set runs with the fast unwinder and
// without leak detection; the other odd values are checked for leaks
// (metadata_editors_odd_values_gtk_test.cpp).

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "tests/metadata/demo/metadata_odd_values_gtk_host.h"

namespace tavrix {
namespace {

class MetadataLongValuesGtkTest : public MetadataOddValuesGtkHost {};

// The fields whose editors take texts of any length.
const char* const kLongTextFields[] = {"groep", "drukopties", "papier_kort", "importcode"};

// A text far longer than a field shows (of some kilobytes in every field the
// form takes minutes to draw) is edited, and given back whole.
TEST_F(MetadataLongValuesGtkTest, AMegabyteOfTextInEveryFieldIsEditedAndGivenBackWhole) {
  const auto saved = editAndRead(everyField("long text", Value(std::string(std::size_t(1) << 20, 'x'))));
  ASSERT_TRUE(saved);
  for (const char* name : kLongTextFields) {
    EXPECT_EQ(saved->getField(name).toString().size(), std::size_t(1) << 20) << name;
  }
  close();
}

}  // namespace
}  // namespace tavrix
