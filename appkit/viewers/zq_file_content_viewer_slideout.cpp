/*
 * Runs the frame that the content viewers share: it registers a factory per table row, loads the
 * payload's record and passes the chosen file to the kind's body. Control goes from initState()
 * through start(), init() and show() to the body's update(), with the waits bound to one lifetime
 * guard. build() puts what the body draws into the slide-out and adds the footer. The body works
 * back through callbacks that ask for a rebuild, close the viewer or resolve the payload again.
 */
#include "appkit/viewers/zq_file_content_viewer_slideout.h"

#include <vector>

#include "appkit/viewers/zq_file_content_source.h"
#include "core/labels/label_translations.h"
#include "core/mixins/root_context.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/future.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "ui/components/buttons/zq_action_buttons.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/scaffold/frame/zq_application_caption.h"
#include "ui/scaffold/frame/zq_slideout.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// The eleven registrations, one per tag of the table.
const bool kRegistered = [] {
  for (const auto& kind : ZQFileContentViewerKinds::all()) {
    // Static, so that the registrations outlive this initialiser; the whole loop fills the one
    // vector.
    static std::vector<ZQWidgetFactory::Registration> registrations;
    // The factory function runs long after the loop, so it captures its own copy of the type.
    const ZQFileContentViewerType type = kind.type;
    registrations.emplace_back(kind.tag, [type](const ev::KeyPtr& key, const ValueMapPtr& parameters) {
      return ZQFileContentViewerSlideout::fromMap(type, key, parameters);
    });
  }
  // The value carries no meaning; the initialiser runs for its side effect.
  return true;
}();

class ViewerState final : public ev::State<ZQFileContentViewerSlideout> {
 public:
  void initState() override {
    const auto& v = view();
    logger_ = &engine::log::Logger::get(std::string(v.kind.className));
    info_ = v.parameters ? ZQApplicationInfo::fromMap(*v.parameters) : ZQApplicationInfo::make({});
    client_ = ZQProvider<Client>::maybeOf(context());
    bus_ = ZQProvider<EventBus>::maybeOf(context());
    user_ = ZQProvider<ZQUserInfoModel>::maybeOf(context());
    definitions_ = ZQProvider<MetadataDefinitionsStore>::maybeOf(context());
    files_ = ZQProvider<FilesStore>::maybeOf(context());
    // Made after the providers are read, since the context copies them, and before the first
    // build(), which uses body_ unchecked. The body holds the guard by address, so this state must
    // outlive it. payloadRecord is not bound to the guard and throws when the payload cannot be
    // resolved.
    body_ = ZQFileContentBody::make(
        v.kind.type,
        ZQFileContentContext{.client = client_,
                             .bus = bus_,
                             .user = user_,
                             .definitions = definitions_,
                             .files = files_,
                             .info = info_,
                             .logger = logger_,
                             .guard = &guard_,
                             .changed = guard_.bind([this] { setState({}); }),
                             .close = guard_.bind([this] { ON_CloseClick(); }),
                             .payloadRecord = [this] { return ZQFileContentSource::resolvePayload(view().parameters, files_.get()); }});
    start();
  }
  void dispose() override {
    // The guard ends first, so bound callbacks are cut off before the body cleans up, as when the
    // PDF body removes its pager listener.
    guard_.dispose();
    if (body_) body_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const auto& kind = view().kind;
    std::vector<ViewPtr> actions;
    if (!info_->fullWidth && kind.expandContract) {
      // The consumer rebuilds the button with the scaffold's model, so its expanded state follows
      // the scaffold and not this state.
      actions.push_back(ZQConsumer<ZQScaffoldModel>({.builder = [this](ev::BuildContext& here, ZQScaffoldModel& scaffold) {
        // The builder receives a plain reference; the shared pointer lets the click handler keep
        // the model alive.
        auto model = ZQProvider<ZQScaffoldModel>::maybeOf(here);
        return ZQExpandContractSlideoutButton::make({.onPressed = [this, model] { ON_ExpandContractSlideoutClick(model); },
                                                     .expanded = scaffold.fullWidthSlideout(),
                                                     .showLabel = true});
      }}));
    }
    actions.push_back(ev::Spacer());
    for (auto& item : body_->footer(context)) actions.push_back(std::move(item));
    // The size is 1 only when there is neither an expand button nor a body item, and one spacer
    // then stands before Close. With both, the row reads button, spacer, items, spacer, Close.
    if (actions.size() > 1) actions.push_back(ev::Spacer());
    actions.push_back(ZQCloseButton::make({.onPressed = [this] { ON_CloseClick(); }, .showLabel = true}));
    // wrap() encloses the footer as well as the content, because the PDF pager in the footer looks
    // up the paging model provided there.
    return body_->wrap(ZQSlideout::make({.caption = ZQApplicationCaption::make({.key = ev::key(info_->componentId),
                                                                                .applicationId = info_->componentId}),
                                         .content = body_->build(context),
                                         .actions = std::move(actions),
                                         .scrollable = kind.scrolled,
                                         .padded = kind.inset}));
  }

 private:
  // The start step, on a later turn: the record of the payload, then the
  // file to show.
  engine::async::Future<void> start() {
    // The zero delay lets initState() return before the payload is resolved or an error is
    // reported.
    auto turn = engine::async::Future<void>::delayed(engine::async::Millis(0));
    co_await guard_.bind(turn);
    try {
      auto record = ZQFileContentSource::resolvePayload(view().parameters, files_.get());
      auto initialising = init(record);
      co_await guard_.bind(initialising);
    } catch (const engine::async::DisposedError&) {
      // Closing the viewer during a wait is no start failure. This handler must precede the
      // catch-all, or an early close would be reported as one.
      throw;
    } catch (...) {
      // The table row decides: for an image the failure goes to the error handling, for a PDF it
      // is only logged. Failures of the fetch in init() arrive here too.
      switch (view().kind.startFailure) {
        case ZQStartFailureReport::yes:
          ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
          break;
        case ZQStartFailureReport::withoutStackTrace:
          ZQErrorHandlingMixin::doReportErrorResult(std::current_exception(), std::string());
          break;
        case ZQStartFailureReport::no:
          logger_->warning("The viewer could not start");
          break;
      }
    }
  }

  // Fetches the record into the store and starts showing the file it stands for.
  engine::async::Future<void> init(std::shared_ptr<TavrixFile> resolved) {
    // show() dereferences client_, so a missing client or store ends the start here without a
    // message.
    if (!files_ || !client_) co_return;
    // A payload without an id still fetches id 0; the look-up below is then skipped and the log
    // names record 0.
    const Value id = resolved->id ? Value(*resolved->id) : Value(0);
    auto fetching = files_->fetchById(id);
    co_await guard_.bind(fetching);
    // The record is read back from the store after the fetch, so the viewer goes on with the
    // fetched one and not with the one resolved from the payload.
    auto record = resolved->id ? files_->findById(*resolved->id) : nullptr;
    if (!record) {
      logger_->severe("ITavrixRecord " + std::to_string(resolved->id.value_or(0)) + " not in store");
      co_return;
    }
    // Started and left to run.
    show(record);
  }

  // init() drops the future, so failures have to be dealt with in here. The record is taken by
  // value to stay alive across the waits.
  engine::async::Future<void> show(std::shared_ptr<TavrixFile> record) {
    const bool pdf = view().kind.type == ZQFileContentViewerType::pdf;
    bool owner = false;
    try {
      auto choosing = ZQFileContentSource::choose({.client = *client_,
                                                   .definitions = definitions_.get(),
                                                   .customerId = user_ ? user_->customerId() : std::nullopt,
                                                   .templatesShowTheirOwnPdf = pdf},
                                                  record);
      // A failed look-up of the owner file is the owner branch's failure.
      owner = record->belongsToId && record->belongsToClass == "TavrixFile";
      auto choice = co_await guard_.bind(choosing);
      // Without a choice the body is never updated and keeps its first content.
      if (!choice) co_return;
      // Until now owner was an estimate from the record, needed in case choosing itself failed;
      // the choice now has the final word. If it says false, a failing update() is not reported
      // below.
      owner = choice->owner;
      // The PDF body catches and reports its own errors in update(); what the image body lets
      // through reaches the handlers below.
      auto updating = body_->update(choice->file, choice->version);
      co_await guard_.bind(updating);
    } catch (const engine::async::DisposedError&) {
      throw;
    } catch (...) {
      // Only what goes wrong in showing the owner file is reported; the
      // body keeps its empty content otherwise.
      if (owner) ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
    }
  }

  // Serves both the footer button and the body's close callback. Without an event bus the click is
  // only traced.
  void ON_CloseClick() {
    ZQTracerMixin::trace(*logger_);
    if (bus_) bus_->fire(ZQApplicationStopEvent(info_->componentId));
  }
  // Changes the scaffold's shared model, so other consumers, such as the spreadsheet body, rebuild
  // as well.
  void ON_ExpandContractSlideoutClick(const std::shared_ptr<ZQScaffoldModel>& scaffold) {
    ZQTracerMixin::trace(*logger_);
    if (scaffold) scaffold->setFullWidthSlideout(!scaffold->fullWidthSlideout());
  }

  const engine::log::Logger* logger_ = nullptr;
  ZQApplicationInfoPtr info_;
  std::shared_ptr<Client> client_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<MetadataDefinitionsStore> definitions_;
  std::shared_ptr<FilesStore> files_;
  // Created once in initState() and kept for the life of the state; a new file reaches it through
  // update().
  std::unique_ptr<ZQFileContentBody> body_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace

// The function keeps a plain pointer to the texts, which must outlive every picture view that
// holds it.
std::function<std::string(long long, long long)> zqPictureTooLargeText(ev::BuildContext& context) {
  const TavrixText* texts = &TavrixText::of(context, TextLanguage::en);
  return [texts](long long width, long long height) {
    return texts->pictureTooLargeToShow(std::to_string(width), std::to_string(height));
  };
}

// kind refers to a row of the static table, so it never dangles. The body names kRegistered to use
// a constant that is otherwise unread.
ZQFileContentViewerSlideout::ZQFileContentViewerSlideout(ZQFileContentViewerType type, ev::KeyPtr key,
                                                         ValueMapPtr parameters)
    : StatefulView(std::move(key)), kind(ZQFileContentViewerKinds::of(type)), parameters(std::move(parameters)) {
  (void)kRegistered;
}

ViewPtr ZQFileContentViewerSlideout::fromMap(ZQFileContentViewerType type, const ev::KeyPtr& key,
                                             const ValueMapPtr& parameters) {
  return std::make_shared<const ZQFileContentViewerSlideout>(type, key, parameters);
}

std::unique_ptr<ev::StateBase> ZQFileContentViewerSlideout::createState() const { return std::make_unique<ViewerState>(); }

// Lets a failure to resolve through to the caller, whereas caption() turns it into an empty name.
std::shared_ptr<TavrixFile> ZQFileContentViewerSlideout::getPayload(ev::BuildContext& context) const {
  auto files = ZQProvider<FilesStore>::maybeOf(context);
  return ZQFileContentSource::resolvePayload(parameters, files.get());
}

std::int64_t ZQFileContentViewerSlideout::getVersion(ev::BuildContext& context) const {
  auto files = ZQProvider<FilesStore>::maybeOf(context);
  return ZQFileContentSource::versionOf(parameters, files.get());
}

// Each call of the returned function resolves the name anew, so it can pick up what the store
// holds by then.
ZQCaptionFunction ZQFileContentViewerSlideout::caption(ev::BuildContext& context) const {
  auto files = ZQProvider<FilesStore>::maybeOf(context);
  const TavrixText* made = &TavrixText::of(context, TextLanguage::en);
  return captionOf([files, parameters = parameters, made] {
    std::string name;
    try {
      name = ZQFileContentSource::resolvePayload(parameters, files.get())->name;
    } catch (...) {
      // A payload that is no record names nothing.
    }
    return rootTexts(*made).fileNamed(name);
  });
}

}  // namespace tavrix
