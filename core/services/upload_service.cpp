#include "core/services/upload_service.h"

#include <stdexcept>

#include "core/extensions/number_extension.h"
#include "core/values/pdf_rect.h"

namespace tavrix {

std::string UploadService::trimBoxFolderName(const PdfRect& trimBox) { return trimBox.toDimensionsInMm(); }

void UploadService::checkSize(std::int64_t byteCount, std::int64_t maximum, bool dutch) {
  if (byteCount <= maximum) return;
  const std::string size = IntExtension::formatBytes(byteCount);
  const std::string max = IntExtension::formatBytes(maximum);
  throw std::invalid_argument(dutch ? "Bestand is te groot (" + size + "). Maximale grootte is " + max
                                    : "File too large (" + size + "). Maximum size is " + max);
}

}  // namespace tavrix
