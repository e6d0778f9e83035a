/*
 * Stands in for the canvas in dialog tests: it keeps a document of text elements and fills their
 * templates from a record. Loads and reformats arrive as actions on the event bus; each is noted
 * in seen, changes the document, calls onChanged and then answers the sender. A small view wraps
 * it: its state takes the bus and the record model from the context, owns the canvas and redraws
 * on onChanged. install() must run before a dialog asks for its canvas, since it sets the factory
 * that makes this view.
 */
#include "tests/appkit/dialogs/fake_lettrix_canvas.h"

#include "core/models/shared/zq_small_models.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "protocol/records/i_database_object.h"

namespace tavrix::testing {

namespace ev = engine::view;

namespace {

// The template with every "{field}" replaced by the record's value.
std::string fill(const std::string& text, const IDatabaseObject* record) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const auto open = text.find('{', at);
    const auto close = open == std::string::npos ? std::string::npos : text.find('}', open);
    // Without a complete pair of braces the rest is copied as it stands. "Dear {name}, {x" has
    // braces at 5 and 10, so "name" is looked up and the scan goes on at 11; the last brace is
    // never closed and ", {x" is kept.
    if (close == std::string::npos) {
      out.append(text, at, std::string::npos);
      break;
    }
    out.append(text, at, open - at);
    const std::string field = text.substr(open + 1, close - open - 1);
    // A field without a value and a missing record both give an empty text.
    out += record ? record->getField(field, Value("")).toString() : std::string();
    // The scan goes on in the template, so braces inside a record's value are not replaced again.
    at = close + 1;
  }
  return out;
}

// The pointers refer to the maps inside the document, which is what lets a reformat write its
// texts through them. Entries that are not maps are skipped, and a null document gives an empty
// list.
std::vector<ValueMapPtr> elementsOf(const ValueMapPtr& document) {
  std::vector<ValueMapPtr> out;
  if (!document) return out;
  const Value elements = document->get("elements");
  if (!elements.isList()) return out;
  for (const auto& element : *elements.asList()) {
    if (element.isMap()) out.push_back(element.asMap());
  }
  return out;
}

}  // namespace

FakeLettrixCanvas::FakeLettrixCanvas(std::shared_ptr<EventBus> bus,
                                     std::function<std::shared_ptr<IDatabaseObject>()> record)
    : bus_(std::move(bus)), record_(std::move(record)), document_(ValueMap::make()) {
  loads_ = bus_->on<LoadAction>().listen([this](const std::shared_ptr<const LoadAction>& action) {
    // A copy of its own, as a canvas builds its scene from the map.
    std::vector<Value> elements;
    // Copying each element keeps the texts written by a reformat out of the sender's document.
    for (const auto& element : elementsOf(action->document)) elements.push_back(Value(std::make_shared<ValueMap>(*element)));
    // A document with elements keeps just those. One with other content but no elements is copied
    // whole, and a null or empty one becomes an empty element list.
    document_ = elements.empty() && action->document && !action->document->empty()
                    ? std::make_shared<ValueMap>(*action->document)
                    : ValueMap::make({{"elements", Value::list(std::move(elements))}});
    seen.push_back("load " + std::to_string(elementsOf(document_).size()));
    if (onChanged) onChanged();
    // Sent last, so a listener finds the new document in place. With answerLoad off the load stays
    // unanswered and a test can look at the waiting state.
    if (answerLoad) bus_->fire(CanvasLoadReadyEvent());
  });
  reformats_ = bus_->on<ReformatAction>().listen([this](const std::shared_ptr<const ReformatAction>& action) {
    seen.push_back("reformat");
    // Asked for at each reformat, so the texts follow the record of that moment.
    auto record = record_ ? record_() : nullptr;
    for (const auto& element : elementsOf(document_)) {
      // The template is left alone and only "text" is overwritten, so reformatting again starts
      // from the placeholders and not from filled text.
      element->set("text", Value(fill(element->get("template").toString(), record.get())));
    }
    if (emptyDocument) document_ = ValueMap::make();
    if (onChanged) onChanged();
    // Called after the texts are set, because the sender may read the document from inside this
    // callback.
    if (action->ready) action->ready();
  });
}

FakeLettrixCanvas::~FakeLettrixCanvas() {
  // Both handlers hold this pointer, so they must be off the bus before the object goes.
  loads_.cancel();
  reformats_.cancel();
}

// Returns the filled texts and the fonts it was handed, so a test can check both in what a dialog
// sends on.
Value FakeLettrixCanvas::toPdflib(const std::vector<std::string>& availableFonts) const {
  std::vector<Value> texts, fonts;
  for (const auto& text : this->texts()) texts.push_back(Value(text));
  for (const auto& font : availableFonts) fonts.push_back(Value(font));
  return Value::map({{"texts", Value::list(std::move(texts))}, {"fonts", Value::list(std::move(fonts))}});
}

std::vector<std::string> FakeLettrixCanvas::texts() const {
  std::vector<std::string> out;
  for (const auto& element : elementsOf(document_)) out.push_back(element->get("text").toString());
  return out;
}

namespace {

class FakeCanvasView final : public ev::StatefulView {
 public:
  explicit FakeCanvasView(ev::KeyPtr key) : StatefulView(std::move(key)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
};

// Is the state of the view and the canvas interface in one, and passes the calls on to the canvas
// it owns. Without a bus there is no canvas, so each use checks for it and falls back to an empty
// result.
class FakeCanvasState final : public ev::State<FakeCanvasView>, public ILettrixCanvas {
 public:
  void initState() override {
    bus_ = context().maybeRead<EventBus>();
    model_ = context().maybeRead<ZQDatabaseObjectModel>();
    if (!bus_) return;
    // The callback holds the model itself and not this state, and gives a null record when there
    // is no model.
    canvas_ = std::make_unique<FakeLettrixCanvas>(bus_, [model = model_] {
      return model ? model->record() : nullptr;
    });
    // Bound to the state's guard so that a late change does not call setState after the state is
    // gone.
    canvas_->onChanged = guard().bind([this] { setState(); });
  }
  // Destroying the canvas takes its handlers off the bus together with the view.
  void dispose() override { canvas_.reset(); }

  ValueMapPtr toMap() const override { return canvas_ ? canvas_->toMap() : ValueMap::make(); }
  Value toPdflib(const std::vector<std::string>& fonts) const override {
    return canvas_ ? canvas_->toPdflib(fonts) : Value::map();
  }

  ev::ViewPtr build(ev::BuildContext&) override {
    std::vector<ev::ViewPtr> lines;
    for (const auto& text : canvas_ ? canvas_->texts() : std::vector<std::string>{}) {
      // An empty text, as before the first reformat, is drawn as a blank so that the box still has
      // a line in it.
      lines.push_back(ev::DecoratedBox({.color = ev::Color::rgb(0xffffff),
                                        .borderColor = ev::Color::rgb(0x9e9e9e),
                                        .borderWidth = 1,
                                        .padding = ev::EdgeInsets::symmetric(12, 8),
                                        .child = ev::Text(text.empty() ? " " : text,
                                                          {.color = ev::Color::rgb(0x212121), .size = 18})}));
    }
    return ev::DecoratedBox({.color = ev::Color::rgb(0xeeeeee),
                             .padding = ev::EdgeInsets::all(24),
                             .child = ev::Column({.children = std::move(lines), .spacing = 12})});
  }

 private:
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQDatabaseObjectModel> model_;
  std::unique_ptr<FakeLettrixCanvas> canvas_;
};

// Defined down here because the state class has to be complete before it can be made.
std::unique_ptr<ev::StateBase> FakeCanvasView::createState() const { return std::make_unique<FakeCanvasState>(); }

}  // namespace

ev::ViewPtr FakeLettrixCanvasView::make(std::shared_ptr<ev::GlobalKey> key) {
  return std::make_shared<const FakeCanvasView>(std::move(key));
}

void FakeLettrixCanvasView::install() { ZQLettrixCanvas::setFactory(&FakeLettrixCanvasView::make); }

// Builds a document for the load action with one element per template. The texts start empty, so
// texts() shows nothing of the templates until a reformat has run.
ValueMapPtr lettrixDocument(const std::vector<std::string>& templates) {
  std::vector<Value> elements;
  for (const auto& t : templates) {
    elements.push_back(Value::map({{"type", Value("text")}, {"template", Value(t)}, {"text", Value("")}}));
  }
  return ValueMap::make({{"elements", Value::list(std::move(elements))}});
}

}  // namespace tavrix::testing
