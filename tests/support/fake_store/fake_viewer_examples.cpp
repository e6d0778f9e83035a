/*
 * Fills a folder of the fake store with one sample file of each of fifteen kinds.
 * seedViewerExamples first seeds the folder, then for each example seeds a file record and puts
 * the file's bytes in the fake storage under the path made from that record's id. The bytes come
 * from literals and generated tables, from cairo and gdk-pixbuf drawings, from GIF and MP4 data
 * put together by hand, or from a font on disk. drawScene supplies the picture for the PNG, the
 * JPEG and the PDF pages alike. The result maps each kind to its file id.
 */
#include "tests/support/fake_store/fake_viewer_examples.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

#include "tests/support/fake_service/fake_spreadsheets.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

namespace {

// A fixed time, so the seeded records do not differ from one run to the next.
constexpr const char* kExamplesCreatedAt = "2025-09-01T08:00:00.000Z";

// The write callback of cairo's PNG and PDF streams; closure is the std::string that collects the
// output. Cairo may call it many times, so it appends, and by length, since the data can hold zero
// bytes.
cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A poster-like picture: a sky, a sun, hills and a title.
void drawScene(cairo_t* cr, double w, double h, const char* title) {
  // Positions and sizes are fractions of w and h, so the scene keeps its layout at any size: at
  // 960 by 640 the sun lies at 720, 192 with radius 76.8. Each layer covers the one before, so the
  // sky comes first and the title last.
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.36, 0.62, 0.90);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.86, 0.93, 0.99);
  cairo_set_source(cr, sky);
  // Paint fills the whole clip region, not just w by h; a caller drawing on part of a page must
  // clip first.
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  cairo_set_source_rgb(cr, 1.0, 0.80, 0.25);
  cairo_arc(cr, w * 0.75, h * 0.3, h * 0.12, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.30, 0.62, 0.32);
  cairo_move_to(cr, 0, h * 0.75);
  cairo_curve_to(cr, w * 0.3, h * 0.55, w * 0.6, h * 0.9, w, h * 0.65);
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.13, 0.2, 0.35);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, h * 0.09);
  cairo_move_to(cr, w * 0.06, h * 0.16);
  cairo_show_text(cr, title);
}

// The surface holds its own reference to the pixels, so the context can go before the PNG is
// written.
std::string png(int w, int h, const char* title) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  drawScene(cr, w, h, title);
  cairo_destroy(cr);
  std::string bytes;
  cairo_surface_write_to_png_stream(surface, appendTo, &bytes);
  cairo_surface_destroy(surface);
  return bytes;
}

// Cairo writes no JPEG itself, so the pixels are repacked as three bytes each and handed to
// gdk-pixbuf.
std::string jpeg(int w, int h, const char* title) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  drawScene(cr, w, h, title);
  cairo_destroy(cr);
  // Pending drawing must reach the pixel memory before it is read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<guchar> rgb(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // RGB24 keeps each pixel in a 32-bit word of the machine's byte order with the top byte
      // unused, so shifts give the channels on any machine: 0x00FFCC40 becomes 255, 204, 64. Rows
      // start stride bytes apart, as cairo decides.
      const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
      guchar* out = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
      out[0] = (pixel >> 16) & 0xff;
      out[1] = (pixel >> 8) & 0xff;
      out[2] = pixel & 0xff;
    }
  }
  cairo_surface_destroy(surface);
  // The pixbuf borrows the rgb memory without copying it, so the vector must outlive it; no
  // destroy callback is given because the vector frees itself.
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(rgb.data(), GDK_COLORSPACE_RGB, FALSE, 8, w, h, w * 3, nullptr, nullptr);
  gchar* buffer = nullptr;
  gsize size = 0;
  gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "jpeg", nullptr, "quality", "90", nullptr);
  // When saving fails, buffer stays null and size 0, which gives an empty string instead of an
  // error.
  std::string bytes(buffer ? buffer : "", size);
  g_free(buffer);
  g_object_unref(pixbuf);
  return bytes;
}

// A4 pages, each a picture with its title over lines of text and its page
// number.
std::string pdfPages(const std::vector<std::string>& titles) {
  std::string bytes;
  // A4 in points, the unit of cairo's PDF surfaces: 210 by 297 mm at 72 points to the inch.
  const double w = 595.28, h = 841.89;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendTo, &bytes, w, h);
  cairo_t* cr = cairo_create(surface);
  const int pages = static_cast<int>(titles.size());
  for (int page = 0; page < pages; ++page) {
    // Clip and translation both end at the restore, so the text below is placed in page
    // coordinates. Without the clip the sky would cover the whole page.
    cairo_save(cr);
    cairo_rectangle(cr, 40, 40, w - 80, h * 0.45);
    cairo_clip(cr);
    cairo_translate(cr, 40, 40);
    drawScene(cr, w - 80, h * 0.45, titles[static_cast<std::size_t>(page)].c_str());
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    for (int line = 0; line < 14; ++line) {
      // The picture ends at about y 419; the lines run from about 469 to 781, above the page
      // number at about 802. Every third line is left blank, so the text falls into short
      // paragraphs.
      cairo_move_to(cr, 48, h * 0.45 + 90 + line * 24);
      cairo_show_text(cr, line % 3 == 2 ? "" : "Every shop orders its share of the week's posters in the campaign application.");
    }
    cairo_set_font_size(cr, 11);
    cairo_move_to(cr, w - 110, h - 40);
    cairo_show_text(cr, ("Page " + std::to_string(page + 1) + " of " + std::to_string(pages)).c_str());
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing the surface writes the rest of the PDF through appendTo, so it has to happen before
  // bytes is returned.
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return bytes;
}

// A brochure of three A4 pages.
std::string pdf() { return pdfPages({"Spring campaign", "Posters and flyers", "Order before Friday"}); }

// An animated GIF: a ring of eight dots, one of them lit, going round. The
// picture data is written as literal codes with a clear code often enough
// that the code width never grows, which every reader takes.
std::string gif() {
  const int size = 96, frames = 8;
  std::string out = "GIF89a";
  // GIF stores its 16-bit numbers low byte first: 96 is written as 60 00 in hex.
  auto u16 = [&out](int v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
  };
  u16(size);
  u16(size);
  out.push_back(static_cast<char>(0xF2));  // a global table of 8 colours
  out.push_back(0);
  out.push_back(0);
  const unsigned char palette[8][3] = {{255, 255, 255}, {210, 220, 235}, {30, 136, 229}, {13, 71, 161},
                                       {0, 0, 0},       {0, 0, 0},       {0, 0, 0},      {0, 0, 0}};
  for (const auto& c : palette) out.append(reinterpret_cast<const char*>(c), 3);
  out += "\x21\xFF\x0BNETSCAPE2.0\x03\x01";  // loop for ever
  u16(0);
  out.push_back(0);
  for (int frame = 0; frame < frames; ++frame) {
    out += "\x21\xF9\x04";
    // Leaves each frame in place with no transparent colour; the next frame covers the full
    // picture anyway.
    out.push_back(0x04);
    u16(10);  // a tenth of a second
    out.push_back(0);
    out.push_back(0);
    out.push_back(0x2C);
    u16(0);
    u16(0);
    u16(size);
    u16(size);
    out.push_back(0);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size, 0);
    for (int dot = 0; dot < 8; ++dot) {
      const double angle = dot * std::numbers::pi / 4;
      // The dots have radius 8 on a ring of radius 30 round the centre at 48, so they stay inside
      // the 96 pixels. Neighbours are about 23 apart and do not overlap.
      const double cx = size / 2.0 + std::cos(angle) * 30, cy = size / 2.0 + std::sin(angle) * 30;
      // The lit dot is darkest and the one before it is half lit, as a trail. Adding 7 modulo 8
      // steps back by one without going negative: in frame 0, dot 0 gets colour 3 and dot 7 colour
      // 2.
      const unsigned char color = dot == frame ? 3 : (dot == (frame + 7) % 8 ? 2 : 1);
      for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
          if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= 64) pixels[static_cast<std::size_t>(y) * size + x] = color;
        }
      }
    }
    // Eight colours need 3 bits, so codes 0 to 7 are pixels, 8 clears the table and 9 ends the
    // data. Codes start one bit wider, at 4 bits.
    const int minimum = 3, clear = 1 << minimum, end = clear + 1, width = minimum + 1;
    std::string data;
    std::uint32_t bits = 0;
    int count = 0;
    auto emit = [&](int code) {
      // Codes are packed from the lowest bit up: a clear (8) followed by colour 1 gives the byte
      // 0x18.
      bits |= static_cast<std::uint32_t>(code) << count;
      count += width;
      while (count >= 8) {
        data.push_back(static_cast<char>(bits & 0xff));
        bits >>= 8;
        count -= 8;
      }
    };
    int run = 0;
    emit(clear);
    for (unsigned char p : pixels) {
      // A reader adds a table entry for each pixel after the first since a clear. Six pixels fill
      // entries 10 to 14, so the next free code is still below 16, where codes would grow to 5
      // bits.
      if (run == clear - 2) {
        emit(clear);
        run = 0;
      }
      emit(p);
      ++run;
    }
    emit(end);
    // The 9216 pixels, 1536 clears and one end code make 10753 codes of 4 bits, so half a byte is
    // left over here.
    if (count > 0) data.push_back(static_cast<char>(bits & 0xff));
    out.push_back(static_cast<char>(minimum));
    // GIF data goes in blocks of at most 255 bytes, each led by its length, and a zero length
    // closes the frame. The 5377 bytes here make 21 full blocks and one of 22.
    for (std::size_t i = 0; i < data.size(); i += 255) {
      const std::size_t n = std::min<std::size_t>(255, data.size() - i);
      out.push_back(static_cast<char>(n));
      out.append(data, i, n);
    }
    out.push_back(0);
  }
  out.push_back(0x3B);
  return out;
}

// The smallest MP4 the desktop's players recognise as one: its file type
// box and an empty media box.
std::string mp4() {
  std::string out;
  auto box = [&out](const char* type, const std::string& body) {
    // The length is big-endian and counts its own 4 bytes and the 4 of the type, so an empty box
    // says 8.
    const std::uint32_t length = static_cast<std::uint32_t>(8 + body.size());
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((length >> shift) & 0xff));
    out.append(type, 4);
    out += body;
  };
  // The explicit length of 20 keeps the zero bytes inside the literal; without it the string would
  // stop after "isom".
  box("ftyp", std::string("isom\0\0\x02\0isomiso2mp41", 20));
  box("free", "");
  box("mdat", "");
  return out;
}

// A path that cannot be opened gives an empty string and no error, so the font example is then an
// empty file.
std::string fileBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The last line spells its accents, euro sign and dash as UTF-8 bytes, whatever encoding the
// compiler assumes for the source.
constexpr const char* kText =
    "Tavrix print-on-demand: notes for the shops\n"
    "============================================\n"
    "\n"
    "Every week head office publishes the campaign. Each shop orders its share of the posters,\n"
    "flyers and window stickers before Friday, 12:00; the print shop delivers on Tuesday.\n"
    "\n"
    "Opening hours of the help desk: Monday to Friday, 8:30 to 17:00.\n"
    "Telefoon: 030 123 45 67. Mail: helpdesk@tavrix.test\n"
    "\n"
    "A very long line follows, which the viewer wraps at the width of its window instead of cutting it off: "
    "the quick brown fox jumps over the lazy dog, de snelle bruine vos springt over de luie hond, "
    "and the line goes on until it has said everything it had to say.\n"
    "\n"
    "Caf\xC3\xA9 \xE2\x82\xAC 3,50 \xE2\x80\x94 na\xC3\xAFve r\xC3\xA9sum\xC3\xA9\n";

// The program caps each order at 250, so its main would print 450 for 120, 80 and 300.
constexpr const char* kJava =
    "package test.tavrix.examples;\n"
    "\n"
    "import java.util.List;\n"
    "\n"
    "/** Counts the posters a shop ordered. */\n"
    "public final class PosterCount {\n"
    "  private static final int MAX_PER_SHOP = 250;\n"
    "\n"
    "  public static int total(List<Integer> orders) {\n"
    "    int sum = 0;\n"
    "    for (int amount : orders) {\n"
    "      // Never more than a shop may order.\n"
    "      sum += Math.min(amount, MAX_PER_SHOP);\n"
    "    }\n"
    "    return sum;\n"
    "  }\n"
    "\n"
    "  public static void main(String[] args) {\n"
    "    System.out.println(\"Total: \" + total(List.of(120, 80, 300)));\n"
    "  }\n"
    "}\n";

// Holds each JSON value type, with nested objects and an empty array among them.
constexpr const char* kJson = R"x({
  "campaign": "Spring 2025",
  "week": 14,
  "published": true,
  "budget": 12500.5,
  "approvedBy": null,
  "items": [
    {"name": "Poster A2", "amount": 250, "formats": ["A2", "A3"]},
    {"name": "Flyer A5", "amount": 5000, "formats": ["A5"]},
    {"name": "Window sticker", "amount": 40, "formats": []}
  ],
  "shops": {"0412": "Utrecht Centrum", "0413": "Amersfoort"}
})x";

// The declaration follows the opening bracket directly, because XML allows nothing before it. The
// CDATA section holds angle brackets that are text, not tags.
constexpr const char* kXml = R"x(<?xml version="1.0" encoding="UTF-8"?>
<catalogue week="14"><!-- the week's items -->
<item code="P-A2"><name>Poster A2</name><amount unit="pieces">250</amount></item>
<item code="F-A5"><name>Flyer A5</name><amount unit="pieces">5000</amount><note><![CDATA[Print <both> sides]]></note></item>
<item code="S-W"><name>Window sticker</name><amount unit="pieces">40</amount></item>
</catalogue>
)x";

constexpr const char* kMarkdown =
    "# Campaign notes\n"
    "\n"
    "The **spring campaign** starts in *week 14*. Read the [order guide](https://example.test/orders) "
    "before you order, or mail <helpdesk@tavrix.test>.\n"
    "\n"
    "## What to order\n"
    "\n"
    "1. Posters A2 for the window\n"
    "2. Flyers A5 for the till\n"
    "   - at most 5,000 a shop\n"
    "   - printed on both sides\n"
    "3. Window stickers\n"
    "\n"
    "- [x] Prices checked\n"
    "- [ ] Order placed\n"
    "\n"
    "| Item | Amount | Price |\n"
    "| --- | ---: | ---: |\n"
    "| Poster A2 | 250 | 0.80 |\n"
    "| Flyer A5 | 5000 | 0.04 |\n"
    "\n"
    "> Orders close on Friday at 12:00.\n"
    "\n"
    "```\n"
    "total = posters * 0.80 + flyers * 0.04\n"
    "```\n"
    "\n"
    "---\n"
    "\n"
    "A local link such as [the price list](prices.csv) is not opened.\n";

// The x delimiter is needed here: the script link contains a closing bracket followed by a quote,
// which would end a plain raw string.
constexpr const char* kHtml = R"x(<!DOCTYPE html>
<html><head><title>Welcome</title><style>h1 { color: red; }</style>
<script>alert("never run");</script></head>
<body>
<h1>Welcome to the spring campaign</h1>
<p>Order your <strong>posters</strong> and <em>flyers</em> in the
<a href="https://example.test/campaign">campaign application</a>.</p>
<h2>Dates</h2>
<ul><li>Published: Monday, week 14</li><li>Orders close: <b>Friday 12:00</b></li><li>Delivery: Tuesday</li></ul>
<h2>Contact</h2>
<ol><li>Ask your region manager</li><li>Mail <a href="mailto:helpdesk@tavrix.test">the help desk</a></li></ol>
<blockquote>Print shop: open from 8:30 to 17:00.</blockquote>
<table><tr><th>Item</th><th>Amount</th></tr><tr><td>Poster A2</td><td>250</td></tr><tr><td>Flyer A5</td><td>5000</td></tr></table>
<pre>code  stays   as it is</pre>
<p>A link to <a href="javascript:alert(1)">a script</a> is never followed.</p>
</body></html>
)x";

constexpr const char* kSvg = R"x(<svg xmlns="http://www.w3.org/2000/svg" width="480" height="320" viewBox="0 0 480 320">
<rect width="480" height="320" rx="24" fill="#0d47a1"/>
<circle cx="380" cy="90" r="50" fill="#ffca28"/>
<path d="M0 250 C120 180 260 300 480 210 L480 320 L0 320 Z" fill="#43a047"/>
<text x="36" y="92" font-family="DejaVu Sans" font-size="44" font-weight="bold" fill="#ffffff">Tavrix</text>
<text x="38" y="132" font-family="DejaVu Sans" font-size="20" fill="#bbdefb">print on demand</text>
</svg>
)x";

// Semicolons separate the fields, so prices can have a decimal comma without quotes. Row 7 reads
// P-1007;Window sticker 2;30x30;25;3,17. The cents run from 10 to 69, so they have two digits in
// each row.
std::string spreadsheet() {
  std::string out = "@code;item;format;amount;price\n";
  const char* items[] = {"Poster", "Flyer", "Window sticker", "Banner", "Folder"};
  const char* formats[] = {"A2", "A5", "30x30", "200x80", "A4"};
  for (int i = 0; i < 60; ++i) {
    out += "P-" + std::to_string(1000 + i) + ";" + items[i % 5] + " " + std::to_string(i / 5 + 1) + ";" + formats[i % 5] +
           ";" + std::to_string(25 * (i % 7 + 1)) + ";" + std::to_string(i % 4) + "," + std::to_string(10 + i % 90) + "\n";
  }
  return out;
}

// The week's order as a workbook, with its header row marked.
std::string workbook() {
  SheetRows rows{{"@shop", "item", "amount", "price", "note"}};
  const char* shops[] = {"0412 Utrecht Centrum", "0413 Amersfoort", "0414 Zeist"};
  const char* items[] = {"Poster A2", "Flyer A5", "Window sticker"};
  for (int i = 0; i < 9; ++i) {
    // Three rows for each shop, one for each item. Row 4 is Amersfoort, Flyer A5, 50, 1.75, with
    // the note; its ampersand is a character that the XML inside a workbook must escape.
    rows.push_back({shops[i / 3], items[i % 3], std::to_string(50 * (i % 4 + 1)), std::to_string(i % 3) + ".75",
                    i % 4 == 0 ? "before Friday & on time" : ""});
  }
  return xlsxWorkbook(rows);
}

}  // namespace

// The folder goes in first, since the files need its id as their parent. Seeding sends no
// notifications, and a null parentId puts the folder at the top.
FakeViewerExamples seedViewerExamples(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId,
                                      Json parentId) {
  FakeViewerExamples examples;
  auto folder = records.seed("TavrixFolder", Json{{"customerId", customerId},
                                                 {"parentId", std::move(parentId)},
                                                 {"name", "Voorbeelden"},
                                                 {"active", true},
                                                 {"createdAt", kExamplesCreatedAt},
                                                 {"userGroupIds", Json::array()}});
  examples.folderId = folder["id"].get<std::int64_t>();
  struct Example {
    const char* type;
    const char* name;
    const char* fileType;
    std::string bytes;
  };
  // Each call builds all the bytes anew. The first member becomes the key in the result, so it
  // must differ for each example; a repeated one would hide the earlier file's id.
  const Example files[] = {
      {"txt", "leesmij.txt", "txt", kText},
      {"code", "PosterCount.java", "java", kJava},
      {"json", "catalogus.json", "json", kJson},
      {"xml", "catalogus.xml", "xml", kXml},
      {"markdown", "notities.md", "md", kMarkdown},
      {"html", "welkom.html", "html", kHtml},
      {"pdf", "brochure.pdf", "pdf", pdf()},
      {"image", "poster.jpg", "jpg", jpeg(960, 640, "Spring campaign")},
      {"svg", "logo.svg", "svg", kSvg},
      {"gif", "laden.gif", "gif", gif()},
      {"png", "etalage.png", "png", png(800, 500, "Window display")},
      {"video", "clip.mp4", "mp4", mp4()},
      {"font", "DejaVuSans-Bold.ttf", "ttf", fileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")},
      {"spreadsheet", "prijzen.csv", "csv", spreadsheet()},
      {"xlsx", "bestelling.xlsx", "xlsx", workbook()},
  };
  for (const auto& example : files) {
    auto record = records.seed("TavrixFile", Json{{"customerId", customerId},
                                                  {"parentId", examples.folderId},
                                                  {"name", example.name},
                                                  {"active", true},
                                                  {"version", 1},
                                                  {"createdAt", kExamplesCreatedAt},
                                                  {"fileType", example.fileType}});
    const std::int64_t id = record["id"].get<std::int64_t>();
    // The path depends on the id the store gave, so the bytes can be placed only after the record
    // is seeded.
    storage.files[storage.filePath(customerId, id)] = example.bytes;
    examples.files[example.type] = id;
  }
  return examples;
}

// Gives other code the encoder behind the poster example, at a size and title of its choice; jpeg
// itself is local to this unit.
std::string FakeViewerExamples::jpegPicture(int width, int height, const char* title) { return jpeg(width, height, title); }

// One page for each title, in their order, so a caller can get a PDF of a chosen length.
std::string FakeViewerExamples::pdfOfPages(const std::vector<std::string>& titles) { return pdfPages(titles); }

}  // namespace tavrix::fake
