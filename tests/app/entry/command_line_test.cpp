/*
 * Checks how an argument list becomes a host, a customer and a help flag, and which lists are
 * refused. parseCommandLine either returns the parsed options or throws CommandLineError, whose
 * text is compared word for word because it tells the user what to give. The last test looks at
 * usageText on its own, without parsing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tavrix_command_line.h"

namespace tavrix {
namespace {

TEST(CommandLineTest, OptionsTakeTheirLongAndShortForms) {
  struct Case {
    std::vector<std::string> args;
    bool help;
    std::string host;
    std::string customer;
  };
  // The customer comes back as typed, so "Fenwo" and "TalvoMediaManager" are accepted and keep
  // their capitals although the edition list spells them fenwo and talvo_media_manager. Note that
  // -h is the short form of --host, not of --help.
  const Case cases[] = {
      {{}, false, "http://localhost:8080/", ""},
      {{"--host", "https://tavrix.example/api/"}, false, "https://tavrix.example/api/", ""},
      {{"-h", "http://10.0.0.2:8080/"}, false, "http://10.0.0.2:8080/", ""},
      {{"-c", "Fenwo", "--host=http://h/"}, false, "http://h/", "Fenwo"},
      {{"--customer", "Fenwo"}, false, "http://localhost:8080/", "Fenwo"},
      {{"-c", "talvo_media_manager"}, false, "http://localhost:8080/", "talvo_media_manager"},
      {{"-c", "TalvoMediaManager"}, false, "http://localhost:8080/", "TalvoMediaManager"},
      {{"-c", "default"}, false, "http://localhost:8080/", "default"},
      {{"--help"}, true, "http://localhost:8080/", ""},
  };
  for (const auto& c : cases) {
    const auto parsed = parseCommandLine(c.args);
    EXPECT_EQ(parsed.help, c.help);
    EXPECT_EQ(parsed.hostOrDefault(), c.host);
    EXPECT_EQ(parsed.customerOrEmpty(), c.customer);
  }
  // The parsed host stays unset when the option is missing; only hostOrDefault() fills in the
  // local address.
  EXPECT_FALSE(parseCommandLine({}).host.has_value());
}

TEST(CommandLineTest, TheParserRejectsWhatItDoesNotKnow) {
  // "--host" fails for want of a value, "extra" because it belongs to no option. An empty customer
  // is refused when given, although leaving the option out yields an empty one.
  const std::vector<std::vector<std::string>> rejected = {{"--verbose"}, {"--host"}, {"-x"}, {"extra"},
                                                          {"--customer", "Bakery"}, {"-c", ""}};
  for (const auto& args : rejected) EXPECT_THROW(parseCommandLine(args), CommandLineError) << args.back();
  // The loop above has already proved that this input throws, so this block needs to compare only
  // the text.
  try {
    parseCommandLine({"--customer", "Bakery"});
  } catch (const CommandLineError& error) {
    EXPECT_STREQ(error.what(),
                 "--customer: \"Bakery\" is no edition; the editions are default, wistar_co, qo, fenwo, talvo_merisk, "
                 "talvo_media_manager, brantel");
  }
}

// A host that is no http(s) address of a service ends the start with a
// message that says what to give.
TEST(CommandLineTest, AHostThatIsNoWebAddressIsRefused) {
  for (const char* host : {"localhost:8080", "tavrix.example", "ftp://tavrix.example/", "http://", "8080"}) {
    try {
      parseCommandLine({"--host", host});
      // Without this line an accepted host would skip the catch block and the test would pass
      // unnoticed.
      ADD_FAILURE() << host << " was taken";
    } catch (const CommandLineError& error) {
      EXPECT_EQ(std::string(error.what()), std::string("--host: \"") + host +
                                               "\" is no address of the service; give an http or https address, "
                                               "such as http://localhost:8080/");
    }
  }
  // The scheme matches in capitals too, and the host is kept exactly as typed.
  EXPECT_EQ(parseCommandLine({"--host", "HTTPS://tavrix.example:8443/api/"}).host, "HTTPS://tavrix.example:8443/api/");
}

TEST(CommandLineTest, UsageListsTheOptions) {
  const std::string usage = usageText();
  // Searching backwards from position 0 can match only at the very start, so the result is 0 or
  // npos.
  EXPECT_EQ(usage.rfind("Usage:\n", 0), 0u);
  EXPECT_NE(usage.find("--help"), std::string::npos);
  EXPECT_NE(usage.find("Display help"), std::string::npos);
  EXPECT_NE(usage.find("-h, --host"), std::string::npos);
  EXPECT_NE(usage.find("url for web-service calls"), std::string::npos);
  EXPECT_NE(usage.find("-c, --customer"), std::string::npos);
  EXPECT_NE(usage.find("customer name for gui"), std::string::npos);
  EXPECT_EQ(usage.substr(usage.size() - 5), "gui\n\n") << usage;
}

}  // namespace
}  // namespace tavrix
