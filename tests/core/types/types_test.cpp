/*
 * Pins the small types by literal values: numbers, names and texts of the enumerations, the colour
 * of each severity, the alert and exception texts and the form of generated ids. The tests share
 * no state.
 */
#include "core/types/alert_event.h"
#include "core/types/boolean_operation.h"
#include "core/types/error_severity.h"
#include "core/types/not_implemented_exception.h"
#include "core/types/view_type.h"
#include "core/types/zq_uuid_factory.h"

#include <gtest/gtest.h>

#include <set>

namespace tavrix {
namespace {

TEST(SmallTypes, EnumerationsKeepTheirOrderNamesAndTexts) {
  EXPECT_EQ(toString(ViewType::orderLine), "ViewType.orderLine");
  // An enumerator put in before this one could shift its number, which the check would show.
  EXPECT_EQ(static_cast<int>(ViewType::grid), 6);
  EXPECT_EQ(viewTypeByName("tile"), ViewType::tile);
  // The lookup by name minds capitals and answers nullopt for a name it does not know.
  EXPECT_EQ(viewTypeByName("Tile"), std::nullopt);
  // The trailing underscore is there because "and" is a reserved word in C++; the text leaves it
  // out.
  EXPECT_EQ(toString(BooleanOperation::and_), "BooleanOperation.and");
  EXPECT_EQ(name(BooleanOperation::not_), "not");
  EXPECT_EQ(static_cast<int>(BooleanOperation::all), 4);
  EXPECT_EQ(booleanOperationByName("or"), BooleanOperation::or_);
  EXPECT_EQ(toString(ErrorSeverity::warning), "ErrorSeverity.warning");
  EXPECT_EQ(errorSeverityByName("ok"), ErrorSeverity::ok);
  EXPECT_EQ(static_cast<int>(ErrorSeverity::none), 5);
}

TEST(SmallTypes, SeverityColours) {
  struct Case {
    ErrorSeverity severity;
    // The top byte is the opacity, then red, green and blue: 0xFFDC3545 is opaque, while the 0xDD
    // of none lets a little through.
    std::uint32_t argb;
  } cases[] = {{ErrorSeverity::fatal, 0xFFFF0000}, {ErrorSeverity::error, 0xFFDC3545},
               {ErrorSeverity::warning, 0xFFFFC107}, {ErrorSeverity::info, 0xFF2196F3},
               {ErrorSeverity::ok, 0xFF198754},    {ErrorSeverity::none, 0xDD000000}};
  for (const auto& c : cases) EXPECT_EQ(color(c.severity), colorFromArgb32(c.argb)) << toString(c.severity);
}

TEST(SmallTypes, AlertEventAndNotImplemented) {
  const AlertEvent toast("Saved", "", ErrorSeverity::ok);
  EXPECT_TRUE(toast.detail().empty());
  const AlertEvent card("Failed", "stack", ErrorSeverity::error);
  EXPECT_EQ(card.message(), "Failed");
  EXPECT_EQ(card.detail(), "stack");
  EXPECT_EQ(card.severity(), ErrorSeverity::error);

  const NotImplementedException e("ZQLabel does not support ViewType.list yet.");
  EXPECT_EQ(e.message(), "ZQLabel does not support ViewType.list yet.");
  EXPECT_EQ(e.toString(), "NotImplementedException: message=ZQLabel does not support ViewType.list yet.");
  // what() carries the type's name in front of the message, as toString() does, and the default
  // message fills in when none is given.
  EXPECT_STREQ(NotImplementedException().what(), "NotImplementedException: message=Not implemented");
}

TEST(SmallTypes, UuidsAreVersionFourAndUnique) {
  const IUuidFactory& factory = ZQUuidFactory::instance();
  // The addresses are compared, so both calls must give the one shared factory.
  EXPECT_EQ(&ZQUuidFactory::instance(), &factory);
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const std::string id = factory.newUuid();
    // 32 hexadecimal digits and four hyphens make 36. A wrong length stops the test here, because
    // the lines below read fixed positions.
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id[8], '-');
    EXPECT_EQ(id[13], '-');
    EXPECT_EQ(id[14], '4');
    EXPECT_EQ(id[18], '-');
    EXPECT_EQ(id[23], '-');
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);  // RFC 4122 variant
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos);
    seen.insert(id);
  }
  // The set drops duplicates, so a single repeated id would leave fewer than 100.
  EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
}  // namespace tavrix
