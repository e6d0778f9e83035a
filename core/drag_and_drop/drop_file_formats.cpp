/*
 * Holds a fixed table of file formats with the MIME type names that stand for each, and finds the
 * format of a given name. A format is identified by its position: decodeDropFileFormat returns an
 * index into the span that knownDropFileFormats gives out. The look-up strips parameters and
 * trailing blanks, then compares whole names ignoring ASCII case. All the data is constant, so no
 * set-up call is needed.
 */
#include "core/drag_and_drop/drop_file_formats.h"

#include <array>

namespace tavrix {
namespace {

using Names = std::span<const std::string_view>;

// The spans in kFormats point into these arrays and do not own them, so the arrays need static
// storage. Within one array the order does not affect decoding, because any match gives the same
// index. An entry must contain no semicolon and no trailing blank, since the searched name has
// lost both and would not match it.
constexpr std::string_view kAac[] = {"audio/aac", "audio/x-aac"};
constexpr std::string_view kApk[] = {"application/vnd.android.package-archive"};
constexpr std::string_view kAvi[] = {"video/x-msvideo", "video/avi"};
constexpr std::string_view kBmp[] = {"image/bmp", "image/x-bmp"};
constexpr std::string_view kBz2[] = {"application/x-bzip2", "application/x-bzip"};
constexpr std::string_view kCsv[] = {"text/csv"};
constexpr std::string_view kDeb[] = {"application/vnd.debian.binary-package", "application/x-deb"};
constexpr std::string_view kDll[] = {"application/x-msdownload"};
constexpr std::string_view kDmg[] = {"application/x-apple-diskimage"};
constexpr std::string_view kDoc[] = {"application/msword"};
// Shares a long prefix with the pptx and xlsx names and differs only near the end, so matching by
// prefix could not tell the three apart.
constexpr std::string_view kDocx[] = {"application/vnd.openxmlformats-officedocument.wordprocessingml.document"};
constexpr std::string_view kExe[] = {"application/x-ms-dos-executable", "application/vnd.microsoft.portable-executable"};
constexpr std::string_view kFlv[] = {"video/x-flv"};
constexpr std::string_view kGif[] = {"image/gif"};
constexpr std::string_view kGzip[] = {"application/gzip", "application/x-gzip"};
constexpr std::string_view kHeic[] = {"image/heic"};
constexpr std::string_view kHeif[] = {"image/heif"};
constexpr std::string_view kHtml[] = {"text/html"};
constexpr std::string_view kIco[] = {"image/vnd.microsoft.icon", "image/x-icon"};
constexpr std::string_view kIso[] = {"application/x-iso9660-image", "application/x-cd-image"};
constexpr std::string_view kJar[] = {"application/java-archive", "application/x-java-archive"};
constexpr std::string_view kJpeg[] = {"image/jpeg"};
constexpr std::string_view kJson[] = {"application/json"};
constexpr std::string_view kM4v[] = {"video/x-m4v"};
constexpr std::string_view kMkv[] = {"video/x-matroska"};
constexpr std::string_view kMov[] = {"video/quicktime"};
// Either name decodes to the same index, 26.
constexpr std::string_view kMp3[] = {"audio/mpeg", "audio/mp3"};
constexpr std::string_view kMp4[] = {"video/mp4"};
constexpr std::string_view kMpeg[] = {"video/mpeg"};
constexpr std::string_view kMsi[] = {"application/x-msi", "application/x-ole-storage"};
// The part before the slash is all that separates "audio/ogg" from "video/ogg" in the next array,
// so it has to be compared too.
constexpr std::string_view kOga[] = {"audio/ogg", "audio/x-vorbis+ogg"};
constexpr std::string_view kOgv[] = {"video/ogg", "video/x-theora+ogg"};
constexpr std::string_view kPdf[] = {"application/pdf"};
// Listed without a charset, because decoding cuts parameters off before it compares.
constexpr std::string_view kTxt[] = {"text/plain"};
constexpr std::string_view kPng[] = {"image/png"};
constexpr std::string_view kPpt[] = {"application/vnd.ms-powerpoint"};
constexpr std::string_view kPptx[] = {"application/vnd.openxmlformats-officedocument.presentationml.presentation"};
constexpr std::string_view kRar[] = {"application/vnd.rar", "application/x-rar-compressed"};
constexpr std::string_view kRpm[] = {"application/x-rpm"};
constexpr std::string_view kRtf[] = {"application/rtf", "text/rtf"};
constexpr std::string_view k7z[] = {"application/x-7z-compressed"};
constexpr std::string_view kSvg[] = {"image/svg+xml"};
constexpr std::string_view kTar[] = {"application/x-tar"};
constexpr std::string_view kTiff[] = {"image/tiff"};
constexpr std::string_view kTs[] = {"video/mp2t"};
constexpr std::string_view kWav[] = {"audio/wav", "audio/x-wav"};
constexpr std::string_view kWebm[] = {"video/webm"};
constexpr std::string_view kWebp[] = {"image/webp"};
constexpr std::string_view kWmv[] = {"video/x-ms-wmv"};
constexpr std::string_view kXls[] = {"application/vnd.ms-excel"};
constexpr std::string_view kXlsx[] = {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"};
constexpr std::string_view kXz[] = {"application/x-xz"};
constexpr std::string_view kZip[] = {"application/zip", "application/x-zip-compressed"};

// The position of a row is its identity: AAC audio is 0 and the ZIP archive 53. A row inserted in
// the middle shifts the index of every later one, which matters to code that keeps or hard-codes
// an index. The "web file" row has no names, so it appears in the list of formats but decoding
// never returns it.
constexpr std::array kFormats = {
    DropFileFormat{"AAC audio", Names(kAac)},
    DropFileFormat{"Android package", Names(kApk)},
    DropFileFormat{"AVI video", Names(kAvi)},
    DropFileFormat{"BMP image", Names(kBmp)},
    DropFileFormat{"bzip2 archive", Names(kBz2)},
    DropFileFormat{"CSV text", Names(kCsv)},
    DropFileFormat{"Debian package", Names(kDeb)},
    DropFileFormat{"Windows library", Names(kDll)},
    DropFileFormat{"Apple disk image", Names(kDmg)},
    DropFileFormat{"Word document (doc)", Names(kDoc)},
    DropFileFormat{"Word document (docx)", Names(kDocx)},
    DropFileFormat{"Windows executable", Names(kExe)},
    DropFileFormat{"Flash video", Names(kFlv)},
    DropFileFormat{"GIF image", Names(kGif)},
    DropFileFormat{"gzip archive", Names(kGzip)},
    DropFileFormat{"HEIC image", Names(kHeic)},
    DropFileFormat{"HEIF image", Names(kHeif)},
    DropFileFormat{"HTML file", Names(kHtml)},
    DropFileFormat{"icon", Names(kIco)},
    DropFileFormat{"ISO disk image", Names(kIso)},
    DropFileFormat{"JAR archive", Names(kJar)},
    DropFileFormat{"JPEG image", Names(kJpeg)},
    DropFileFormat{"JSON file", Names(kJson)},
    DropFileFormat{"M4V video", Names(kM4v)},
    DropFileFormat{"Matroska video", Names(kMkv)},
    DropFileFormat{"QuickTime movie", Names(kMov)},
    DropFileFormat{"MP3 audio", Names(kMp3)},
    DropFileFormat{"MP4 video", Names(kMp4)},
    DropFileFormat{"MPEG video", Names(kMpeg)},
    DropFileFormat{"MSI installer", Names(kMsi)},
    DropFileFormat{"Ogg audio", Names(kOga)},
    DropFileFormat{"Ogg video", Names(kOgv)},
    DropFileFormat{"PDF document", Names(kPdf)},
    DropFileFormat{"plain text file", Names(kTxt)},
    DropFileFormat{"PNG image", Names(kPng)},
    DropFileFormat{"PowerPoint presentation (ppt)", Names(kPpt)},
    DropFileFormat{"PowerPoint presentation (pptx)", Names(kPptx)},
    DropFileFormat{"RAR archive", Names(kRar)},
    DropFileFormat{"RPM package", Names(kRpm)},
    DropFileFormat{"RTF document", Names(kRtf)},
    DropFileFormat{"7-Zip archive", Names(k7z)},
    DropFileFormat{"SVG image", Names(kSvg)},
    DropFileFormat{"tar archive", Names(kTar)},
    DropFileFormat{"TIFF image", Names(kTiff)},
    DropFileFormat{"MPEG-2 transport stream", Names(kTs)},
    DropFileFormat{"WAV audio", Names(kWav)},
    DropFileFormat{"web file", Names()},
    DropFileFormat{"WebM video", Names(kWebm)},
    DropFileFormat{"WebP image", Names(kWebp)},
    DropFileFormat{"WMV video", Names(kWmv)},
    DropFileFormat{"Excel workbook (xls)", Names(kXls)},
    DropFileFormat{"Excel workbook (xlsx)", Names(kXlsx)},
    DropFileFormat{"xz archive", Names(kXz)},
    DropFileFormat{"ZIP archive", Names(kZip)},
};
// Adding or removing a row stops the build until this number is changed as well. It checks the
// count only, so swapped rows pass unnoticed.
static_assert(kFormats.size() == 54);

// Folds only A to Z, so the result does not depend on the locale; bytes outside ASCII must match
// exactly.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // Equal lengths also keep b[i] within range in the loop, which is bounded by a alone.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    // Changes the local copy only: 'P' is 80, and 80 - 65 + 97 gives 112, 'p'. The range test
    // leaves digits, '/', '.' and '-' as they are.
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// The span views static data, so it stays valid for the whole run and the caller has nothing to
// free.
std::span<const DropFileFormat> knownDropFileFormats() { return kFormats; }

// "Text/Plain ; charset=utf-8" is cut to "Text/Plain ", loses its blank and matches "text/plain",
// giving index 33. Leading blanks and tabs are kept, so a name that starts with one matches
// nothing.
std::optional<std::size_t> decodeDropFileFormat(std::string_view platformName) {
  // "text/plain;charset=utf-8" names plain text too.
  if (auto semicolon = platformName.find(';'); semicolon != std::string_view::npos) {
    // Cutting comes before trimming, because a blank in front of the semicolon becomes a trailing
    // one only now.
    platformName = platformName.substr(0, semicolon);
  }
  while (!platformName.empty() && platformName.back() == ' ') platformName.remove_suffix(1);
  // Reached with nothing left for an empty text, for blanks alone and for a text that starts with
  // a semicolon.
  if (platformName.empty()) return std::nullopt;
  // The first row with a match wins. No name stands in two rows now; if one were added to a second
  // row, the earlier row would hide it there.
  for (std::size_t i = 0; i < kFormats.size(); ++i) {
    // An empty span makes no passes, so a row without names is skipped without a special case.
    for (std::string_view name : kFormats[i].platformNames) {
      if (equalsIgnoringAsciiCase(name, platformName)) return i;
    }
  }
  // An unknown name is an ordinary result here and not an error, so callers must test the optional
  // before using it as an index.
  return std::nullopt;
}

}  // namespace tavrix
