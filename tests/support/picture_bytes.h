#pragma once

// Pictures as encoded bytes for the tests of the readers of pictures: a PNG
// of one colour, and a PNG that claims a size in its header and holds next
// to nothing after it (what a few bytes from outside can claim).

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace test_pictures {

// A PNG of one colour.
inline std::shared_ptr<const std::vector<std::uint8_t>> png(std::uint32_t rgb, int w = 200, int h = 100) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  auto bytes = std::make_shared<std::vector<std::uint8_t>>();
  cairo_surface_write_to_png_stream(
      surface,
      [](void* out, const unsigned char* data, unsigned int n) {
        auto* v = static_cast<std::vector<std::uint8_t>*>(out);
        v->insert(v->end(), data, data + n);
        return CAIRO_STATUS_SUCCESS;
      },
      bytes.get());
  cairo_surface_destroy(surface);
  return bytes;
}

// A PNG that names a size of width by height in its header and holds
// almost nothing after it: what a few bytes can claim.
inline std::shared_ptr<const std::vector<std::uint8_t>> pngClaiming(std::uint32_t width, std::uint32_t height) {
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(
      std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'});
  auto chunk = [&](const char* type, std::vector<std::uint8_t> data) {
    auto put32 = [&](std::uint32_t v) {
      for (int shift = 24; shift >= 0; shift -= 8) bytes->push_back(static_cast<std::uint8_t>(v >> shift));
    };
    put32(static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    bytes->insert(bytes->end(), body.begin(), body.end());
    std::uint32_t crc = 0xffffffffu;
    for (std::uint8_t b : body) {
      crc ^= b;
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    put32(crc ^ 0xffffffffu);
  };
  std::vector<std::uint8_t> header;
  for (std::uint32_t v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  chunk("IHDR", header);
  chunk("IDAT", {0x78, 0x9c, 0x63, 0x00, 0x00});
  chunk("IEND", {});
  return bytes;
}

}  // namespace test_pictures
