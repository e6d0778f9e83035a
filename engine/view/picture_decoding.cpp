/*
 * Decodes picture bytes, scaled while they are read, into a pixbuf or a Cairo surface. The loader
 * announces the source size before it has pixels; onSizePrepared() then asks pictureDecodeSize()
 * for the size to decode to, or refuses the picture. PictureSizeCheck brings the source size and
 * the refusal back to the caller. decodePictureSurface() also turns the picture upright and
 * converts its pixels.
 */
#include "engine/view/picture_decoding.h"

#include <algorithm>
#include <cstring>

namespace engine::view {

PictureDecodeSize pictureDecodeSize(int width, int height, PictureFit fit) {
  // Widened before multiplying, so that two large sides cannot overflow int.
  if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPicturePixels) return {.refused = true};
  long long w = width, h = height;
  // Fits inside the box with the ratio kept: 4000x3000 into 800x800 compares 3200000 with 2400000,
  // so the width is 800 and the height 3000 * 800 / 4000 = 600. A side that rounds down to 0
  // becomes 1.
  if (fit.width > 0 && fit.height > 0 && fit.contain) {
    // The side that would overflow is the one given.
    const bool wide = w * fit.height >= h * fit.width;
    w = wide ? fit.width : std::max(1LL, w * fit.height / h);
    h = wide ? std::max(1LL, h * fit.width / width) : fit.height;
  } else if (fit.width > 0 || fit.height > 0) {
    // A single given side sets the other by the ratio; with both given and no contain, each is
    // taken as it is and the ratio may change.
    w = fit.width > 0 ? fit.width : std::max(1LL, w * fit.height / height);
    h = fit.height > 0 ? fit.height : std::max(1LL, h * fit.width / width);
  }
  // One side larger than the source is enough to go back to the source size for both.
  if (!fit.enlarge && (w > width || h > height)) w = width, h = height;
  if (const long long longer = std::max(w, h); longer > kMaxKeptSide) {
    w = std::max(1LL, w * kMaxKeptSide / longer);
    h = std::max(1LL, h * kMaxKeptSide / longer);
  }
  return {.width = static_cast<int>(w), .height = static_cast<int>(h)};
}

namespace {

struct SizeHook {
  PictureFit fit;
  PictureSizeCheck* check;
};

void onSizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer data) {
  auto* hook = static_cast<SizeHook*>(data);
  hook->check->sourceWidth = width;
  hook->check->sourceHeight = height;
  const PictureDecodeSize size = pictureDecodeSize(width, height, hook->fit);
  hook->check->refused = size.refused;
  // A size of nothing makes the picture's reader stop before it takes any
  // memory for the pixels.
  if (size.refused) {
    gdk_pixbuf_loader_set_size(loader, 0, 0);
  } else if (size.width != width || size.height != height) {
    gdk_pixbuf_loader_set_size(loader, size.width, size.height);
  }
}

// GLib calls this when the signal's closure goes, so the hook lives as long as the handler.
void freeHook(gpointer data, GClosure*) { delete static_cast<SizeHook*>(data); }

}  // namespace

GdkPixbufLoader* newPictureLoader(const std::uint8_t* data, std::size_t size) {
  static constexpr unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  GdkPixbufLoader* loader = nullptr;
  // The size is tested first, so that the comparison never reads past the data.
  if (size >= sizeof png && std::memcmp(data, png, sizeof png) == 0) {
    loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  } else if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) {
    loader = gdk_pixbuf_loader_new_with_type("jpeg", nullptr);
  }
  // Also reached when no loader for the named type could be made; the plain loader detects the
  // format itself.
  return loader != nullptr ? loader : gdk_pixbuf_loader_new();
}

// The handler writes through the address of check, which must therefore outlive the loading.
void checkPictureSize(GdkPixbufLoader* loader, PictureFit fit, PictureSizeCheck& check) {
  g_signal_connect_data(loader, "size-prepared", G_CALLBACK(onSizePrepared), new SizeHook{fit, &check}, freeHook,
                        GConnectFlags{});
}

GdkPixbuf* decodePicture(const std::uint8_t* bytes, std::size_t size, PictureFit fit, PictureSizeCheck& check) {
  check = {};
  if (size == 0) return nullptr;
  GdkPixbufLoader* loader = newPictureLoader(bytes, size);
  checkPictureSize(loader, fit, check);
  const bool written = gdk_pixbuf_loader_write(loader, bytes, size, nullptr);
  // close() stands before written so that it runs even after a failed write: a loader has to be
  // closed before it is released.
  const bool read = gdk_pixbuf_loader_close(loader, nullptr) && written;
  GdkPixbuf* pixbuf = read && !check.refused ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  // The loader owns the pixbuf; this reference keeps it past the unref below and passes to the
  // caller.
  if (pixbuf != nullptr) g_object_ref(pixbuf);
  g_object_unref(loader);
  return pixbuf;
}

std::shared_ptr<cairo_surface_t> decodePictureSurface(const std::uint8_t* bytes, std::size_t size, PictureFit fit,
                                                      PictureSizeCheck& check) {
  GdkPixbuf* decoded = decodePicture(bytes, size, fit, check);
  if (decoded == nullptr) return nullptr;
  // Orientations 5 to 8 turn the picture a quarter: its sides swap.
  const char* orientation = gdk_pixbuf_get_option(decoded, "orientation");
  // Worked out now because the option's text belongs to decoded, which is released below.
  const bool turned = orientation != nullptr && orientation[0] >= '5' && orientation[0] <= '8';
  GdkPixbuf* pixbuf = gdk_pixbuf_apply_embedded_orientation(decoded);
  g_object_unref(decoded);
  if (pixbuf == nullptr) return nullptr;
  const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  cairo_surface_t* surface = cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, w, h);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || channels < 3) {
    cairo_surface_destroy(surface);
    g_object_unref(pixbuf);
    return nullptr;
  }
  // RGB(A) bytes into Cairo's native-endian words, the colours premultiplied.
  const guchar* from = gdk_pixbuf_read_pixels(pixbuf);
  const int fromStride = gdk_pixbuf_get_rowstride(pixbuf);
  unsigned char* to = cairo_image_surface_get_data(surface);
  const int toStride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    const guchar* in = from + static_cast<std::ptrdiff_t>(y) * fromStride;
    auto* out = reinterpret_cast<std::uint32_t*>(to + static_cast<std::ptrdiff_t>(y) * toStride);
    for (int x = 0; x < w; ++x, in += channels) {
      const std::uint32_t a = alpha ? in[3] : 255;
      // Rounds to the nearest: colour 200 at alpha 128 gives (25600 + 127) / 255 = 100; at alpha
      // 255 the colour is unchanged.
      auto times = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      out[x] = (a << 24) | (times(in[0]) << 16) | (times(in[1]) << 8) | times(in[2]);
    }
  }
  // Cairo has to be told of pixels written behind its back.
  cairo_surface_mark_dirty(surface);
  g_object_unref(pixbuf);
  const double sourceWidth = turned ? check.sourceHeight : check.sourceWidth;
  const double sourceHeight = turned ? check.sourceWidth : check.sourceHeight;
  if (sourceWidth > 0 && sourceHeight > 0 && (sourceWidth != w || sourceHeight != h)) {
    // The surface keeps the source's measure in user units: 600 pixels decoded from 3000 get the
    // scale 0.2 and still count as 3000 wide.
    cairo_surface_set_device_scale(surface, w / sourceWidth, h / sourceHeight);
  }
  return std::shared_ptr<cairo_surface_t>(surface, &cairo_surface_destroy);
}

}  // namespace engine::view
