/*
 * Keeps the differences between the viewers in one constant table and finds its rows by enum value
 * or by type name. The rows must stand in the order of the enum, because of() uses the value as an
 * index. typeOfName() does not read the table: its answer comes from the preview mapping.
 */
#include "appkit/viewers/zq_file_content_viewer_kinds.h"

#include <array>

#include "core/models/shared/app_helpers.h"
#include "core/text/text.h"

namespace tavrix {

namespace {

using T = ZQFileContentViewerType;
using R = ZQStartFailureReport;

// type, name, class, tag, scrolled, inset, expand/contract, start failure
constexpr std::array<ZQFileContentViewerKind, 11> kKinds{{
    {T::txt, "txt", "ZQFileContentViewerTxtSlideout", "zq-file-content-viewer-txt-slideout", true, false, true, R::yes},
    {T::code, "code", "ZQFileContentViewerCodeSlideout", "zq-file-content-viewer-code-slideout", false, false, true,
     R::withoutStackTrace},
    {T::json, "json", "ZQFileContentViewerJsonSlideout", "zq-file-content-viewer-json-slideout", true, true, true, R::yes},
    {T::xml, "xml", "ZQFileContentViewerXmlSlideout", "zq-file-content-viewer-xml-slideout", false, false, true, R::no},
    {T::markdown, "markdown", "ZQFileContentViewerMarkdownSlideout", "zq-file-content-viewer-markdown-slideout", true,
     true, true, R::no},
    {T::html, "html", "ZQFileContentViewerHtmlSlideout", "zq-file-content-viewer-html-slideout", true, true, true, R::yes},
    {T::pdf, "pdf", "ZQFileContentViewerPdfSlideout", "zq-file-content-viewer-pdf-slideout", false, false, true, R::no},
    {T::image, "image", "ZQFileContentViewerImageSlideout", "zq-file-content-viewer-image-slideout", false, false, true,
     R::yes},
    {T::video, "video", "ZQFileContentViewerVideoSlideout", "zq-file-content-viewer-video-slideout", true, true, false,
     R::no},
    {T::font, "font", "ZQFileContentViewerFontSlideout", "zq-file-content-viewer-font-slideout", true, true, true, R::yes},
    {T::spreadsheet, "spreadsheet", "ZQFileContentViewerSpreadsheetSlideout",
     "zq-file-content-viewer-spreadsheet-slideout", false, true, true, R::yes},
}};

}  // namespace

// The span views a static array, so it stays valid for callers that keep it.
std::span<const ZQFileContentViewerKind> ZQFileContentViewerKinds::all() { return kKinds; }

// pdf has the value 6 and is the seventh row. The index is not checked, so a new enumerator needs
// its row at the same position.
const ZQFileContentViewerKind& ZQFileContentViewerKinds::of(ZQFileContentViewerType type) {
  return kKinds[static_cast<std::size_t>(type)];
}

// The match is exact: "pdf" finds a row, "PDF" gives null.
const ZQFileContentViewerKind* ZQFileContentViewerKinds::byName(std::string_view name) {
  for (const auto& kind : kKinds) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

// "Archive.TAR.GZ" becomes "archive.tar.gz"; its last dot is at 11, so "gz" is looked up.
std::optional<std::string> ZQFileContentViewerKinds::typeOfName(const std::string& name) {
  const std::string lower = text::toLower(name);
  const auto dot = lower.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  // For "a." the substring starts at the very end, which is allowed and gives an empty extension.
  std::string type = FilesWithPreview::getMappedType(std::string_view(lower).substr(dot + 1));
  if (type.empty()) return std::nullopt;
  return type;
}

}  // namespace tavrix
