#pragma once

// The program's command line: the service address, the customer whose look
// the interface takes, and the help flag.

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavrix {

// The address used when no --host is given: the service on this machine.
inline constexpr const char* kDefaultServiceHost = "http://localhost:8080/";

struct TavrixCommandLine {
  bool help = false;
  std::optional<std::string> host{};      // --host, -h
  std::optional<std::string> customer{};  // --customer, -c

  // The host to call: the given one, else kDefaultServiceHost.
  std::string hostOrDefault() const { return host.value_or(kDefaultServiceHost); }
  // The customer name, empty when none is given.
  std::string customerOrEmpty() const { return customer.value_or(std::string{}); }
};

// Thrown for a command line that the parser rejects (an unknown option, an
// option without its value); what() tells why.
class CommandLineError : public std::exception {
 public:
  explicit CommandLineError(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// Parses the arguments (without the program name). Throws CommandLineError,
// also for a customer that names no edition (ZQEditions::forCustomer).
TavrixCommandLine parseCommandLine(const std::vector<std::string>& args);

// "Usage:", a line break, the option list and two line breaks.
std::string usageText();

// The usage, on standard output (asked with --help).
void printUsage();
// Why the command line was rejected and the usage, on standard error.
void printRejection(const CommandLineError& error);

// What the command line ends before anything opens (no display is needed):
// for --help the usage is printed and the status is 0; for a rejected
// command line the reason and the usage are printed and the status is 2.
// Nothing when the program goes on.
std::optional<int> commandLineExitStatus(const std::vector<std::string>& args);

}  // namespace tavrix
