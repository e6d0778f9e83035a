/*
 * Puts a checking and counting step around the toPDF handler that is registered when a FakeLettrix
 * is built. A call first has its token tree checked, then goes to the earlier handler, and last
 * has its page count stored under the file id. FakeRecordEditing registers such a handler, so it
 * has to be constructed first to be wrapped. The new handler holds a pointer to the object, which
 * must therefore live as long as calls can arrive.
 */
#include "tests/support/fake_service/fake_lettrix.h"

namespace tavrix::fake {

namespace {

// The token tree as the call carries it: an object, or its JSON text.
Json tokenTree(const Json& argument) {
  // Text that cannot be parsed gives a discarded value instead of an exception; countPages then
  // refuses it because it is not an object.
  if (argument.is_string()) return Json::parse(argument.get<std::string>(), nullptr, false);
  return argument;
}

std::size_t countPages(const Json& tree) {
  // The object test has to come first, since value() throws a type error of its own on anything
  // else.
  if (!tree.is_object() || tree.value("type", "") != "Pdflib") throw ServiceFailure::exception(1, "The tree has no Pdflib root");
  const auto& children = tree.value("children", Json::array());
  if (children.size() != 1 || children[0].value("type", "") != "Document") {
    throw ServiceFailure::exception(1, "The Pdflib root holds no Document");
  }
  std::size_t pages = 0;
  for (const auto& token : children[0].value("children", Json::array())) {
    // Only direct children of the Document count, and tokens of other types are passed over
    // without an error.
    if (token.value("type", "") == "Page") ++pages;
  }
  if (pages == 0) throw ServiceFailure::exception(1, "The document has no pages");
  return pages;
}

}  // namespace

FakeLettrix::FakeLettrix(FakeService& service) {
  // Must be fetched before handle() registers the new handler under the same name.
  Handler before = service.handler("tavrixLettrix", "toPDF");
  service.handle("tavrixLettrix", "toPDF", [this, before](const CallRequest& r) -> Json {
    const std::size_t pages = countPages(tokenTree(r.arguments.at("pdflibTokens")));
    // There may be no earlier handler. Its answer is dropped, and if it throws, no page count is
    // stored.
    if (before) before(r);
    renderedPages[r.intArgument("fileId")] = pages;
    return true;
  });
}

std::string FakeLettrix::demoTemplate() {
  // In these raw literals a backslash before a quote stays in the text, where it is the JSON
  // escape for quotes inside the span markup. The pieces are joined without separators, so each
  // one has to carry its own commas and brackets.
  return R"({"type":"lettrix","children":[)"
         R"({"type":"page","id":"demo-page-1","size":{"width":210.0,"height":297.0},"fillColors":["FFFFFFFF"],"children":[)"
         R"({"type":"text","id":"demo-title","name":"title","offset":{"dx":20.0,"dy":20.0},"size":{"width":170.0,"height":30.0},)"
         R"("fillColors":["transparent"],"text":"<span><ff value=\"Roboto\"><fs value=\"10.0\"><h value=\"1.2\">Spring <b>collection</b></h></fs></ff></span>"},)"
         R"({"type":"image","id":"demo-image","offset":{"dx":20.0,"dy":60.0},"size":{"width":120.0,"height":80.0},)"
         R"("imageId":1,"imageSize":{"width":120.0,"height":80.0},"imageFit":"cover","fillColors":["transparent"]},)"
         R"({"type":"text","id":"demo-file","offset":{"dx":20.0,"dy":150.0},"size":{"width":170.0,"height":12.0},)"
         R"("fillColors":["transparent"],"text":"<span><ff value=\"Roboto\"><fs value=\"5.0\">File ${name}</fs></ff></span>"},)"
         R"({"type":"rectangle","id":"demo-band","offset":{"dx":0.0,"dy":270.0},"size":{"width":210.0,"height":27.0},"fillColors":["FF1565C0"]},)"
         R"({"type":"group","id":"demo-badge","offset":{"dx":150.0,"dy":60.0},"size":{"width":40.0,"height":40.0},"children":[)"
         R"({"type":"circle","id":"demo-badge-circle","size":{"width":40.0,"height":40.0},"fillColors":["FFE53935"],"strokeWidth":1.0},)"
         R"({"type":"text","id":"demo-badge-text","offset":{"dx":5.0,"dy":12.0},"size":{"width":30.0,"height":16.0},"fillColors":["transparent"],)"
         R"("textAlign":"center","text":"<span><ff value=\"Roboto\"><fs value=\"6.0\"><fg value=\"FFFFFF\">-20%</fg></fs></ff></span>"}]}]},)"
         R"({"type":"page","id":"demo-page-2","size":{"width":210.0,"height":297.0},"fillColors":["FFFFFFFF"],"children":[)"
         R"({"type":"ellipse","id":"demo-ellipse","offset":{"dx":30.0,"dy":40.0},"size":{"width":60.0,"height":40.0},"fillColors":["FF43A047"]},)"
         R"({"type":"triangle","id":"demo-triangle","offset":{"dx":110.0,"dy":40.0},"size":{"width":50.0,"height":40.0},"fillColors":["FFFDD835"]},)"
         R"({"type":"line","id":"demo-line","offset":{"dx":20.0,"dy":100.0},"size":{"width":170.0,"height":2.0},"strokeWidth":0.5},)"
         R"({"type":"placeholder","id":"demo-placeholder","offset":{"dx":20.0,"dy":120.0},"size":{"width":80.0,"height":50.0},"fillColors":["transparent"]},)"
         R"({"type":"text","id":"demo-footer","offset":{"dx":20.0,"dy":250.0},"size":{"width":170.0,"height":20.0},"fillColors":["transparent"],)"
         R"("text":"<span><ff value=\"Roboto\"><fs value=\"5.0\">Prices &amp; offers valid while stocks last</fs></ff></span>"}]}]})";
}

}  // namespace tavrix::fake
