#pragma once

// A folder "Voorbeelden" of files of every kind the content viewers show,
// with real bytes: a text, Java source, JSON, XML, Markdown, HTML, a PDF of
// three pages, a JPEG, an SVG, an animated GIF, a PNG, an MP4, a TrueType
// font and a CSV price list. The service draws the PDF's preview pages when
// a viewer asks for them.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/fake_service/fake_service.h"

namespace tavrix::fake {

class FakeRecordStore;
class FakeStorage;

struct FakeViewerExamples {
  std::int64_t folderId = 0;
  // File ids by viewer type ("txt", "pdf", ...), and "svg", "gif" and "png"
  // beside "image" (a JPEG).
  std::map<std::string, std::int64_t> files;

  // A JPEG picture of a small scene with a title.
  static std::string jpegPicture(int width, int height, const char* title);
  // A PDF of A4 pages, one for each title: a picture of a small scene with
  // the title, over lines of text.
  static std::string pdfOfPages(const std::vector<std::string>& titles);
};

FakeViewerExamples seedViewerExamples(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId,
                                      Json parentId = nullptr);

}  // namespace tavrix::fake
