// The picture decoding's size path: any bytes decode to nothing or to a
// picture no larger than the decoded bounds allow, and a picture's header
// that claims more pixels than allowed is refused before its pixels are read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/view/picture_decoding.h"

using namespace engine::view;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks a fit, as a thumbnail or a viewer asks.
  const PictureFit fits[] = {{}, {.width = 64, .height = 64, .enlarge = true}, {.width = 0, .height = 48, .contain = false}};
  const PictureFit fit = size > 0 ? fits[data[0] % 3] : PictureFit{};
  PictureSizeCheck check;
  GdkPixbuf* pixbuf = decodePicture(data, size, fit, check);
  if (pixbuf == nullptr) return 0;
  if (check.refused) std::abort();
  const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
  if (w <= 0 || h <= 0 || w > kMaxKeptSide || h > kMaxKeptSide) std::abort();
  if (static_cast<long long>(check.sourceWidth) * check.sourceHeight > kMaxPicturePixels) std::abort();
  g_object_unref(pixbuf);
  return 0;
}
