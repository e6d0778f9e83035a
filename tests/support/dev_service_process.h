#pragma once

// The development service in a process of its own, on a free port, for the
// life of the object, with one demo user; calls of it over plain HTTP, and
// the session a sign-in gives as the program keeps it in its file.
//
//   DevServiceProcess service(TAVRIX_DEV_SERVICE, "demo@tavrix.test", "secret7");
//   const std::string session = DevServiceProcess::storedSession(service.signIn());

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace tavrix::testing {

class DevServiceProcess {
 public:
  // program is the service's file; quiet sends what it writes to its error
  // output nowhere.
  DevServiceProcess(const char* program, std::string email, std::string password, bool quiet = false)
      : email_(std::move(email)), password_(std::move(password)) {
    int pipe[2];
    if (::pipe(pipe) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(pipe[0]);
      ::dup2(pipe[1], STDOUT_FILENO);
      if (const int nowhere = quiet ? ::open("/dev/null", O_WRONLY) : -1; nowhere >= 0) ::dup2(nowhere, STDERR_FILENO);
      ::execl(program, program, "--port", "0", "--demo-email", email_.c_str(), "--demo-password", password_.c_str(),
              nullptr);
      ::_exit(127);
    }
    ::close(pipe[1]);
    output_ = pipe[0];
    // "Tavrix development service on http://127.0.0.1:<port>/"
    std::string text;
    char buffer[512];
    const std::string marker = " on http://";
    for (ssize_t n; (text.find(marker) == std::string::npos || text.find('\n', text.find(marker)) == std::string::npos) &&
                    (n = ::read(output_, buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(n));
    }
    const auto at = text.find(marker);
    if (at == std::string::npos) return;
    const auto end = text.find('\n', at);
    if (end == std::string::npos) return;
    address_ = text.substr(at + 4, end - at - 4);
  }
  ~DevServiceProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) ::close(output_);
  }
  DevServiceProcess(const DevServiceProcess&) = delete;
  DevServiceProcess& operator=(const DevServiceProcess&) = delete;

  // The service's address ("http://127.0.0.1:<port>/"), or empty when it did
  // not start.
  const std::string& address() const { return address_; }

  // The body of the answer to body posted to the endpoint.
  std::optional<std::string> call(const std::string& endpoint, const nlohmann::json& body) const {
    if (address_.empty()) return std::nullopt;
    const int port = std::atoi(address_.c_str() + address_.rfind(':') + 1);
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0) return std::nullopt;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::optional<std::string> answer;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
      const std::string content = body.dump();
      const std::string request = "POST /" + endpoint + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                                  "Content-Type: application/json\r\nContent-Length: " +
                                  std::to_string(content.size()) + "\r\nConnection: close\r\n\r\n" + content;
      if (::write(socket, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(socket, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        if (const auto head = text.find("\r\n\r\n"); head != std::string::npos) answer = text.substr(head + 4);
      }
    }
    ::close(socket);
    return answer;
  }

  // The authentication module's answer to the demo user's sign-in, or a
  // discarded value.
  nlohmann::json signIn() const {
    const auto answer =
        call("auth.email", {{"method", "authenticate"}, {"email", email_}, {"password", password_}});
    return nlohmann::json::parse(answer.value_or(""), nullptr, false);
  }

  // The session of a sign-in's answer as the program keeps it in its file;
  // empty when the answer holds none.
  static std::string storedSession(const nlohmann::json& answer) {
    if (!answer.is_object() || !answer.value("success", false)) return {};
    return nlohmann::json{
        {"tavrix_authentication_key_production",
         std::to_string(answer["keyId"].get<std::int64_t>()) + ":" + answer["key"].get<std::string>()},
        {"tavrix_userinfo_key_production", answer["userInfo"].dump()},
        {"tavrix_userinfo_key_production_version", "2"},
    }
        .dump();
  }

 private:
  std::string email_;
  std::string password_;
  pid_t pid_ = -1;
  int output_ = -1;
  std::string address_;
};

}  // namespace tavrix::testing
