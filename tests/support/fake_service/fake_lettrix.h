#pragma once

// The template editor's side of the service: "tavrixLettrix.toPDF" takes
// the PDF token tree of a template and renders it; here the tree is checked
// (a Pdflib root holding a Document with its pages) and its pages counted,
// and the call answers true. A tree of another shape fails the call. The
// handler that answered before (the record editors' recording of the call)
// still sees every call.
//
// demoTemplate() is the demonstration template of the development service:
// two A4 pages with texts, an image, shapes and a group.

#include <cstdint>
#include <map>
#include <string>

#include "tests/support/fake_service/fake_service.h"

namespace tavrix::fake {

class FakeLettrix {
 public:
  explicit FakeLettrix(FakeService& service);
  FakeLettrix(const FakeLettrix&) = delete;
  FakeLettrix& operator=(const FakeLettrix&) = delete;

  // The number of pages of the last tree rendered for each file.
  std::map<std::int64_t, std::size_t> renderedPages;

  // The template document's JSON text.
  static std::string demoTemplate();
};

}  // namespace tavrix::fake
