/*
 * Turns a token tree into one compact JSON string. IToken::toJson starts an empty string and
 * writeJson appends one object to it: the type name, then the fields the concrete class adds
 * through writeFields, then the children by recursion. The same string is passed down by
 * reference, so nothing is built twice and the text comes out in tree order. TokenJson puts a
 * comma before its key, which works because "type" has already been written. Enum values are
 * turned into text by indexing name tables, so tables and enums must keep the same order.
 */
#include "editor/pdflib_tokens/pdflib_tokens.h"

#include <charconv>

#include "editor/lettrix/extensions/lettrix_numbers.h"

namespace tavrix::pdflib {

// Indexed by the numeric value of TokenType, so an entry must sit at the position of its
// enumerator: Arc is value 1 and finds "Arc" at index 1. A name inserted in one list alone shifts
// the type names of the tokens after it.
const std::array<std::string_view, 55> kTokenTypeNames = {
    "Annotation", "Arc", "Blocks", "Border", "Circle", "Colors", "Document", "Ellipse", "Fill", "Fonts",
    "Graphicsstate", "Graphicsstates", "Image", "Imageblock", "Infoblock", "Layer", "Layers", "Line", "Loadfont",
    "Loadmasterpage", "Loadtemplate", "Makegraphicsstate", "Makelayer", "Makespotcolor", "Masterpages", "Mergepdf",
    "Page", "Path", "Pdf", "Pdfblock", "Pdflib", "Polygon", "Polyline", "Rectangle", "Rotate", "Save", "Scale",
    "Shape", "Skew", "Stroke", "Strokefillcontext", "Stylesheet", "Svg", "Templateblock", "Templateimage",
    "Templatepage", "Templatepdf", "Templates", "Templatetext", "Textblock", "Textflow", "Textframe", "Translate",
    "Triangle", "CDATA"};

std::string toString(TokenType t) { return "TokenType." + std::string(kTokenTypeNames[static_cast<std::size_t>(t)]); }
std::string toString(LineCap c) { return "LineCap." + std::string(kLineCapNames[static_cast<std::size_t>(c)]); }
std::string toString(LineJoin j) { return "LineJoin." + std::string(kLineJoinNames[static_cast<std::size_t>(j)]); }
std::string toString(BlockSubType b) { return "BlockSubType." + std::string(kBlockSubTypeNames[static_cast<std::size_t>(b)]); }

namespace {

// Copies stretches of ordinary bytes in one append and breaks off only at a byte that needs an
// escape. For a"b the quote at index 1 flushes "a", writes the escaped quote and sets plain to 2;
// the last append then adds "b".
void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Without the unsigned cast, UTF-8 bytes from 0x80 up would be negative where char is signed,
    // and would fall into the escape branch. As it is, they pass through unchanged.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text.data() + plain, i - plain);
    plain = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default: {
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    }
  }
  out.append(text.data() + plain, text.size() - plain);
  out += '"';
}

}  // namespace

// The comma comes first without a check, because writeJson has already put "type" into the object.
// The key itself is not escaped, so it must be a plain name without quotes or backslashes.
void TokenJson::key(std::string_view key) {
  out_ += ",\"";
  out_ += key;
  out_ += "\":";
}
void TokenJson::real(std::string_view k, double value) {
  key(k);
  lettrix::appendPdflibReal(out_, value, k);
}
void TokenJson::integer(std::string_view k, long long value) {
  key(k);
  // The longest long long, -9223372036854775808, takes 20 characters, so 24 are enough and the
  // conversion cannot run out of room. to_chars adds no terminating zero, hence the append up to
  // r.ptr.
  char buffer[24];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.append(buffer, r.ptr);
}
void TokenJson::boolean(std::string_view k, bool value) {
  key(k);
  out_ += value ? "true" : "false";
}
void TokenJson::text(std::string_view k, std::string_view value) {
  key(k);
  appendJsonString(out_, value);
}

std::string IToken::toJson() const {
  std::string out;
  writeJson(out);
  return out;
}

// The fields object shares out with this method, so the order of the calls here is the order of
// the JSON. A token without fields or children gives {"type":"Save","children":[]}.
void IToken::writeJson(std::string& out) const {
  out += "{\"type\":\"";
  out += kTokenTypeNames[static_cast<std::size_t>(type_)];
  out += '"';
  TokenJson fields(out);
  writeFields(fields);
  out += ",\"children\":";
  childrenToJson(children_, out);
  out += '}';
}

void IToken::childrenToJson(const Tokens& children, std::string& out) {
  out += '[';
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (i) out += ',';
    // The pointer is followed without a check, so a child list must not hold null entries.
    children[i]->writeJson(out);
  }
  out += ']';
}

// The grid size is the one value that varies; the other keys are constants of this writer.
void Pdflib::writeFields(TokenJson& j) const {
  j.boolean("logging", true);
  j.text("basepath", "");
  j.text("searchpath", "");
  j.boolean("showgrid", false);
  j.real("gridsize", gridsize_);
  j.boolean("verbose", false);
}

void Document::writeFields(TokenJson& j) const {
  j.text("filename", "");
  j.text("intermediate", "");
  j.text("tempdirname", "");
  j.text("options",
         "optimize=true linearize=true objectstreams={other} viewerpreferences={viewarea=media viewclip=bleed} "
         "openmode=layers");
  j.text("author", kAuthor);
  j.text("title", "");
  j.text("subject", "");
  j.text("imposition", "");
  j.text("metadata", "");
  j.text("filenamecomposer", "");
}

void Loadfont::writeFields(TokenJson& j) const {
  j.text("name", name);
  j.text("filename", filename);
  j.text("encoding", "unicode");
  j.text("options", "embedding=true");
}

// The four components go out as JSON strings just as they were passed in, while alpha is written
// as a number.
void Makespotcolor::writeFields(TokenJson& j) const {
  j.text("name", name);
  j.text("c", c);
  j.text("m", m);
  j.text("y", y);
  j.text("k", k);
  j.text("spot", "");
  j.real("alpha", alpha);
}

// Graphicsstate::writeFields writes the same "Overprint" name, so the two literals must be changed
// together for a use to name the state made here.
void Makegraphicsstate::writeFields(TokenJson& j) const {
  j.text("name", "Overprint");
  j.text("options", "overprintstroke=true blendmode=Multiply");
}

void Makelayer::writeFields(TokenJson& j) const {
  j.text("name", name_);
  // An absent option leaves the key out altogether, whereas a present but empty string is still
  // written as "options":"".
  if (options_) j.text("options", *options_);
}

void Cdata::writeFields(TokenJson& j) const { j.text("text", text_); }

// The base is initialised first and takes the children out of args; the remaining strings are then
// moved one by one, and no member of args is read after it has been moved from.
Page::Page(PageArgs args)
    : IToken(TokenType::Page, std::move(args.children)), width_(args.width), height_(args.height),
      options_(std::move(args.options)), mediabox_(std::move(args.mediabox)), trimbox_(std::move(args.trimbox)),
      bleedbox_(std::move(args.bleedbox)) {}

void Page::writeFields(TokenJson& j) const {
  j.real("width", width_);
  j.real("height", height_);
  j.text("master", "");
  j.integer("masterpage", 1);
  j.text("masterpages", "");
  j.text("template", "");
  j.integer("templatepage", 1);
  j.text("options", options_);
  j.text("mediabox", mediabox_);
  j.text("cropbox", "");
  j.text("trimbox", trimbox_);
  j.text("bleedbox", bleedbox_);
  j.text("artbox", "");
}

void Layer::writeFields(TokenJson& j) const { j.text("name", name_); }

void Graphicsstate::writeFields(TokenJson& j) const { j.text("name", "Overprint"); }

void Translate::writeFields(TokenJson& j) const {
  j.real("tx", tx_);
  j.real("ty", ty_);
}

void Rotate::writeFields(TokenJson& j) const { j.real("angle", angle_); }

void Scale::writeFields(TokenJson& j) const {
  j.real("sx", sx_);
  j.real("sy", sy_);
}

// Join and miter limit are fixed here; the cap is looked up by its enum value, so LineCap::round
// (1) becomes "round".
void Stroke::writeFields(TokenJson& j) const {
  j.real("weight", a_.weight);
  j.text("linecap", kLineCapNames[static_cast<std::size_t>(a_.linecap)]);
  j.text("linejoin", "miter");
  j.real("miterLimit", 4.0);
  j.real("alpha", a_.alpha);
  j.real("tint", a_.tint);
  j.text("color", a_.color);
  j.text("dashArray", "");
}

void Fill::writeFields(TokenJson& j) const {
  j.real("alpha", alpha_);
  j.real("tint", tint_);
  j.text("color", color_);
}

Rectangle::Rectangle(RectangleArgs args)
    : IToken(TokenType::Rectangle, std::move(args.children)), llx_(args.llx), lly_(args.lly), urx_(args.urx),
      ury_(args.ury), radius_(args.radius), clip_(args.clip), comment_(std::move(args.comment)) {}

void Rectangle::writeFields(TokenJson& j) const {
  j.real("llx", llx_);
  j.real("lly", lly_);
  j.real("urx", urx_);
  j.real("ury", ury_);
  // The test is for presence, not for zero: a radius set to 0 is written as a real, and an unset
  // one has no key.
  if (radius_) j.real("radius", *radius_);
  j.boolean("clip", clip_);
  if (comment_) j.text("comment", *comment_);
}

void Ellipse::writeFields(TokenJson& j) const {
  j.real("x", x_);
  j.real("y", y_);
  j.real("radiusx", rx_);
  j.real("radiusy", ry_);
  j.boolean("clip", clip_);
}

void Arc::writeFields(TokenJson& j) const {
  j.real("x", x_);
  j.real("y", y_);
  j.real("radius", r_);
  j.real("startAngle", start_);
  j.real("endAngle", end_);
  j.boolean("closed", closed_);
}

void Line::writeFields(TokenJson& j) const {
  j.real("llx", llx_);
  j.real("lly", lly_);
  j.real("urx", urx_);
  j.real("ury", ury_);
}

// The second corner is fixed at the origin and the third lies on y = 0, so the caller chooses just
// the first corner and the third one's x. With x 5, y 8 and x3 10 the corners are (5,8), (0,0) and
// (10,0).
void Triangle::writeFields(TokenJson& j) const {
  j.real("x", x_);
  j.real("y", y_);
  j.real("x2", 0.0);
  j.real("y2", 0.0);
  j.real("x3", x3_);
  j.real("y3", 0.0);
}

// The left edge is fixed at 0 and the rotation at 0, so a flow that must sit elsewhere or turned
// has to get that from other tokens around it.
void Textflow::writeFields(TokenJson& j) const {
  j.text("name", "");
  j.real("llx", 0.0);
  j.real("lly", lly_);
  j.real("urx", urx_);
  j.real("ury", ury_);
  j.real("rotate", 0.0);
  j.text("flowtype", "text");
  j.text("textoptions", textoptions_);
  j.text("options", options_);
}

void Image::writeFields(TokenJson& j) const {
  j.text("name", "");
  j.text("filename", a_.filename);
  j.real("x", a_.x);
  j.real("y", a_.y);
  j.real("width", a_.width);
  j.real("height", a_.height);
  j.real("alpha", a_.alpha);
  j.real("scale", a_.scale);
  j.text("options", a_.options);
}

void Pdf::writeFields(TokenJson& j) const {
  j.text("filename", a_.filename);
  // The page number goes through integer, so page 1 is written as 1 and not with a fraction as the
  // neighbouring measures are.
  j.integer("page", page_);
  j.real("x", a_.x);
  j.real("y", a_.y);
  j.real("width", a_.width);
  j.real("height", a_.height);
  j.text("options", a_.options);
  j.text("pdiusebox", pdiusebox_);
  j.real("rotate", 0.0);
  j.real("alpha", a_.alpha);
  j.real("scale", a_.scale);
}

}  // namespace tavrix::pdflib
