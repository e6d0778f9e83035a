/*
 * Checks two text helpers of the yes/no dialog that need no open dialog: one gives a question its
 * closing mark, the other builds the name of an export file from a customer and a given time. Both
 * are static calls, so the tests share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appkit/dialogs/yes_no/zq_yes_no_dialog.h"
#include "core/values/date_time.h"

namespace tavrix {
namespace {

TEST(ZQYesNoDialogTest, TheQuestionEndsInOneQuestionMark) {
  struct Case {
    std::string question, shown;
  };
  for (const auto& c : std::vector<Case>{{"Are you sure?", "Are you sure?"},
                                         {"Delete 'flyer.pdf'", "Delete 'flyer.pdf'?"},
                                         {"Delete \"flyer.pdf\"?.", "Delete \"flyer.pdf\"?"},
                                         {"", "?"}}) {
    // Closing punctuation is replaced and not added to, so "?." ends as a single "?", while a
    // quote before it stays.
    EXPECT_EQ(ZQYesNoDialog::questionText(c.question), c.shown) << c.question;
  }
}

TEST(ZQYesNoDialogTest, TheExportIsNamedByTheCustomerAndTheLocalTime) {
  // The last six digits of the name are the milliseconds and microseconds joined, 123 and 456
  // giving 123456.
  const DateTime at = DateTime::local(2024, 5, 1, 13, 45, 12, 123, 456);
  EXPECT_EQ(ZQYesNoDialog::exportFilename(std::nullopt, at), "default_data_2024-05-01_13-45-12-123456.txt");
  EXPECT_EQ(ZQYesNoDialog::exportFilename("", at), "default_data_2024-05-01_13-45-12-123456.txt");
  EXPECT_EQ(ZQYesNoDialog::exportFilename("Brantel", at), "Brantel_data_2024-05-01_13-45-12-123456.txt");
}

}  // namespace
}  // namespace tavrix
