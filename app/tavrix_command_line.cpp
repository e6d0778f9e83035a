/*
 * Turns the arguments into a TavrixCommandLine with CLI11 and writes the usage or the reason for a
 * rejection. The parse and the usage text each build the same Parser, so an option added there is
 * both accepted and listed. Whatever is rejected leaves parseCommandLine as a CommandLineError,
 * which commandLineExitStatus turns into status 2.
 */
#include "app/tavrix_command_line.h"

#include <CLI/CLI.hpp>
#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "editions/scaffold/zq_edition.h"

namespace tavrix {
namespace {

// The options write into the members they were bound to, so a Parser has to stay where it was
// built.
struct Parser {
  CLI::App app;
  bool help = false;
  std::string host;
  std::string customer;
  CLI::Option* hostOption = nullptr;
  CLI::Option* customerOption = nullptr;

  Parser() {
    // Help has its long form only: -h names the host.
    app.set_help_flag();
    // An ordinary flag: it only sets help and the checks go on, so --help beside a customer that
    // is no edition is still rejected.
    app.add_flag("--help", help, "Display help");
    hostOption = app.add_option("-h,--host", host, "url for web-service calls");
    customerOption = app.add_option("-c,--customer", customer, "customer name for gui");
  }
};

// An http or https address with a host: what the client can call.
bool isServiceAddress(const std::string& text) {
  // A text without a scheme fails here or below: "localhost:8080" reads as the scheme "localhost"
  // and is refused.
  GUri* uri = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!uri) return false;
  const char* scheme = g_uri_get_scheme(uri);
  const char* host = g_uri_get_host(uri);
  const bool web = scheme && (g_ascii_strcasecmp(scheme, "http") == 0 || g_ascii_strcasecmp(scheme, "https") == 0);
  // scheme and host belong to uri, so the verdict is taken before the unref. An empty host counts
  // as none.
  const bool ok = web && host && *host;
  g_uri_unref(uri);
  return ok;
}

}  // namespace

TavrixCommandLine parseCommandLine(const std::vector<std::string>& args) {
  Parser parser;
  // CLI11 takes the arguments in reverse order.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    parser.app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    throw CommandLineError(error.what());
  }
  TavrixCommandLine result;
  result.help = parser.help;
  // The count tells an option given with an empty value, which is checked and refused, from one
  // left out, which leaves the optional empty for hostOrDefault().
  if (parser.hostOption->count() > 0) {
    if (!isServiceAddress(parser.host)) {
      throw CommandLineError("--host: \"" + parser.host +
                             "\" is no address of the service; give an http or https address, such as "
                             "http://localhost:8080/");
    }
    result.host = parser.host;
  }
  if (parser.customerOption->count() > 0) {
    // The customer's look is its edition's: a name that is none is refused.
    if (!ZQEditions::forCustomer(parser.customer)) {
      std::string names;
      for (const auto& name : ZQEditions::names()) names += (names.empty() ? "" : ", ") + name;
      throw CommandLineError("--customer: \"" + parser.customer + "\" is no edition; the editions are " + names);
    }
    result.customer = parser.customer;
  }
  return result;
}

std::string usageText() {
  Parser parser;
  std::vector<std::pair<std::string, std::string>> rows;
  std::size_t width = 0;
  for (const CLI::Option* option : parser.app.get_options()) {
    std::string names;
    for (const auto& s : option->get_snames()) names += "-" + s + ", ";
    if (names.empty()) names = "    ";
    for (const auto& l : option->get_lnames()) names += "--" + l;
    // The widest name column sets the width: "-c, --customer" has 14 characters, so "-h, --host"
    // with 10 is followed by 14 - 10 + 4 = 8 blanks.
    width = std::max(width, names.size());
    rows.emplace_back(std::move(names), option->get_description());
  }
  std::string text = "Usage:\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) text += '\n';
    text += rows[i].first;
    text.append(width - rows[i].first.size() + 4, ' ');
    text += rows[i].second;
  }
  text += "\n\n";
  return text;
}

namespace {
void writeOut(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}
}  // namespace

void printUsage() { writeOut(stdout, usageText()); }

void printRejection(const CommandLineError& error) { writeOut(stderr, std::string(error.what()) + "\n" + usageText()); }

// Only the status is kept: a program that goes on parses the same arguments again in its start-up.
std::optional<int> commandLineExitStatus(const std::vector<std::string>& args) {
  try {
    if (!parseCommandLine(args).help) return std::nullopt;
  } catch (const CommandLineError& error) {
    printRejection(error);
    return 2;
  }
  printUsage();
  return 0;
}

}  // namespace tavrix
