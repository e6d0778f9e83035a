#pragma once

// What the chat room does besides showing the chat stores: mentioning a
// user in the input and sending a message, the room's one command, run on
// the room's command runner. The room only sends; the message comes back
// from the service to every client in the chat and reaches the list through
// the chat messages store.

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "appkit/commands/zq_command.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;
class IStoreUserInfo;

// The input text after mentioning the user: an earlier mention of the user
// taken out (the gap closed to one blank), "@name " at the end.
std::string chatMentionText(const std::string& text, const std::string& userName);

// Whether a message mentions the user: "@" and the user name anywhere in it.
bool chatMentions(const std::string& message, const std::string& userName);

// The message as its row shows it, on one line: each line break (and run
// of them) a " ↵ ", no other control character, and at most
// kChatRowCharacters characters (the row ends in an ellipsis anyway), so
// that a message of any length is laid out at once.
inline constexpr std::size_t kChatRowCharacters = 400;
std::string chatRowText(const std::string& message);

// The text to send: the input trimmed; empty means nothing is sent.
std::string chatMessageToSend(const std::string& input);

class ZQChatRoomModel {
 public:
  ZQChatRoomModel(std::shared_ptr<Client> client, std::shared_ptr<IStoreUserInfo> user,
                  std::function<void(std::exception_ptr)> reportError);
  ~ZQChatRoomModel();

  // Says the message as the effective user of the effective customer; a
  // failure is reported. True when the service took it.
  engine::async::Future<bool> say(std::string message);

 private:
  std::shared_ptr<Client> client_;
  std::shared_ptr<IStoreUserInfo> user_;
  std::function<void(std::exception_ptr)> reportError_;
  engine::async::LifetimeGuard guard_;
};

// What the room's send sees besides every command's context: the room's
// model and the input as typed.
struct ZQChatCommandScope {
  ZQChatRoomModel& model;
  std::string input;
};
struct ZQChatCommandContext : ZQCommandContext, ZQChatCommandScope {};

// Sends the input trimmed (nothing when that is empty); ends once the
// service answered, or with the room. Lives as long as the program.
const ZQCommand<ZQChatCommandContext>& chatSendCommand();

}  // namespace tavrix
