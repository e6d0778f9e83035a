#pragma once

// Parts of the upload flow that stand on their own: the sub-folder name of a
// PDF filed by its trim-box size and the size check before an upload.

#include <cstdint>
#include <string>

namespace tavrix {

class PdfRect;

class UploadService {
 public:
  // Width and height in millimetres, each rounded to the nearest half and
  // joined by "x": 595.28 by 841.89 points give "210x297".
  static std::string trimBoxFolderName(const PdfRect& trimBox);
  // Throws std::invalid_argument "File too large (<size>). Maximum size is
  // <max>" (in Dutch when asked) when the byte count is above the maximum.
  static void checkSize(std::int64_t byteCount, std::int64_t maximum, bool dutch);
};

}  // namespace tavrix
