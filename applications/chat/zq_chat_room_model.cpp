/*
 * Turns what is typed in the chat room into mentions, row texts and sent messages. The text
 * helpers work on plain strings and keep no state; the mention and the text to send share one
 * trimming function. Sending runs from the command to the model: the command drops blank input,
 * the model checks who is speaking, calls the client and waits for the outcome. That wait goes
 * through the model's guard, which the destructor disposes.
 */
#include "applications/chat/zq_chat_room_model.h"

#include "core/models/record_stores/store_user_info.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/values/date_time.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"

namespace tavrix {

namespace {

std::string trimmedBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Builds a second string and goes on behind each match, so inserted text is not searched again. An
// empty search text would match without moving on, hence the early return.
void replaceAll(std::string& text, const std::string& what, const std::string& with) {
  if (what.empty()) return;
  std::string out;
  std::size_t at = 0;
  for (auto found = text.find(what); found != std::string::npos; found = text.find(what, at)) {
    out.append(text, at, found - at).append(with);
    at = found + what.size();
  }
  text = out.append(text, at, std::string::npos);
}

}  // namespace

std::string chatMentionText(const std::string& text, const std::string& userName) {
  // For the text "hi @ann there" and the user ann, the removal leaves two blanks, the next pass
  // makes them one, and the result is "hi there @ann ".
  std::string rest = text;
  replaceAll(rest, "@" + userName, "");
  replaceAll(rest, "  ", " ");
  std::string out = trimmedBlanks(rest) + " @" + userName + " ";
  // When nothing is left of the text, out begins with the blank before the "@"; it is cut here.
  return out.substr(std::min(out.find_first_not_of(' '), out.size()));
}

bool chatMentions(const std::string& message, const std::string& userName) {
  return !userName.empty() && message.find("@" + userName) != std::string::npos;
}

std::string chatRowText(const std::string& message) {
  std::string out;
  std::size_t characters = 0;
  bool inBreak = false;
  for (const char byte : message) {
    const auto c = static_cast<unsigned char>(byte);
    const bool continuation = (c & 0xC0) == 0x80;
    // A character's bytes stay together: the limit is checked at its first.
    if (!continuation && characters >= kChatRowCharacters) break;
    if (c == '\n' || c == '\r') {
      // Only the first byte of a run adds the mark: "a\r\nb" becomes "a ↵ b", counted as five
      // characters.
      if (!inBreak) {
        out += " \u21b5 ";
        characters += 3;
      }
      inBreak = true;
      continue;
    }
    inBreak = false;
    if (c < 0x20 || c == 0x7f) {
      out += ' ';
      ++characters;
      continue;
    }
    out += byte;
    if (!continuation) ++characters;
  }
  return out;
}

std::string chatMessageToSend(const std::string& input) { return trimmedBlanks(input); }

ZQChatRoomModel::ZQChatRoomModel(std::shared_ptr<Client> client, std::shared_ptr<IStoreUserInfo> user,
                                 std::function<void(std::exception_ptr)> reportError)
    : client_(std::move(client)), user_(std::move(user)), reportError_(std::move(reportError)) {}

ZQChatRoomModel::~ZQChatRoomModel() { guard_.dispose(); }

engine::async::Future<bool> ZQChatRoomModel::say(std::string message) {
  const auto& log = engine::log::Logger::get("ZQChatInput");
  // Without a client, a user or either id the answer is false and reportError_ is not called.
  if (!client_ || !user_ || !user_->customerId() || !user_->userId()) co_return false;
  auto saying = client_->tavrixChat.say(*user_->customerId(), *user_->userId(), DateTime::now(), message);
  const auto said = co_await engine::async::outcomeOf(guard_, saying);
  if (said.failed()) {
    if (reportError_) reportError_(said.failure());
    co_return false;
  }
  ZQTracerMixin::trace(log, "said");
  co_return true;
}

namespace {

class ChatSendCommand final : public ZQCommand<ZQChatCommandContext> {
 public:
  engine::async::Future<void> run(ZQChatCommandContext c) const override {
    const std::string message = chatMessageToSend(c.input);
    if (message.empty()) co_return;
    // The bool result is not used here, since say itself reports a failure.
    auto saying = c.model.say(message);
    co_await c.guard.bind(saying);
  }
};

}  // namespace

const ZQCommand<ZQChatCommandContext>& chatSendCommand() {
  static const ChatSendCommand command;
  return command;
}

}  // namespace tavrix
