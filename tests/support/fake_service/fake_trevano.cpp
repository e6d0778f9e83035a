/*
 * Answers a small back office from the object's own fields: a client authenticates, gets a session
 * id, and shows that id to fetch the stylesheet. Files are answered by address without a session.
 * The handlers read the fields at each call, so a test can change the account, stylesheet or files
 * after install. A refused or unknown request gets a null answer, not a failure.
 */
#include "tests/support/fake_service/fake_trevano.h"

#include <algorithm>

namespace tavrix::fake {
namespace {

constexpr const char* kTrevanoEndpoint = "pkg_trevano_module.trevano";

// Only the name and the two colours differ between rows; the other values are shared, so a change
// here shows in every demo row.
Json style(const char* name, const char* back, const char* font) {
  return Json{{"__className__", "pkg_trevano_module.HtmlGetUserStylesheetsResponseStyle"},
              {"name", name},
              {"fontname", "Arial"},
              {"fontsize", 12},
              {"fontweight", "normal"},
              {"fontstyle", "normal"},
              {"fontdecoration", "none"},
              {"fontalign", "left"},
              {"backcolor", back},
              {"fontcolor", font},
              {"linkcolor", "#0000FF"},
              {"altcolor", "#EEEEEE"},
              {"height", 24}};
}

}  // namespace

Json FakeTrevano::demoStylesheet() {
  return Json{{"__className__", "pkg_trevano_module.HtmlGetUserStylesheetsResponse"},
              {"general",
               {{"__className__", "pkg_trevano_module.HtmlGetUserStylesheetsResponseGeneral"},
                {"width", 1024},
                {"columnsImage", 3},
                {"heightImage", 120}}},
              {"styles", Json::array({style("Menu", "#1E3A5F", "#FFFFFF"), style("Inhoud", "#FFFFFF", "#222222")})},
              {"logo",
               {{"__className__", "pkg_trevano_module.HtmlGetUserStylesheetsResponseLogo"},
                {"url", "/files/logo.png"},
                {"width", 160},
                {"height", 48}}},
              {"background",
               {{"__className__", "pkg_trevano_module.HtmlGetUserStylesheetsResponseBackground"},
                {"url", "/files/background.png"},
                {"width", 1920},
                {"height", 1080}}}};
}

std::vector<std::int64_t> FakeTrevano::demoLogo() {
  static const std::string picture =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="48" viewBox="0 0 160 48">)"
      R"(<rect width="160" height="48" rx="6" fill="#1E3A5F"/>)"
      R"(<circle cx="24" cy="24" r="12" fill="#FFFFFF"/>)"
      R"(<rect x="46" y="14" width="98" height="8" rx="4" fill="#FFFFFF"/>)"
      R"(<rect x="46" y="28" width="64" height="6" rx="3" fill="#9FB3C8"/></svg>)";
  // Each character becomes one number, so the leading "<svg" gives 60, 115, 118, 103. The picture
  // is plain ASCII, which keeps every value positive whether or not char is signed.
  return std::vector<std::int64_t>(picture.begin(), picture.end());
}

void FakeTrevano::install(FakeService& service) {
  service.handle(kTrevanoEndpoint, "authenticate", [this](const CallRequest& request) -> Json {
    const Json& args = request.arguments;
    // The types are checked before the values are read, because get would throw on the wrong kind.
    // A relation number sent as the text "1" is therefore refused with null, just like a wrong
    // number.
    bool known = args.contains("relationNumber") && args["relationNumber"].is_number_integer() &&
                 args["relationNumber"].get<std::int64_t>() == relationNumber && args.contains("contact") &&
                 args["contact"].is_string() && args["contact"].get<std::string>() == contact;
    if (!known) return nullptr;
    // The number follows the count of sessions: the first is "session-1", the next "session-2".
    // The same account may log in repeatedly, and its earlier sessions stay valid.
    sessions.push_back("session-" + std::to_string(sessions.size() + 1));
    return sessions.back();
  });
  service.handle(kTrevanoEndpoint, "getConnectorHtmlGetUserStylesheets", [this](const CallRequest& request) -> Json {
    const Json& id = request.arguments.contains("sessionId") ? request.arguments["sessionId"] : Json();
    if (!id.is_string() || std::find(sessions.begin(), sessions.end(), id.get<std::string>()) == sessions.end()) {
      return nullptr;
    }
    return stylesheet;
  });
  service.handle(kTrevanoEndpoint, "file", [this](const CallRequest& request) -> Json {
    const Json& url = request.arguments.contains("url") ? request.arguments["url"] : Json();
    if (!url.is_string()) return nullptr;
    // The address must match a key exactly. At first only the logo is there, so the demo
    // stylesheet's background address gets null until a test adds that file.
    auto it = files.find(url.get<std::string>());
    if (it == files.end()) return nullptr;
    return Json(it->second);
  });
}

}  // namespace tavrix::fake
