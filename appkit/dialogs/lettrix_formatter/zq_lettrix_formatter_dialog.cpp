/*
 * Puts a formatter run on the screen. The state builds the run from the services it finds in its
 * context, rebuilds on each of the run's notifications, and mounts the canvas below the run's
 * private bus and record model. The run reaches the canvas state through the shared key and ends
 * the dialog through the close callback, which pops it with "yes". show() and fromMap() are the
 * two ways in: one opens the modal dialog, the other builds the view from registry parameters.
 */
#include "appkit/dialogs/lettrix_formatter/zq_lettrix_formatter_dialog.h"

#include <stdexcept>
#include <utility>

#include "appkit/dialogs/lettrix_formatter/zq_lettrix_canvas.h"
#include "appkit/dialogs/lettrix_formatter/zq_lettrix_formatter_run.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/shared/zq_small_models.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/services/font_loading.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/overlay.h"
#include "protocol/client/client.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const ZQWidgetFactory::Registration kFormatterRegistration(tags::kLettrixFormatterDialog, &ZQLettrixFormatterDialog::fromMap);

// The function-local static is constructed on first use, so setFactory also works when it is
// called during another file's static initialization.
ZQLettrixCanvas::Factory& canvasFactory() {
  static ZQLettrixCanvas::Factory factory;
  return factory;
}

class ZQLettrixFormatterDialogState final : public ev::State<ZQLettrixFormatterDialog> {
 public:
  void initState() override {
    auto& c = context();
    client_ = c.maybeRead<Client>();
    // The run receives client and bus as raw pointers, so the state holds the shared pointers for
    // as long as the run needs them. The canvas is looked up by key at each call rather than once,
    // because it is not mounted yet at this point and may go away later.
    run_ = std::make_shared<ZQLettrixFormatterRun>(
        ZQLettrixFormatterServices{.client = client_.get(),
                                   .files = c.maybeRead<FilesStore>(),
                                   .fonts = c.maybeRead<ZQFontAvailabilityModel>(),
                                   .bus = (bus_ = c.maybeRead<EventBus>()).get(),
                                   .texts = &TavrixText::of(c, TextLanguage::en)},
        view().payload, [key = canvasKey_] { return key->currentState<ILettrixCanvas>(); },
        guard().bind([this] { ev::closeDialog<std::string>(context(), "yes"); }));
    listener_.listen(run_, [this] { setState(); });
    run_->start();
  }

  // The listener is released before the run it listens to is torn down, so nothing can call
  // setState from there on.
  void dispose() override {
    listener_.reset();
    run_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    auto fields = context.maybeRead<ZQFormFieldModel>();
    // The dialog is sized from the slideout width, falling back to a default model's when none is
    // provided: a width of 400 gives a dialog of 600 by 400.
    const double width = fields ? fields->slideoutWidth() : ZQFormFieldModel().slideoutWidth();
    auto bus = run_->bus();
    auto record = run_->recordModel();
    // Both providers hand out objects the run already owns. They must be the run's own, as the
    // canvas answers on this bus and reformats against this record.
    ViewPtr canvas = ZQProvider<EventBus>::make(
        {.create = [bus](ev::BuildContext&) { return bus; },
         .child = ZQProvider<ZQDatabaseObjectModel>::make(
             {.create = [record](ev::BuildContext&) { return record; }, .child = ZQLettrixCanvas::make(canvasKey_)})});
    // The footer stays null when there is nothing to show, as with a single record and no close
    // button. Cancel and Close never appear together: one needs remaining record ids, the other
    // needs none.
    ViewPtr footer;
    if (run_->showsFooter()) {
      std::vector<ViewPtr> leading, children;
      if (run_->showsProgress()) {
        leading.push_back(ZQLinearProgressIndicator::make(
            {.value = static_cast<double>(run_->doneCount()), .maximum = static_cast<double>(run_->totalCount()),
             .width = 300}));
      }
      if (run_->showsCancel()) {
        children.push_back(ZQNamedButtons::make(ZQNamedButtonKind::cancel,
                                                {.onPressed = [this] { run_->cancel(); }, .showLabel = true}));
      }
      if (run_->showsClose()) {
        children.push_back(ZQNamedButtons::make(ZQNamedButtonKind::close,
                                                {.onPressed = [this] { run_->closeNow(); }, .showLabel = true}));
      }
      footer = material::ZQDialogFooter::make({.children = std::move(children), .leading = std::move(leading)});
    }
    return material::ZQDialog::make(
        {.width = width * 1.5,
         .height = width,
         .footer = footer,
         .body = material::ZQDialogBody::make({.children = {ev::Expanded({.child = canvas})}}),
         .header = material::ZQDialogHeader::make({.title = [] { return std::string("PDF Formatter"); }})});
  }

 private:
  std::shared_ptr<ev::GlobalKey> canvasKey_ = std::make_shared<ev::GlobalKey>();
  std::shared_ptr<Client> client_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQLettrixFormatterRun> run_;
  ev::ListenerBinding<ev::Listenable> listener_;
};

}  // namespace

void ZQLettrixCanvas::setFactory(Factory factory) { canvasFactory() = std::move(factory); }

// An empty factory gives an empty view without state, so the run's canvas lookup finds nothing.
ViewPtr ZQLettrixCanvas::make(std::shared_ptr<ev::GlobalKey> key) {
  const auto& factory = canvasFactory();
  return factory ? factory(std::move(key)) : ev::Empty();
}

// Parameters that are absent or not strings leave the defaults in place. The default payload has
// no records and no close button, so a dialog opened with unreadable JSON closes by itself once
// the run's start delay is over.
ViewPtr ZQLettrixFormatterDialog::fromMap(const ev::KeyPtr& key, const ValueMapPtr& parameters) {
  std::string componentId = "ZQLettrixFormatterDialog";
  LettrixFormatterDialogPayload payload("", {}, false);
  if (parameters) {
    const Value id = parameters->get("componentId");
    if (id.isString()) componentId = id.asString();
    const Value text = parameters->get("payload");
    if (text.isString()) {
      try {
        payload = LettrixFormatterDialogPayload::fromJsonString(text.asString());
      } catch (const std::exception&) {
        // Nothing to format.
      }
    }
  }
  return std::make_shared<const ZQLettrixFormatterDialog>(key, std::move(componentId), std::move(payload));
}

engine::async::Future<std::string> ZQLettrixFormatterDialog::show(ev::BuildContext& context,
                                                                  LettrixFormatterDialogPayload payload) {
  auto shown = ev::showDialog<std::string>(
      context,
      [payload = std::move(payload)](ev::BuildContext&) {
        // The captured payload is copied, not moved, into the view, so the builder can run more
        // than once.
        return std::make_shared<const ZQLettrixFormatterDialog>(ev::key("formatter"), "formatter", payload);
      },
      {.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)});
  // A dialog that closes without an answer completes with an empty string.
  return shown.then([](const std::optional<std::string>& answer) { return answer.value_or(""); });
}

std::unique_ptr<ev::StateBase> ZQLettrixFormatterDialog::createState() const {
  return std::make_unique<ZQLettrixFormatterDialogState>();
}

}  // namespace tavrix
