#pragma once

// Pictures decoded from their encoded bytes within bounds. A picture's
// header names its size before any pixel is decoded: one of more than
// kMaxPicturePixels is refused there (a small file can name a picture of
// billions of pixels), and every other one is decoded no larger than it is
// shown, at most kMaxKeptSide pixels on its longer side, so that a large
// picture keeps a copy of the pixels it can show, not of all it has.

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine::view {

// 100 million pixels: 10,000 by 10,000.
inline constexpr long long kMaxPicturePixels = 100'000'000;
// A picture viewer shows at most this many pixels across without
// magnifying; zoomed in further it magnifies the kept copy.
inline constexpr int kMaxKeptSide = 4096;

// The size a picture of width by height is decoded at to fit width by
// height of fit (a side of 0 or less: any), never larger than it is and
// never over kMaxKeptSide; refused when it has more than kMaxPicturePixels
// or no pixels at all. With contain the picture fits inside both sides of
// fit, else a side given is kept and the other follows the proportions.
struct PictureFit {
  int width = 0;
  int height = 0;
  bool contain = true;
  // Kept at the size fit asks for also where that is larger than the picture.
  bool enlarge = false;
};
struct PictureDecodeSize {
  bool refused = false;
  int width = 0;
  int height = 0;
};
PictureDecodeSize pictureDecodeSize(int width, int height, PictureFit fit);

// A loader of the picture's own format where its first bytes name it (PNG,
// JPEG), else one that guesses the format: GdkPixbuf's guess reads the
// desktop's MIME database, some 0.3 MiB more resident memory, on its first
// use. A new reference.
GdkPixbufLoader* newPictureLoader(const std::uint8_t* data, std::size_t size);

// Sets the loader to decode at pictureDecodeSize once the picture's size is
// known, or to stop when the picture is refused; the result tells what it
// did and must outlive the loader's reading.
struct PictureSizeCheck {
  int sourceWidth = 0;
  int sourceHeight = 0;
  bool refused = false;
};
void checkPictureSize(GdkPixbufLoader* loader, PictureFit fit, PictureSizeCheck& check);

// The picture of bytes decoded as above (a new reference, or nullptr when
// the bytes are no picture or the picture is refused: check tells which).
GdkPixbuf* decodePicture(const std::uint8_t* bytes, std::size_t size, PictureFit fit, PictureSizeCheck& check);

// The same picture as a Cairo image surface for a painter of its own (no
// surface when it is none or refused: check tells which), turned as its
// file says. A picture kept smaller than it is carries the difference as the
// surface's device scale: drawn as a source, it covers the picture's own
// size in user units, one per pixel of the original.
std::shared_ptr<cairo_surface_t> decodePictureSurface(const std::uint8_t* bytes, std::size_t size, PictureFit fit,
                                                      PictureSizeCheck& check);

}  // namespace engine::view
