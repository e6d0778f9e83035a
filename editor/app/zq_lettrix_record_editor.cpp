/*
 * Lets a user edit the template document of one file record on a canvas and store it back.
 * initState() takes the client, the record and the event bus from the views above, subscribes to
 * the bus and then starts load(), which hands the stored document to the canvas as a LoadAction.
 * Several toolbar buttons work the same way, by firing an action on the bus that the canvas
 * answers. The first CanvasLoadReadyEvent fixes baseline_, the JSON text against which unsaved()
 * compares the canvas, and both save() and close() depend on that comparison.
 */
#include "editor/app/zq_lettrix_record_editor.h"

#include "appkit/slideouts/zq_stored_document.h"
#include "colours/models/color.h"
#include "core/extensions/color_extension.h"
#include "core/json/json_blob.h"
#include "core/json/json_text.h"
#include "core/models/shared/zq_small_models.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "editor/app/zq_lettrix_color_toolbar.h"
#include "editor/app/zq_lettrix_image_provider.h"
#include "editor/app/zq_lettrix_providers.h"
#include "editor/canvas/lettrix_canvas.h"
#include "editor/canvas/lettrix_texts.h"
#include "editor/lettrix/actions/lettrix_actions.h"
#include "editor/lettrix/events/lettrix_events.h"
#include "editor/lettrix/models/element_model.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/error_text.h"
#include "engine/async/outcome.h"
#include "engine/async/scheduler.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/menus.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_lettrix_definition.h"
#include "ui/components/buttons/zq_button.h"

namespace tavrix::lettrix {

namespace ea = engine::async;
namespace ev = engine::view;

namespace {

const engine::log::Logger& editorLogger() { return engine::log::Logger::get("ZQLettrixRecordEditor"); }

class RecordEditorState final : public ev::State<ZQLettrixRecordEditor> {
 public:
  void initState() override {
    images_ = std::make_shared<ZQLettrixImageProvider>();
    auto& c = context();
    // maybeRead may find nothing, so client_, user_, file_ and bus_ can each be null; load() and
    // save() test the ones they need before using them.
    client_ = c.maybeRead<Client>();
    user_ = c.maybeRead<ZQUserInfoModel>();
    images_->setClient(client_);
    images_->setUserInfoModel(user_);
    // The edition's scripting and interpolation, from the customer's set.
    interpolation_ = editionInterpolationProvider(c);
    scripting_ = editionScriptingProvider(c);
    bus_ = ZQProvider<EventBus>::maybeOf(c, false);
    if (auto records = c.maybeRead<ZQDatabaseObjectModel>()) {
      file_ = std::dynamic_pointer_cast<TavrixFile>(records->record());
    }
    if (bus_) {
      guard_.track(bus_->on<CanvasLoadReadyEvent>().listen(guard_.bind([this](const auto&) {
        ZQTracerMixin::trace(editorLogger(), "_EB_LoadReady");
        // What the stored document reads as: a later Save that would write
        // the same writes nothing.
        if (!baseline_) baseline_ = currentDocument();
      })));
      guard_.track(bus_->on<DocumentColorsEvent>().listen(guard_.bind([this](const std::shared_ptr<const DocumentColorsEvent>& e) {
        setState([this, colors = e->colors] { documentColors_ = colors; });
      })));
      // A new selection drops the last save's message, so that the toolbar shows the element's
      // type name again.
      guard_.track(bus_->on<ElementSelectedEvent>().listen(guard_.bind([this](const auto&) { setState([this] { status_ = SaveStatus::none; }); })));
      // The empty setState only asks for a rebuild; build() reads the selection from the canvas
      // each time and keeps no copy of it.
      guard_.track(bus_->on<ElementUnselectedEvent>().listen(guard_.bind([this](const auto&) { setState([] {}); })));
      guard_.track(bus_->on<ReformatReadyEvent>().listen(guard_.bind([this](const auto&) {
        ZQTracerMixin::trace(editorLogger(), "_EB_ReformatReady");
        if (auto* canvas = canvasKey_->currentState<LettrixCanvasState>()) {
          if (editorLogger().isLoggable(engine::log::Level::FINEST)) {
            editorLogger().finest(jsonEncode(Value(canvas->toMap(true)), 2));
          }
        }
      })));
    }
    // Loading starts last, once the listeners above are in place, so that the CanvasLoadReadyEvent
    // it leads to finds the one that sets baseline_.
    auto loading = load();
    (void)loading;
  }

  void dispose() override { guard_.dispose(); }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const auto texts = LettrixTexts::of(context);
    auto* canvas = canvasKey_->currentState<LettrixCanvasState>();
    const auto selection = canvas ? canvas->model().selected() : std::vector<std::shared_ptr<ElementModel>>{};
    auto button = [](material::ZQIcons icon, std::string label, std::function<void()> fn, bool enabled = true) {
      return ZQButton::make({.onPressed = std::move(fn), .label = [label] { return label; },
                             .tooltip = [label] { return label; }, .icon = icon, .disabled = !enabled});
    };
    // Zooming shows its icons only.
    auto iconButton = [](material::ZQIcons icon, std::string tip, std::function<void()> fn) {
      return ZQButton::make({.onPressed = std::move(fn), .tooltip = [tip] { return tip; }, .icon = icon});
    };
    auto fire = [this](auto action) { return [this, action] { if (bus_) bus_->fire(action); }; };
    const bool editable = document_.maySave();
    // Adding an element needs a selection because the canvas finds the target page from the first
    // selected element. Adding a page needs none: the canvas then starts from a blank one.
    const bool any = editable && !selection.empty();
    std::string shown = any ? texts.typeName(selection.front()->type()) : std::string(texts.nothingSelected());
    ev::ViewPtr tools = ev::Wrap({.children = {button(material::ZQIcons::shapePage, std::string(texts.addPage()), fire(AddPageAction()), editable),
                                              button(material::ZQIcons::add, std::string(texts.addElement()), [this] { chooseElement(); }, any),
                                              button(material::ZQIcons::trash, std::string(texts.removeElements()), fire(RemoveElementsAction()), any),
                                              iconButton(material::ZQIcons::zoomOut, std::string(texts.zoomOut()), fire(CanvasZoomAction(-0.25))),
                                              iconButton(material::ZQIcons::zoomIn, std::string(texts.zoomIn()), fire(CanvasZoomAction(0.25))),
                                              button(material::ZQIcons::palette, std::string(texts.fillColour()),
                                                     [this] { setState([this] { colours_ = !colours_; }); }, any),
                                              ev::SizedBox({.width = 170.0,
                                                            .child = ev::Padding({.padding = ev::EdgeInsets::symmetric(8, 10),
                                                                                  .child = ev::Text(status_ == SaveStatus::none ? shown : statusText(context))})}),
                                              button(material::ZQIcons::save, std::string(texts.saveTemplate()), [this] {
                                                auto saving = save();
                                                (void)saving;
                                              }, editable && !saving_),
                                              button(material::ZQIcons::close, std::string(texts.closeEditor()), [this] {
                                                auto closing = close();
                                                (void)closing;
                                              })},
                                 .spacing = 4,
                                 .runSpacing = 2});
    ev::ViewPtr colours;
    if (colours_ && any) {
      std::optional<std::string> current;
      // The toolbar shows the first fill of the first selected element, or no colour when that
      // element has no fill; pickColour() still applies the choice to the whole selection.
      const auto& fills = selection.front()->properties().fillColors;
      if (!fills.empty()) current = ColorExtension::toHtmlHex(fills.front());
      colours = std::make_shared<ZQLettrixColorToolbar>(ZQLettrixColorToolbarParams{.key = ev::key("lettrix-colours-" + selection.front()->id()), .color = current, .documentColors = documentColors_,
           .onSelected = [this](const std::string& hex) { pickColour(hex); }});
    }
    ev::ViewPtr view = std::make_shared<LettrixCanvas>(LettrixCanvasParams{.key = canvasKey_});
    // The providers are wrapped around the canvas because it looks them up from its own context,
    // as the image picker does with LettrixImageProvider. The create callbacks hand out the
    // instances held by this state, so a rebuild doesn't make new ones.
    view = ZQProvider<LettrixImageProvider>::make({.create = [images = images_](ev::BuildContext&) { return images; },
                                                   .child = view});
    view = ZQProvider<LettrixInterpolationProvider>::make({.create = [p = interpolation_](ev::BuildContext&) { return p; },
                                                           .child = view});
    view = ZQProvider<LettrixScriptingProvider>::make({.create = [p = scripting_](ev::BuildContext&) { return p; },
                                                       .child = view});
    ev::ViewPtr banner = zqStoredDocumentBanner({.document = document_, .onStartAnew = [this] { startAnew(); }});
    if (banner) banner = ev::Padding({.padding = ev::EdgeInsets::symmetric(4, 0), .child = banner});
    return ev::Column({.children = {ev::Padding({.padding = ev::EdgeInsets::all(4), .child = tools}), banner,
                                    ev::Expanded({.child = view}), colours}});
  }

 private:
  // The stored document goes into the canvas as it is; one that the canvas
  // would not read (or a definition without one) is not loaded, and the
  // editor keeps Save off until the user starts anew.
  ea::Future<void> load() {
    if (!client_ || !file_ || !bus_) co_return;
    auto finding = client_->tavrixLettrixDefinitionPersister.findById(file_->customerId, file_->id.value_or(0));
    auto found = co_await ea::outcomeOf(guard_, finding);
    if (found.failed()) {
      const std::string reason = ea::errorText(found.failure());
      editorLogger().warning("The template's definition could not be loaded: " + reason);
      setState([this, reason] { document_ = ZQStoredDocument::notLoaded(reason); });
      co_return;
    }
    definition_ = found.value();
    // When no definition is stored yet the map stays empty: the canvas is loaded with an empty
    // document and save() inserts a record instead of updating one.
    ValueMapPtr document = ValueMap::make();
    if (definition_) {
      // Two checks share one reason: a definition without a JSON object fails at once, and
      // otherwise the canvas model is asked whether it can read the document. An empty optional
      // means readable.
      std::optional<std::string> unreadable = definition_->definition ? std::nullopt : std::optional<std::string>("the definition holds no JSON object");
      if (!unreadable) {
        document = deepCopyOf(definition_->definition->toMap());
        unreadable = CanvasModel::unreadable(*document);
      }
      if (unreadable) {
        editorLogger().warning("The stored template cannot be read: " + *unreadable);
        // definition_ stays set on this path, so a save after starting anew updates the existing
        // record and does not add a second one.
        setState([this, reason = *unreadable] { document_ = ZQStoredDocument::unreadable(reason); });
        co_return;
      }
    }
    ea::scheduleMicrotask(guard_.bind([this, document] { bus_->fire(LoadAction(document)); }));
  }

  // The document as the canvas would store it now, with the text being
  // edited taken in (its field closes); none without a canvas.
  std::optional<std::string> currentDocument() {
    auto* canvas = canvasKey_->currentState<LettrixCanvasState>();
    if (!canvas) return std::nullopt;
    canvas->takeTextEdits();
    // The result is JSON text, so two documents are equal only if their texts match exactly.
    // baseline_ is produced by this same method, which keeps the two sides comparable.
    return jsonEncode(Value(canvas->toMap()));
  }

  // Something would be stored that is not: an edit since the load, or a
  // start anew.
  bool unsaved() {
    // Tested before the baseline, because a document started anew has to be stored even if the
    // canvas was never loaded or changed.
    if (document_.startedAnew()) return true;
    // With no baseline the canvas has not yet reported a finished load, so nothing counts as
    // edited: close() leaves without asking and save() reports no changes.
    if (!document_.maySave() || !baseline_) return false;
    return currentDocument() != baseline_;
  }

  void startAnew() {
    setState([this] { document_.startAnew(); });
  }

  ea::Future<void> close() {
    if (unsaved()) {
      auto asking = zqAskCloseUnsaved(context());
      const bool leave = co_await guard_.bind(asking);
      if (!leave) co_return;
    }
    if (view().params.onClose) view().params.onClose();
  }

  static ValueMapPtr deepCopyOf(const ValueMapPtr& map) {
    // Encoding to text and decoding again yields a tree that shares no node with the source.
    // Anything that does not decode to a map becomes an empty map.
    auto copy = jsonDecode(jsonEncode(Value(map)));
    return copy.isMap() ? copy.asMap() : ValueMap::make();
  }

  // Every kind of element a page holds, offered in a menu at the pointer.
  void chooseElement() {
    const auto texts = LettrixTexts::of(context());
    struct Kind {
      ElementType type;
      std::function<void(EventBus&)> add;
    };
    // One row per kind is all the menu needs: toString(type) serves as the item's id and is
    // matched against the choice below, and the label comes from the type as well. The table is
    // static, so the callback can use it after chooseElement() has returned.
    static const std::vector<Kind> kinds{
        {ElementType::text, [](EventBus& b) { b.fire(AddTextAction()); }},
        {ElementType::image, [](EventBus& b) { b.fire(AddImageAction()); }},
        {ElementType::rectangle, [](EventBus& b) { b.fire(AddRectangleAction()); }},
        {ElementType::ellipse, [](EventBus& b) { b.fire(AddEllipseAction()); }},
        {ElementType::circle, [](EventBus& b) { b.fire(AddCircleAction()); }},
        {ElementType::triangle, [](EventBus& b) { b.fire(AddTriangleAction()); }},
        {ElementType::line, [](EventBus& b) { b.fire(AddLineAction()); }},
        {ElementType::placeholder, [](EventBus& b) { b.fire(AddPlaceholderAction()); }},
        {ElementType::grid, [](EventBus& b) { b.fire(AddGridAction()); }}};
    std::vector<ev::MenuItem> items;
    for (const auto& kind : kinds) items.push_back({.id = toString(kind.type), .label = texts.typeName(kind.type)});
    ev::showMenu(context(), {.items = std::move(items)}).then(guard_.bind([this](const std::optional<std::string>& chosen) {
      if (!chosen || !bus_) return;
      for (const auto& kind : kinds) {
        if (toString(kind.type) == *chosen) kind.add(*bus_);
      }
    }));
  }

  void pickColour(const std::string& hex) {
    auto* canvas = canvasKey_->currentState<LettrixCanvasState>();
    auto* c = canvas ? canvas->modelContext() : nullptr;
    if (!c) return;
    // Each selected element loses its previous fills and gets a list with this one colour. With
    // three rectangles selected, all three end up with the same single fill.
    for (const auto& e : canvas->model().selected()) e->setFillColors(*c, {ColorExtension::fromHex(hex)});
    bus_->fire(ColorSelectedEvent(hex));
    setState([this] { colours_ = false; });
  }

  ea::Future<void> save() {
    auto* canvas = canvasKey_->currentState<LettrixCanvasState>();
    // A second press while a request is running ends here, so a first save cannot insert two
    // definitions.
    if (!canvas || !client_ || !file_ || !document_.maySave() || saving_) co_return;
    if (!unsaved()) {
      setState([this] { status_ = SaveStatus::noChanges; });
      co_return;
    }
    // The text is taken before the request goes out. What the user changes while waiting is not in
    // it, so after the save those edits still differ from baseline_ and count as unsaved.
    const std::optional<std::string> written = currentDocument();
    // No co_await lies between this and the line above, so the stored blob and written describe
    // the same state of the canvas.
    auto blob = JsonBlob::fromMap(Value(canvas->toMap()));
    setState([this] { saving_ = true; });
    bool stored = false;
    if (definition_) {
      // The change goes onto a copy; if the update fails, definition_ still describes the stored
      // record.
      auto changed = definition_->copyWith();
      changed->definition = blob;
      auto updating = client_->tavrixLettrixDefinitionPersister.update(changed);
      auto answer = co_await ea::outcomeOf(guard_, updating);
      stored = answer.valueOr(false);
      if (stored) {
        definition_ = changed;
        // The request carried the old version; raising it after success means the next update
        // starts from the higher number, e.g. 4 is sent and 5 is kept.
        ++definition_->version;
      }
    } else {
      auto fresh = IDatabaseObject::forClass<TavrixLettrixDefinition>(EntityClass::TavrixLettrixDefinition);
      fresh->customerId = file_->customerId;
      fresh->belongsToId = file_->id.value_or(0);
      fresh->name = file_->name;
      fresh->active = true;
      fresh->definition = blob;
      auto inserting = client_->tavrixLettrixDefinitionPersister.insert(fresh);
      auto answer = co_await ea::outcomeOf(guard_, inserting);
      // A failed request counts as id 0, and only a positive id means the record was stored.
      const std::int64_t id = answer.valueOr(0);
      stored = id > 0;
      if (stored) {
        fresh->id = id;
        // Keeping the new record makes the next save take the update branch.
        definition_ = fresh;
      }
    }
    setState([&] {
      saving_ = false;
      status_ = stored ? SaveStatus::saved : SaveStatus::notSaved;
      // After a failure baseline_ stays as it was, so the edits remain unsaved and the button,
      // enabled again by saving_, allows another try.
      if (!stored) return;
      baseline_ = written;
      document_.saved();
    });
  }

  std::shared_ptr<ZQLettrixImageProvider> images_;
  std::shared_ptr<LettrixInterpolationProvider> interpolation_;
  std::shared_ptr<LettrixScriptingProvider> scripting_;
  std::shared_ptr<Client> client_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<TavrixFile> file_;
  std::shared_ptr<TavrixLettrixDefinition> definition_;
  std::shared_ptr<ev::GlobalKey> canvasKey_ = std::make_shared<ev::GlobalKey>();
  std::vector<std::string> documentColors_;
  // What the last save said, told in the language shown now.
  enum class SaveStatus { none, noChanges, saved, notSaved };
  std::string statusText(ev::BuildContext& context) const {
    switch (status_) {
      case SaveStatus::noChanges: return std::string(ZQStoredDocumentTexts::of(context).noChangesToSave());
      case SaveStatus::saved: return std::string(LettrixTexts::of(context).templateSaved());
      case SaveStatus::notSaved: return std::string(LettrixTexts::of(context).templateNotSaved());
      case SaveStatus::none: break;
    }
    return {};
  }
  SaveStatus status_ = SaveStatus::none;
  // The stored document as read, and what the canvas wrote of it once loaded.
  ZQStoredDocument document_ = ZQStoredDocument::readable();
  std::optional<std::string> baseline_;
  bool saving_ = false;
  bool colours_ = false;
  ea::LifetimeGuard guard_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQLettrixRecordEditor::createState() const { return std::make_unique<RecordEditorState>(); }


}  // namespace tavrix::lettrix
