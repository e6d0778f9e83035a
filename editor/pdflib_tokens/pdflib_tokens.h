/*
 * Declares the tokens from which a PDF description is built, and the small writer that gives them
 * their JSON form. A tree is built from the leaves up: child tokens are made first, collected in a
 * Tokens vector and moved into the constructor of their parent. A call of toJson on the root then
 * walks the tree, with IToken writing the common frame and each class supplying its own keys
 * through the virtual writeFields. Tokens with many values take an argument struct with defaults,
 * so that a caller can name the ones it sets.
 */
#pragma once

// The PDF token tree: one PDF document as a tree of tokens, each standing for
// an operation or resource of the service's PDF renderer (document, pages,
// fonts, spot colours, layers, saved states and transformations, shapes with
// their paint, text flows, placed images and PDF pages). A tree is built for
// one export, written once as compact JSON and dropped; tokens own their
// children and do not change after construction.
//
// JSON of a token: "type" first (its TokenType name, "CDATA" for Cdata), the
// token's keys in their fixed order ("only when set" keys skipped when
// absent), "children" last. Reals are written with a fraction ("595.0"),
// integers without; option and box texts are carried unchanged.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix::pdflib {

// The values are array positions in kTokenTypeNames, so a new entry must go to the same place in
// both lists. Having a value here does not mean that a class exists: Annotation, for example, has
// none in this header.
enum class TokenType {
  Annotation, Arc, Blocks, Border, Circle, Colors, Document, Ellipse, Fill, Fonts, Graphicsstate, Graphicsstates,
  Image, Imageblock, Infoblock, Layer, Layers, Line, Loadfont, Loadmasterpage, Loadtemplate, Makegraphicsstate,
  Makelayer, Makespotcolor, Masterpages, Mergepdf, Page, Path, Pdf, Pdfblock, Pdflib, Polygon, Polyline, Rectangle,
  Rotate, Save, Scale, Shape, Skew, Stroke, Strokefillcontext, Stylesheet, Svg, Templateblock, Templateimage,
  Templatepage, Templatepdf, Templates, Templatetext, Textblock, Textflow, Textframe, Translate, Triangle, CDATA,
};
// The size is written out by hand: CDATA is value 54, so 55 entries are needed. Too few names in
// the definition would compile and leave empty strings at the end; too many would not compile.
extern const std::array<std::string_view, 55> kTokenTypeNames;

enum class LineCap { butt, round, projecting };
// Must follow the order of LineCap, since toString and Stroke::writeFields index it by the enum
// value.
inline constexpr std::array<std::string_view, 3> kLineCapNames = {"butt", "round", "projecting"};
enum class LineJoin { miter, round, bevel };
// Used by toString; Stroke has no join of its own to pass and writes a fixed text instead.
inline constexpr std::array<std::string_view, 3> kLineJoinNames = {"miter", "round", "bevel"};
// "undefined" is an ordinary fourth value with its own name, so toString can be called with it
// like with the others.
enum class BlockSubType { Text, Image, PDF, undefined };
inline constexpr std::array<std::string_view, 4> kBlockSubTypeNames = {"Text", "Image", "PDF", "undefined"};

// "TokenType.Arc", "LineCap.butt", "BlockSubType.PDF".
std::string toString(TokenType t);
std::string toString(LineCap c);
std::string toString(LineJoin j);
std::string toString(BlockSubType b);

// Declared ahead of the class because IToken itself holds a Tokens member, and the two aliases
// below need the name.
class IToken;
using TokenPtr = std::unique_ptr<IToken>;
using Tokens = std::vector<TokenPtr>;

// Writes the members of one token's JSON object.
class TokenJson {
 public:
  // Keeps a reference, not a copy, so the string must outlive the writer. The methods below append
  // in call order, and they expect an object that is already open and has its first member.
  explicit TokenJson(std::string& out) : out_(out) {}
  void real(std::string_view key, double value);
  void integer(std::string_view key, long long value);
  void boolean(std::string_view key, bool value);
  void text(std::string_view key, std::string_view value);

 private:
  // Writes the comma, the quoted key and the colon; the public methods call it before they write
  // their value.
  void key(std::string_view key);
  std::string& out_;
};

// The frame shared by the tokens. Owning the children through unique_ptr makes a token movable
// into one parent only and frees a whole subtree with its root.
class IToken {
 public:
  // Tokens are deleted through pointers to IToken, so the destructor must be virtual for the
  // strings and children of the concrete class to be released.
  virtual ~IToken() = default;
  TokenType type() const { return type_; }
  const Tokens& children() const { return children_; }
  // The compact JSON text of the token and its subtree.
  std::string toJson() const;
  // Appends to out and leaves what is already there, which lets a parent and its children share
  // one string.
  void writeJson(std::string& out) const;
  // Static, so a bare list of tokens can be written as a JSON array without a parent token around
  // it.
  static void childrenToJson(const Tokens& children, std::string& out);

 protected:
  // The vector is taken by value because its unique_ptr entries cannot be copied: a caller has to
  // move its list in. Leaving it out makes a token without children.
  explicit IToken(TokenType type, Tokens children = {}) : type_(type), children_(std::move(children)) {}
  // The keys between "type" and "children".
  virtual void writeFields(TokenJson&) const {}

 private:
  TokenType type_;
  Tokens children_;
};

// Tokens that place a picture with a border of the renderer's.
class ITokenWithBorder : public IToken {
 protected:
  using IToken::IToken;
};

// A token without fields of its own.
#define TAVRIX_PDFLIB_CONTAINER(Name)                                       \
  class Name final : public IToken {                                        \
   public:                                                                  \
    explicit Name(Tokens children) : IToken(TokenType::Name, std::move(children)) {} \
  };
// The argument serves both as class name and as TokenType enumerator, so it must exist in the
// enum. These classes keep the empty writeFields of IToken and give just "type" and "children".
TAVRIX_PDFLIB_CONTAINER(Fonts)
TAVRIX_PDFLIB_CONTAINER(Colors)
TAVRIX_PDFLIB_CONTAINER(Graphicsstates)
TAVRIX_PDFLIB_CONTAINER(Layers)
TAVRIX_PDFLIB_CONTAINER(Stylesheet)
TAVRIX_PDFLIB_CONTAINER(Save)
TAVRIX_PDFLIB_CONTAINER(Strokefillcontext)
#undef TAVRIX_PDFLIB_CONTAINER

class Pdflib final : public IToken {
 public:
  Pdflib(double gridsize, Tokens children) : IToken(TokenType::Pdflib, std::move(children)), gridsize_(gridsize) {}
  // Public here although protected in IToken; writeJson reaches it by the virtual call, so that
  // makes no difference to the output.
  void writeFields(TokenJson& j) const override;

 private:
  double gridsize_;
};

class Document final : public IToken {
 public:
  // The document's fixed "author".
  static constexpr std::string_view kAuthor = "Tavrix template editor";
  explicit Document(Tokens children) : IToken(TokenType::Document, std::move(children)) {}
  void writeFields(TokenJson& j) const override;
};

// A leaf: the constructor takes no children, so the JSON has an empty list there.
class Loadfont final : public IToken {
 public:
  Loadfont(std::string name, std::string filename)
      : IToken(TokenType::Loadfont), name(std::move(name)), filename(std::move(filename)) {}
  void writeFields(TokenJson& j) const override;
  // "name: filename".
  std::string toString() const { return name + ": " + filename; }
  // Public but const, so they can be read from outside and not changed once the token exists. In
  // the constructor's initialisers the name inside std::move is the parameter, not the member.
  const std::string name, filename;
};

class Makespotcolor final : public IToken {
 public:
  // Five strings in a row are easy to mix up, and the compiler cannot tell them apart; the order
  // is name, then c, m, y, k.
  Makespotcolor(std::string name, std::string c, std::string m, std::string y, std::string k, double alpha = 1.0)
      : IToken(TokenType::Makespotcolor), name(std::move(name)), c(std::move(c)), m(std::move(m)), y(std::move(y)),
        k(std::move(k)), alpha(alpha) {}
  void writeFields(TokenJson& j) const override;
  const std::string name, c, m, y, k;
  const double alpha;
};

class Makegraphicsstate final : public IToken {
 public:
  Makegraphicsstate() : IToken(TokenType::Makegraphicsstate) {}
  void writeFields(TokenJson& j) const override;
};

class Makelayer final : public IToken {
 public:
  // Leaving options out and passing an empty string differ in the JSON: the first drops the key,
  // the second writes it with an empty value.
  explicit Makelayer(std::string name, std::optional<std::string> options = std::nullopt)
      : IToken(TokenType::Makelayer), name_(std::move(name)), options_(std::move(options)) {}
  void writeFields(TokenJson& j) const override;

 private:
  std::string name_;
  std::optional<std::string> options_;
};

class Cdata final : public IToken {
 public:
  explicit Cdata(std::string text, Tokens children = {}) : IToken(TokenType::CDATA, std::move(children)), text_(std::move(text)) {}
  void writeFields(TokenJson& j) const override;

 private:
  std::string text_;
};

// A value given for options replaces the default text as a whole, so a caller that adds an option
// and still wants topdown=true must repeat it. The box texts are written even when empty.
struct PageArgs {
  double width = 595.0;
  double height = 842.0;
  std::string options = "topdown=true";
  std::string mediabox{};
  std::string trimbox{};
  std::string bleedbox{};
  Tokens children{};
};

class Page final : public IToken {
 public:
  // With no argument this makes a page from the defaults of PageArgs, without children.
  explicit Page(PageArgs args = {});
  void writeFields(TokenJson& j) const override;

 private:
  double width_, height_;
  std::string options_, mediabox_, trimbox_, bleedbox_;
};

class Layer final : public IToken {
 public:
  Layer(std::string name, Tokens children) : IToken(TokenType::Layer, std::move(children)), name_(std::move(name)) {}
  void writeFields(TokenJson& j) const override;

 private:
  std::string name_;
};

class Graphicsstate final : public IToken {
 public:
  Graphicsstate() : IToken(TokenType::Graphicsstate) {}
  void writeFields(TokenJson& j) const override;
};

class Translate final : public IToken {
 public:
  Translate(double tx, double ty) : IToken(TokenType::Translate), tx_(tx), ty_(ty) {}
  void writeFields(TokenJson& j) const override;

 private:
  double tx_, ty_;
};

class Rotate final : public IToken {
 public:
  explicit Rotate(double angle) : IToken(TokenType::Rotate), angle_(angle) {}
  void writeFields(TokenJson& j) const override;

 private:
  double angle_;
};

class Scale final : public IToken {
 public:
  Scale(double sx, double sy) : IToken(TokenType::Scale), sx_(sx), sy_(sy) {}
  void writeFields(TokenJson& j) const override;

 private:
  double sx_, sy_;
};

// Starts with weight 0 and full alpha and tint, so a caller normally has to set at least the
// colour and the weight.
struct StrokeArgs {
  std::string color{};
  double weight = 0;
  double alpha = 1.0;
  LineCap linecap = LineCap::butt;
  double tint = 1.0;
};

class Stroke final : public IToken {
 public:
  explicit Stroke(StrokeArgs args) : IToken(TokenType::Stroke), a_(std::move(args)) {}
  void writeFields(TokenJson& j) const override;

 private:
  StrokeArgs a_;
};

class Fill final : public IToken {
 public:
  // alpha comes before tint; both are doubles, so swapped arguments would compile unnoticed.
  Fill(double alpha, double tint, std::string color)
      : IToken(TokenType::Fill), alpha_(alpha), tint_(tint), color_(std::move(color)) {}
  void writeFields(TokenJson& j) const override;

 private:
  double alpha_, tint_;
  std::string color_;
};

// radius and comment are optional because their keys are left out when unset; the other fields
// always have a value to write.
struct RectangleArgs {
  double llx = 0, lly = 0, urx = 0, ury = 0;
  std::optional<double> radius{};
  bool clip = false;
  std::optional<std::string> comment{};
  Tokens children{};
};

class Rectangle final : public IToken {
 public:
  explicit Rectangle(RectangleArgs args);
  void writeFields(TokenJson& j) const override;

 private:
  double llx_, lly_, urx_, ury_;
  std::optional<double> radius_;
  bool clip_;
  std::optional<std::string> comment_;
};

class Ellipse final : public IToken {
 public:
  Ellipse(double x, double y, double radiusx, double radiusy, bool clip, Tokens children)
      : IToken(TokenType::Ellipse, std::move(children)), x_(x), y_(y), rx_(radiusx), ry_(radiusy), clip_(clip) {}
  void writeFields(TokenJson& j) const override;

 private:
  double x_, y_, rx_, ry_;
  bool clip_;
};

class Arc final : public IToken {
 public:
  // The angles are kept and written as given: no range is enforced and start may be greater than
  // end.
  Arc(double x, double y, double radius, double startAngle, double endAngle, bool closed, Tokens children)
      : IToken(TokenType::Arc, std::move(children)), x_(x), y_(y), r_(radius), start_(startAngle), end_(endAngle),
        closed_(closed) {}
  void writeFields(TokenJson& j) const override;

 private:
  double x_, y_, r_, start_, end_;
  bool closed_;
};

class Line final : public IToken {
 public:
  Line(double llx, double lly, double urx, double ury) : IToken(TokenType::Line), llx_(llx), lly_(lly), urx_(urx), ury_(ury) {}
  void writeFields(TokenJson& j) const override;

 private:
  double llx_, lly_, urx_, ury_;
};

class Triangle final : public IToken {
 public:
  // Takes three coordinates only, as writeFields supplies the other three as zeros.
  Triangle(double x, double y, double x3, Tokens children)
      : IToken(TokenType::Triangle, std::move(children)), x_(x), y_(y), x3_(x3) {}
  void writeFields(TokenJson& j) const override;

 private:
  double x_, y_, x3_;
};

class Textflow final : public IToken {
 public:
  // The first argument is the lower y, not the left x: there is no llx here, and writeFields puts
  // 0 in its place.
  Textflow(double lly, double urx, double ury, std::string textoptions, std::string options, Tokens children)
      : IToken(TokenType::Textflow, std::move(children)), lly_(lly), urx_(urx), ury_(ury),
        textoptions_(std::move(textoptions)), options_(std::move(options)) {}
  void writeFields(TokenJson& j) const override;

 private:
  double lly_, urx_, ury_;
  std::string textoptions_, options_;
};

// Shared by Image and Pdf, which write the same values but in a different key order.
struct PlacementArgs {
  std::string filename{};
  double x = 0, y = 0, width = 0, height = 0;
  double alpha = 1.0, scale = 1.0;
  std::string options{};
};

class Image final : public ITokenWithBorder {
 public:
  explicit Image(PlacementArgs args) : ITokenWithBorder(TokenType::Image), a_(std::move(args)) {}
  void writeFields(TokenJson& j) const override;

 private:
  PlacementArgs a_;
};

class Pdf final : public ITokenWithBorder {
 public:
  // The page number and the box name stand outside PlacementArgs because Image has no use for
  // them.
  Pdf(PlacementArgs args, long long page, std::string pdiusebox)
      : ITokenWithBorder(TokenType::Pdf), a_(std::move(args)), page_(page), pdiusebox_(std::move(pdiusebox)) {}
  void writeFields(TokenJson& j) const override;

 private:
  PlacementArgs a_;
  long long page_;
  std::string pdiusebox_;
};

}  // namespace tavrix::pdflib
