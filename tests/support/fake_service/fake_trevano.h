#pragma once

// The back-office module as the fake service answers it: the three calls of
// "pkg_trevano_module.trevano" over an in-memory back office with one
// account, one stylesheet and a few files.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/fake_service/fake_service.h"

namespace tavrix::fake {

struct FakeTrevano {
  std::int64_t relationNumber = 1;
  std::string contact = "webshop@tavrix.local";
  // The stylesheet answered for every open session; null answers none.
  Json stylesheet = demoStylesheet();
  // Files by address, as byte values; the demo stylesheet's logo at first.
  std::map<std::string, std::vector<std::int64_t>> files = {{"/files/logo.png", demoLogo()}};
  // Sessions handed out by "authenticate".
  std::vector<std::string> sessions;

  // A stylesheet with the rows "Menu" and "Inhoud", a logo and a background,
  // written as the module writes it.
  static Json demoStylesheet();
  // A logo of 160 by 48 (an SVG picture), as byte values.
  static std::vector<std::int64_t> demoLogo();

  // Answers the module's calls on the service; the object must outlive it.
  void install(FakeService& service);
};

}  // namespace tavrix::fake
