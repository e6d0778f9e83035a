#pragma once

// The plain form of the back office's user stylesheet, which the interface
// keeps: the same fields under the same JSON keys as the module's message, read
// and written as ordinary JSON without any class name. Every field is
// optional, and a number of any JSON kind is taken for an integer (cut toward
// zero). A value of the wrong kind anywhere fails the whole read (TypeError).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/values/value.h"

namespace tavrix::backoffice_api {

struct HtmlGetUserStylesheetsResponseGeneral {
  std::optional<std::int64_t> width;
  std::optional<std::int64_t> columnsImage;
  std::optional<std::int64_t> heightImage;

  static HtmlGetUserStylesheetsResponseGeneral fromJson(const Value& json);
  Value toJson() const;
};

struct HtmlGetUserStylesheetsResponseStyle {
  std::optional<std::string> name;
  std::optional<std::string> fontname;
  std::optional<std::int64_t> fontsize;
  std::optional<std::string> fontweight;
  std::optional<std::string> fontstyle;
  std::optional<std::string> fontdecoration;
  std::optional<std::string> fontalign;
  std::optional<std::string> backcolor;
  std::optional<std::string> fontcolor;
  std::optional<std::string> linkcolor;
  std::optional<std::string> altcolor;
  std::optional<std::int64_t> height;

  static HtmlGetUserStylesheetsResponseStyle fromJson(const Value& json);
  Value toJson() const;
};

// An image of the stylesheet: its address and the size at which it is shown.
struct HtmlGetUserStylesheetsResponseLogo {
  std::optional<std::string> url;
  std::optional<std::int64_t> width;
  std::optional<std::int64_t> height;

  static HtmlGetUserStylesheetsResponseLogo fromJson(const Value& json);
  Value toJson() const;
};

struct HtmlGetUserStylesheetsResponseBackground {
  std::optional<std::string> url;
  std::optional<std::int64_t> width;
  std::optional<std::int64_t> height;

  static HtmlGetUserStylesheetsResponseBackground fromJson(const Value& json);
  Value toJson() const;
};

struct HtmlGetUserStylesheetsResponse {
  std::optional<std::string> errortext;
  std::optional<std::int64_t> errornumber;
  std::optional<HtmlGetUserStylesheetsResponseGeneral> general;
  std::optional<std::vector<HtmlGetUserStylesheetsResponseStyle>> styles;
  std::optional<HtmlGetUserStylesheetsResponseLogo> logo;
  std::optional<HtmlGetUserStylesheetsResponseBackground> background;

  // Takes a JSON object (a map value) with text keys; "__className__" and
  // other keys it does not know are ignored.
  static HtmlGetUserStylesheetsResponse fromJson(const Value& json);
  // Every key, in order; a field without a value is written as null.
  Value toJson() const;
};

}  // namespace tavrix::backoffice_api
