#pragma once

// A stand-in for the template editor's canvas, keeping the formatter's
// contract on the bus it is given: a document {"elements": [{"template":
// "Shop {filiaalnaam}", "text": ""}, ...]} is loaded (CanvasLoadReadyEvent
// follows), reformatting fills each element's "text" from its template with
// the record's fields, and the PDF token tree lists the texts and the fonts.
// Its knobs make it misbehave as a canvas might.
//
// FakeLettrixCanvasView is the same inside a view: it takes the bus and the
// record model from the providers above it and draws the texts; install()
// makes it the canvas that ZQLettrixCanvas::make builds.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appkit/dialogs/lettrix_formatter/zq_lettrix_canvas.h"
#include "engine/async/stream_subscription.h"

namespace tavrix {

class EventBus;
class IDatabaseObject;

namespace testing {

class FakeLettrixCanvas final : public ILettrixCanvas {
 public:
  FakeLettrixCanvas(std::shared_ptr<EventBus> bus, std::function<std::shared_ptr<IDatabaseObject>()> record);
  ~FakeLettrixCanvas() override;

  ValueMapPtr toMap() const override { return document_; }
  Value toPdflib(const std::vector<std::string>& availableFonts) const override;
  // The elements' texts as they stand.
  std::vector<std::string> texts() const;

  // Knobs: never answer a load; give back an empty document.
  bool answerLoad = true;
  bool emptyDocument = false;
  // What reached it: "load <n elements>", "reformat".
  std::vector<std::string> seen;
  std::function<void()> onChanged;

 private:
  std::shared_ptr<EventBus> bus_;
  std::function<std::shared_ptr<IDatabaseObject>()> record_;
  ValueMapPtr document_;
  engine::async::StreamSubscription loads_;
  engine::async::StreamSubscription reformats_;
};

namespace FakeLettrixCanvasView {
engine::view::ViewPtr make(std::shared_ptr<engine::view::GlobalKey> key);
void install();
}  // namespace FakeLettrixCanvasView

// A Lettrix document of text elements with these templates.
ValueMapPtr lettrixDocument(const std::vector<std::string>& templates);

}  // namespace testing
}  // namespace tavrix
