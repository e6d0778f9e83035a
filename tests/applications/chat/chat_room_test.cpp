// The chat room without a screen: a double-clicked user's mention moves to
// the end of the input, blanks send nothing, and a message said goes to the
// service as the effective user of the effective customer.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "appkit/commands/zq_command_runner.h"
#include "applications/chat/zq_chat_room_model.h"
#include "core/labels/label_translations.h"
#include "engine/async/lifetime_guard.h"
#include "engine/log/logger.h"
#include "tests/core/user/user_fixture.h"
#include "tests/support/fake_service/fake_server_admin.h"

namespace tavrix {
namespace {

TEST(ChatMentionTest, TheMentionMovesToTheEndWithOneBlankLeftWhereItStood) {
  const struct {
    const char* text;
    const char* name;
    const char* after;
  } cases[] = {
      {"", "bram", "@bram "},
      {"hello @bram how are you", "bram", "hello how are you @bram "},
      {"@bram hello", "bram", "hello @bram "},
      {"hello @bram ", "bram", "hello @bram "},
      {"@carla hi @bram", "bram", "@carla hi @bram "},
      {"@bram and @bram again", "bram", "and again @bram "},
      {"   ", "anna", "@anna "},
  };
  for (const auto& c : cases) EXPECT_EQ(chatMentionText(c.text, c.name), c.after) << "'" << c.text << "'";
}

TEST(ChatMentionTest, AMessageMentionsAUserWhereverTheNameFollowsAnAt) {
  EXPECT_TRUE(chatMentions("Hi @Maker, the week is ready", "Maker"));
  EXPECT_TRUE(chatMentions("@Maker", "Maker"));
  EXPECT_FALSE(chatMentions("Hi Maker", "Maker"));
  EXPECT_FALSE(chatMentions("Hi @maker", "Maker"));
  EXPECT_FALSE(chatMentions("@", ""));
}

// A row shows its message on one line, whatever the message holds: line
// breaks become a mark, control characters a blank, a long message its
// beginning, never a character cut in two.
TEST(ChatRowTextTest, AMessageOfManyLinesIsShownOnOneLine) {
  EXPECT_EQ(chatRowText("Hi all"), "Hi all");
  EXPECT_EQ(chatRowText("one\ntwo\r\n\nthree\r"), "one \u21b5 two \u21b5 three \u21b5 ");
  EXPECT_EQ(chatRowText("a\tb\x01" "c"), "a b c");
  std::string lines;
  for (int i = 0; i < 20000; ++i) lines += "line\n";
  const std::string shown = chatRowText(lines);
  EXPECT_EQ(shown.find('\n'), std::string::npos);
  EXPECT_LE(shown.size(), kChatRowCharacters * 4);
  const std::string accents(2 * kChatRowCharacters, 'x');
  std::string wide;
  for (std::size_t i = 0; i < kChatRowCharacters + 5; ++i) wide += "\u00e9";
  const std::string cut = chatRowText(wide);
  EXPECT_EQ(cut.size(), kChatRowCharacters * 2) << "whole characters only";
  EXPECT_EQ(chatRowText(accents).size(), kChatRowCharacters);
}

TEST(ChatMentionTest, OnlyTextIsSent) {
  EXPECT_EQ(chatMessageToSend("   \t "), "");
  EXPECT_EQ(chatMessageToSend("  hi @bram  "), "hi @bram");
}

class ChatRoomModelTest : public testing::UserModelFixture {
 protected:
  ChatRoomModelTest() {
    seedCustomer(7, "Bakery");
    make();
  }
  void SetUp() override {
    const auto authId = signIn("anna", "anna@bakery.test");
    auto user = userRecord(70, 7, authId);
    records.seed("TavrixUser", fake::Json{{"id", 70}, {"customerId", 7}, {"name", "anna"}, {"active", true}});
    start(user);
  }
  fake::FakeServerAdmin admin{service, records};
};

TEST_F(ChatRoomModelTest, AMessageGoesToTheServiceAsTheEffectiveUser) {
  int reported = 0;
  ZQChatRoomModel room(std::shared_ptr<Client>(&client, [](Client*) {}), model, [&](std::exception_ptr) { ++reported; });
  EXPECT_TRUE(settle(room.say("hello @bram")));
  ASSERT_EQ(admin.said.size(), 1u);
  EXPECT_EQ(admin.said[0]["message"], "hello @bram");
  EXPECT_EQ(admin.said[0]["customerId"], 7);
  EXPECT_EQ(admin.said[0]["userId"], 70);
  EXPECT_EQ(reported, 0);

  service.handle("tavrixChat", "say", [](const fake::CallRequest&) -> fake::Json {
    throw fake::ServiceFailure::exception(1, "the chat is closed");
  });
  EXPECT_FALSE(settle(room.say("again")));
  EXPECT_EQ(reported, 1) << "a failure is reported";
}

// The room's send on its runner: the input goes trimmed, a blank one not at
// all; a room closed while the service holds the answer ends the run there
// (nothing is reported, the run says its owner is gone).
TEST_F(ChatRoomModelTest, TheSendCommandSendsTheTrimmedInputAndEndsWithItsRoom) {
  int reported = 0;
  ZQChatRoomModel room(std::shared_ptr<Client>(&client, [](Client*) {}), model, [&](std::exception_ptr) { ++reported; });
  engine::async::LifetimeGuard runnerGuard;
  ZQCommandRunner runner({.client = &client, .bus = nullptr, .user = model}, runnerGuard);
  auto send = [&](const engine::async::LifetimeGuard& owner, std::string input) {
    return chatSendCommand().run({{.runner = runner,
                                   .guard = owner,
                                   .texts = appTextEN(),
                                   .log = engine::log::Logger::get("ChatRoomModelTest")},
                                  {.model = room, .input = std::move(input)}});
  };
  {
    engine::async::LifetimeGuard owner;
    settle(send(owner, "  hello @bram \n"));
    settle(send(owner, " \t "));
    ASSERT_EQ(admin.said.size(), 1u);
    EXPECT_EQ(admin.said[0]["message"], "hello @bram");
  }

  std::optional<fake::Reply> held;
  service.handleAsync("tavrixChat", "say", [&held](const fake::CallRequest&, fake::Reply reply) { held = reply; });
  auto owner = std::make_unique<engine::async::LifetimeGuard>();
  auto running = send(*owner, "are you there?");
  pump([&] { return held.has_value(); });
  ASSERT_FALSE(running.isCompleted()) << "waiting on the service";
  owner->dispose();
  held->result(nullptr);
  pump([&] { return running.isCompleted(); });
  EXPECT_TRUE(running.hasError()) << "the run ends with its room";
  EXPECT_EQ(reported, 0);
  runnerGuard.dispose();
}

}  // namespace
}  // namespace tavrix
