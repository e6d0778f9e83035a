/*
 * Ties a ZQResourceLockIconModel to the view and to the event bus. After the first frame the state
 * creates the model, registers three message handlers and starts a first update from a timer; a
 * later message about the same record starts another one. The model holds the values and notifies,
 * and a ListenableBuilder turns them into icon, dimming and tooltip without rebuilding the state.
 */
#include "ui/components/indicators/zq_resource_lock_icon.h"

#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_post_frame_callback_mixin.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/timer.h"
#include "engine/log/logger.h"
#include "engine/view/listenable_builder.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_entity_changed.h"
#include "protocol/messages/tavrix_entity_locked.h"
#include "protocol/messages/tavrix_entity_unlocked.h"
#include "protocol/records/i_database_object.h"
#include "ui/components/indicators/zq_resource_lock_icon_model.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_tooltip.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

const engine::log::Logger& resourceLockIconLogger() { return engine::log::Logger::get("ZQResourceLockIcon"); }

// model_ is null until ON_Initialize has run, so the methods that can be called earlier test it
// first.
class ZQResourceLockIconState final : public ZQPostFrameCallbackMixin<ZQResourceLockIcon> {
 public:
  void initState() override {
    postFrameCallback([this] { ON_Initialize(); });
  }

  void didUpdateView(const ZQResourceLockIcon& old) override {
    // Compares the pointers, not the contents. Before the model exists there is nothing to pass
    // on, since ON_Initialize takes the record from the current view itself.
    if (model_ && view().params.record != old.params.record) model_->recordChanged(view().params.record);
  }

  void dispose() override {
    // Null when no bus is provided or the state goes before its first frame was done. Registration
    // depends on the same pointer, so the two stay paired; each handler registered there needs its
    // line here, as the bus was given this object.
    if (bus_) {
      bus_->unregisterHandler(this, &ZQResourceLockIconState::EB_EntityChanged);
      bus_->unregisterHandler(this, &ZQResourceLockIconState::EB_EntityLocked);
      bus_->unregisterHandler(this, &ZQResourceLockIconState::EB_EntityUnlocked);
    }
    update_.cancel();
    // Drops only this state's share of the model; the builder made in build() holds its own.
    model_.reset();
  }

  ev::ViewPtr build(ev::BuildContext& context) override {
    // Until the model exists a dimmed open lock stands in, at the same size of 24 as the final
    // icon, so the row does not shift when that one comes.
    if (!model_) {
      return material::ZQDisabled::make(
          {.disabled = true, .child = material::ZQIcon::make({.icon = material::ZQIcons::lockOpen, .size = 24})});
    }
    const TavrixText& texts = TavrixText::of(context);
    // The dark theme's indicator is the grey of its accent, which reads
    // neither on the black rows nor on the grey of a selected one: there the
    // closed lock takes the icon colour around it, as the open one does.
    const bool dark = ZQMaterialTheme::dataOf(context).colorScheme.brightness == Brightness::dark;
    const std::optional<ev::ColorRef> indicator =
        dark ? std::nullopt : std::optional<ev::ColorRef>(ZQMaterialTheme::of(context).colors.tabIndicator);
    return ev::ListenableBuilder({.listenable = model_,
                                  .builder = [model = model_, t = &texts, indicator](ev::BuildContext&, const ev::ViewPtr&) {
                                    // One look per notification supplies icon, dimming, colour and
                                    // tooltip, so they belong to the same state of the model.
                                    const auto look = model->look(*t);
                                    // An empty colour leaves the icon without one of its own. That
                                    // is the case for an open lock in either theme and for a
                                    // closed lock in the dark one.
                                    const std::optional<ev::ColorRef> color = look.highlighted ? indicator : std::nullopt;
                                    return material::ZQTooltip::make(
                                        {.message = [text = look.tooltip] { return text; },
                                         .child = material::ZQDisabled::make(
                                             {.disabled = look.dimmed,
                                              .child = material::ZQIcon::make(
                                                  {.icon = look.icon, .color = color, .size = 24})})});
                                  }});
  }

 private:
  void ON_Initialize() {
    auto& context = this->context();
    bus_ = ZQProvider<EventBus>::maybeOf(context);
    // The four looked-up objects may be null, and the model tests each before use. The record may
    // not: the model's constructor reads its class name.
    model_ = std::make_shared<ZQResourceLockIconModel>(
        view().params.record, ZQProvider<Client>::maybeOf(context), ZQProvider<ZQUserInfoModel>::maybeOf(context),
        ZQProvider<FoldersStore>::maybeOf(context), ZQProvider<SimpleCaching>::maybeOf(context));
    // Registered before the first update starts, so a lock announced while that call is running
    // still leads to another update.
    if (bus_) {
      bus_->registerHandler(this, &ZQResourceLockIconState::EB_EntityChanged);
      bus_->registerHandler(this, &ZQResourceLockIconState::EB_EntityLocked);
      bus_->registerHandler(this, &ZQResourceLockIconState::EB_EntityUnlocked);
    }
    // On a later turn of the loop.
    update_ = engine::async::Timer::run(engine::async::Millis(0), guard().bind([this] { runUpdate(); }));
    // Changes no field here, but model_ has just been set: without this rebuild the placeholder
    // would stay and nothing would listen to the model.
    setState({});
  }

  void runUpdate() {
    // An exception out of update() ends here; the values set up to that point remain.
    if (model_) model_->update().catchError([](std::exception_ptr) {});
  }

  template <class M>
  void onMessage(const M& message, const char* what) {
    // Messages about other records stop here, so one change does not make each icon on the screen
    // ask the service. What the message says is only logged: even "locked" just starts an update,
    // and the state comes from the service's answer.
    if (!model_ || !model_->concerns(message.className, message.id)) return;
    resourceLockIconLogger().finest(std::string(what) + ": " + message.toString());
    runUpdate();
  }
  // One method per message type, as each is registered by its own address and parameter. A further
  // type needs className, id and toString() to go through onMessage.
  void EB_EntityChanged(const ServiceMessageEvent<TavrixEntityChanged>& e) { onMessage(*e.message, "changed"); }
  void EB_EntityLocked(const ServiceMessageEvent<TavrixEntityLocked>& e) { onMessage(*e.message, "locked"); }
  void EB_EntityUnlocked(const ServiceMessageEvent<TavrixEntityUnlocked>& e) { onMessage(*e.message, "unlocked"); }

  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQResourceLockIconModel> model_;
  engine::async::ScopedTimer update_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQResourceLockIcon::createState() const {
  return std::make_unique<ZQResourceLockIconState>();
}

}  // namespace tavrix
