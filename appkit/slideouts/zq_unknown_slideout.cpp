/*
 * Adds a slide-out to the widget factory, which builds it through fromMap from a map of
 * parameters. When its state starts, it turns those parameters into one tree model and keeps it,
 * so the rows a user opens stay open from one build to the next. Closing only fires a stop event
 * with the component id on the event bus; the state removes nothing itself.
 */
#include "appkit/slideouts/zq_unknown_slideout.h"

#include <utility>

#include "appkit/viewers/zq_text_models.h"
#include "core/json/json_text.h"
#include "core/mixins/root_context.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/scaffold/frame/zq_application_caption.h"
#include "ui/scaffold/frame/zq_slideout.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// The constructor of this namespace-scope constant does the registering during static
// initialisation, so nothing in the code below calls it.
const ZQWidgetFactory::Registration kUnknownSlideoutRegistration(tags::kUnknownSlideout, &ZQUnknownSlideout::fromMap);

const engine::log::Logger& unknownSlideoutLog() { return engine::log::Logger::get("ZQUnknownSlideout"); }

class ZQUnknownSlideoutState final : public ev::State<ZQUnknownSlideout> {
 public:
  void initState() override {
    const auto& parameters = view().parameters;
    // Assigned in both cases, because build and ON_CloseClick dereference it without a check.
    applicationInfo_ = parameters ? ZQApplicationInfo::fromMap(*parameters) : ZQApplicationInfo::make({});
    client_ = context().maybeRead<Client>();
    eventbus_ = context().maybeRead<EventBus>();
    userInfoModel_ = context().maybeRead<ZQUserInfoModel>();
    const Value shown = ZQUnknownSlideout::shownParameters(parameters);
    // The value is null only when there were no parameters; tree_ then stays empty, which build
    // tests before it uses the tree.
    if (!shown.isNull()) tree_ = std::make_shared<ZQJsonTree>(shown);
  }

  ViewPtr build(ev::BuildContext&) override {
    const std::string& id = applicationInfo_->componentId;
    // The toggle changes the tree in place, so the empty setState after it is what asks for a new
    // build.
    ViewPtr body = tree_ ? ZQJsonTreeList::make(tree_, guard().bind([this](std::size_t row) {
                     tree_->toggle(row);
                     setState();
                   }))
                         : ev::Text("TODO");
    return ZQSlideout::make(
        {.caption = ZQApplicationCaption::make({.key = ev::key(id), .applicationId = id}),
         .content = ev::Padding({.padding = ev::EdgeInsets{.top = 20, .bottom = 20}, .child = body}),
         .actions = {ev::Spacer(),
                     ZQCloseButton::make({.onPressed = [this] { ON_CloseClick(); }, .showLabel = true})},
         .padded = true});
  }

 private:
  void ON_CloseClick() {
    ZQTracerMixin::trace(unknownSlideoutLog());
    // The bus is looked up with maybeRead and may be absent; a click is then traced and does
    // nothing more.
    if (eventbus_) eventbus_->fire(ZQApplicationStopEvent(applicationInfo_->componentId));
  }

  ZQApplicationInfoPtr applicationInfo_;
  std::shared_ptr<Client> client_;
  std::shared_ptr<EventBus> eventbus_;
  std::shared_ptr<ZQUserInfoModel> userInfoModel_;
  std::shared_ptr<ZQJsonTree> tree_;
};

}  // namespace

ViewPtr ZQUnknownSlideout::fromMap(const ev::KeyPtr& key, const ValueMapPtr& parameters) {
  return std::make_shared<const ZQUnknownSlideout>(key, parameters);
}

std::unique_ptr<ev::StateBase> ZQUnknownSlideout::createState() const {
  return std::make_unique<ZQUnknownSlideoutState>();
}

ZQCaptionFunction ZQUnknownSlideout::caption(ev::BuildContext&) const {
  return captionOf([] {
    return std::string(rootTexts().unknownSlideout());
  });
}

Value ZQUnknownSlideout::shownParameters(const ValueMapPtr& parameters) {
  if (!parameters) return Value();
  // Through JSON text, as the service's form of the description.
  Value shown = jsonDecode(jsonEncode(Value(parameters)));
  if (!shown.isMap()) return Value(ValueMap::make());
  const auto& map = shown.asMap();
  // An absent or null payload is left as it is, without an empty object in its place.
  if (const Value* payload = map->find("payload"); payload && !payload->isNull()) {
    Value tree;
    if (payload->isMap()) {
      tree = *payload;
    } else if (payload->isString() && isJsonText(payload->asString())) {
      tree = jsonDecode(payload->asString());
    }
    // A text such as "[1,2]" decodes to a list, not a map, so it ends as an empty object, just
    // like a number or plain words. The write goes into the decoded copy, so the caller's
    // parameters keep their payload.
    map->set("payload", tree.isMap() ? tree : Value(ValueMap::make()));
  }
  return shown;
}

}  // namespace tavrix
