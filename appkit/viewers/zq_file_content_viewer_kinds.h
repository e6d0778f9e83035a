#pragma once

// The eleven content viewers: one row each, the table the one frame of the
// viewer slide-outs reads (its type, its component's class and tag, and the
// few points where the viewers differ in their frame).
//
//   const auto& kind = ZQFileContentViewerKinds::of(ZQFileContentViewerType::pdf);
//   kind.tag == "zq-file-content-viewer-pdf-slideout"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavrix {

enum class ZQFileContentViewerType { txt, code, json, xml, markdown, html, pdf, image, video, font, spreadsheet };

// How a viewer reports a failure of its start step (a payload it cannot
// read).
enum class ZQStartFailureReport { no, yes, withoutStackTrace };

struct ZQFileContentViewerKind {
  ZQFileContentViewerType type;
  std::string_view name;       // "txt", ... as in the tag
  std::string_view className;  // the component's class, also its logger's name
  std::string_view tag;        // "zq-file-content-viewer-" + name + "-slideout"
  bool scrolled;               // the frame puts the body in a scroll view
  bool inset;                  // the frame insets the body by 20 left and right
  bool expandContract;         // the footer offers expand/contract (when not full width)
  ZQStartFailureReport startFailure;
};

namespace ZQFileContentViewerKinds {
std::span<const ZQFileContentViewerKind> all();
const ZQFileContentViewerKind& of(ZQFileContentViewerType type);
// The kind of a type name ("pdf"); none for another text.
const ZQFileContentViewerKind* byName(std::string_view name);
// The viewer type of a record's name: of the extension after its last ".",
// lower case, by the mapped type of the files with a preview; none when the
// name has no "." or the extension no viewer.
std::optional<std::string> typeOfName(const std::string& name);
}  // namespace ZQFileContentViewerKinds

}  // namespace tavrix
