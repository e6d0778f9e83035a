/*
 * Builds two slide-outs around a two-list chooser, one for a single record and one for many, both
 * steered by a look. A launch runs through the builder to a slide-out view, whose state reads the
 * session scope, has the look make an id list, wraps that list in a model and starts it.
 * Afterwards the model, and the list's source if it has one, notify the state, which rebuilds from
 * the model's values. The picks travel back through the chooser's global key: at saving for one
 * record, at each change of the selection for many.
 */
#include "appkit/connectors/zq_connector_slideouts.h"

#include <algorithm>

#include "appkit/connectors/zq_connector_views.h"
#include "appkit/slideouts/zq_launched_slideout.h"
#include "appkit/slideouts/zq_slideout_views.h"
#include "core/mixins/root_context.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/input_views.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/components/picklist/zq_picklist.h"
#include "ui/scaffold/frame/zq_slideout.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// Room the single chooser leaves for the search field and the margins; the
// batch chooser fills what the mode and search rows leave.
constexpr double kSingleRoom = 120;
// Floor for the chooser's height. With 250 available, the single chooser would get 250 - 120 =
// 130, so it is given 200.
constexpr double kLeastHeight = 200;

// The client and the bus go in as raw pointers, so the scope must outlive the list that receives
// them. Stores read with maybeRead may be absent, which a list has to check before it uses one.
ZQConnectorServices servicesOf(ev::BuildContext& context, const ZQSlideoutScope& scope) {
  return ZQConnectorServices{.client = scope.client.get(),
                             .bus = scope.bus.get(),
                             .user = scope.user,
                             .customers = context.maybeRead<CustomersStore>(),
                             .files = scope.files,
                             .folders = scope.folders,
                             .users = context.maybeRead<UsersStore>(),
                             .userGroups = context.maybeRead<UserGroupsStore>(),
                             .definitions = scope.definitions,
                             .cards = context.maybeRead<CardsStore>(),
                             .histories = context.maybeRead<HistoriesStore>(),
                             .importDefinitions = context.maybeRead<ImportDefinitionsStore>(),
                             .userSettings = context.maybeRead<UserSettingsStore>()};
}

// Gives an empty result when the chooser is not mounted, which looks the same as an empty choice.
// Callers therefore check for the chooser's state before they act on the result.
ZQConnectorEntries pickedOf(const std::shared_ptr<ev::GlobalKey>& key) {
  auto* picklist = key->currentState<ZQPicklistState>();
  if (!picklist) return {};
  const auto& items = picklist->itemsRight();
  return {items.begin(), items.end()};
}

class SingleSlideout final : public ZQLaunchedSlideout<SingleSlideout> {
 public:
  SingleSlideout(ev::KeyPtr key, ValueMapPtr parameters, const ZQConnectorLook& look)
      : ZQLaunchedSlideout(std::move(key), std::move(parameters)), look(look) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  ZQCaptionFunction caption(ev::BuildContext& context) const override;

  const ZQConnectorLook& look;
};

class BatchSlideout final : public ZQLaunchedSlideout<BatchSlideout> {
 public:
  BatchSlideout(ev::KeyPtr key, ValueMapPtr parameters, const ZQConnectorLook& look)
      : ZQLaunchedSlideout(std::move(key), std::move(parameters)), look(look) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  ZQCaptionFunction caption(ev::BuildContext& context) const override;

  const ZQConnectorLook& look;
};

// What both slide-outs' states share: the scope, the model on its list, the
// search and the chooser's key.
template <class Slideout, class Model, class Parameters>
class ConnectorStateBase : public ev::State<Slideout> {
 protected:
  const ZQConnectorLook& look() const { return this->view().look; }
  const engine::log::Logger& logger() const { return engine::log::Logger::get(look().loggerName); }

  // Makes the model; false when there is no session or the launch names
  // nothing it can connect.
  bool startModel(const char* failure) {
    // The order matters: scope and info are stored before the first return, because build needs
    // info_->componentId and scope_.bus for the view it shows when there is no model.
    scope_ = ZQSlideoutScope::read(this->context());
    info_ = this->view().info();
    if (!scope_.complete()) return false;
    try {
      // A std::exception thrown by the parsing, by the look's list or by the model's constructor
      // ends in the catch below. model_ then stays null, and that is what build tests.
      auto made = look().list(servicesOf(this->context(), scope_), Parameters::fromText(info_->payload)->entityClass());
      around_ = std::move(made.around);
      model_ = std::make_shared<Model>(std::move(made.list), info_->componentId, Parameters::fromText(info_->payload));
    } catch (const std::exception& e) {
      logger().warning(std::string(failure) + e.what());
      return false;
    }
    // Listening begins before start, so a change announced while the model starts is not missed. A
    // list without a source leaves the state with the model's notifications alone.
    listener_.listen(model_, [this] { this->setState(); });
    if (auto source = model_->list().source()) sourceListener_.listen(source, [this] { this->setState(); });
    model_->start();
    return true;
  }

  // The listeners go first, so nothing the model announces while it is disposed can reach
  // setState. model_ is null when startModel failed.
  void dispose() override {
    listener_.reset();
    sourceListener_.reset();
    if (model_) model_->dispose();
  }

  ViewPtr searchField() {
    return search_.field(look().search, this->guard().bind([this](ZQListFilterSimpleFilter f) {
      // The filter is stored inside setState, so the rebuild that follows hands the new filter to
      // the chooser.
      this->setState([&] { search_.set(std::move(f), logger()); });
    }));
  }

  // While busy, the Escape handler is an empty function, but the Cancel button keeps working; in a
  // batch it is the way to reach the run's cancel.
  ViewPtr slideout(ViewPtr content, ViewPtr save, bool busy) {
    auto made = ZQSlideout::make(
        {.caption = zqConnectorCaption(info_->componentId),
         .content = std::move(content),
         .actions = {ev::Spacer(), ZQCancelButton::make({.onPressed = [this] { ON_CancelClick(); }, .showLabel = true}),
                     std::move(save)},
         .busy = busy,
         .padded = true,
         .onEscape = busy ? std::function<void()>() : [this] { ON_CancelClick(); }});
    // The wrapper goes around the finished slide-out, caption and buttons included, so the entries
    // inside find what it provides.
    return around_ ? around_(std::move(made)) : made;
  }

  void ON_CancelClick() {
    ZQTracerMixin::trace(logger(), "ON_CancelClick");
    cancel();
  }
  // Where the Cancel button and Escape both end: the single state closes its model, the batch
  // state cancels its run.
  virtual void cancel() = 0;

  // Declared ahead of model_ and so destroyed after it: the model's list can hold raw client and
  // bus pointers taken from this scope.
  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  std::shared_ptr<Model> model_;
  std::function<ViewPtr(ViewPtr)> around_;
  ZQConnectorSearch search_;
  // Made once per state rather than per build, so that the click and change handlers can look up
  // the same chooser after a rebuild.
  std::shared_ptr<ev::GlobalKey> picklistKey_ = std::make_shared<ev::GlobalKey>();
  ev::ListenerBinding<ev::Listenable> listener_;
  ev::ListenerBinding<ev::Listenable> sourceListener_;
};

// ---- One record ----

class SingleState final : public ConnectorStateBase<SingleSlideout, ZQConnectorModel, ZQConnectorParameters> {
 public:
  // The result can be ignored, since build detects a failed start by the null model_.
  void initState() override { startModel("No record to connect: "); }

  ViewPtr build(ev::BuildContext&) override {
    if (!model_) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    // With waitsForEntries false, the slide-out does not show as busy and Save stays enabled even
    // while the model is loading.
    const bool busy = look().waitsForEntries && model_->busy();
    auto content = ev::LayoutBuilder({.builder = [this](ev::BuildContext&, ev::Size size) {
      return ev::Column({.children = {ev::SizedBox({.height = 20}), searchField(), ev::SizedBox({.height = 20}),
                                      ZQPicklist::make({.key = picklistKey_,
                                                        .height = std::max(kLeastHeight, size.height - kSingleRoom),
                                                        .filter = search_.filter(),
                                                        .itemsLeft = model_->available(),
                                                        .itemsRight = model_->chosen(),
                                                        .labelProviderLeft = look().label,
                                                        .labelProviderRight = look().label})},
                          .crossAlign = ev::CrossAlign::Stretch});
    }});
    auto save = ZQSaveButton::make({.onPressed = [this] { ON_SaveClick(); }, .disabled = busy, .showLabel = true});
    return slideout(content, save, busy);
  }

 private:
  void ON_SaveClick() {
    ZQTracerMixin::trace(logger(), "ON_SaveClick");
    // Without this check an unmounted chooser would be saved as an empty list, as if the user had
    // removed all entries.
    if (!picklistKey_->currentState<ZQPicklistState>()) return;
    model_->save(pickedOf(picklistKey_), TavrixText::of(context()));
  }
  void cancel() override { model_->close(); }
};

// ---- Many records ----

class BatchState final : public ConnectorStateBase<BatchSlideout, ZQBatchConnectorRun, ZQBatchConnectorParameters> {
 public:
  using Mode = ZQBatchConnectorRun::Mode;

  void initState() override { startModel("No records to connect: "); }

  ViewPtr build(ev::BuildContext& context) override {
    if (!model_) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    const TavrixText& texts = TavrixText::of(context);
    // During a run the progress replaces the chooser, so the picks cannot be read from it then.
    // That is why the model receives them beforehand, in ON_SelectionChanged.
    ViewPtr content = model_->running() ? zqConnectorProgress(model_->done(), model_->total()) : choosing(texts);
    auto save = ZQSaveButton::make(
        {.onPressed = [this] { ON_SaveClick(); }, .disabled = !model_->canSave(), .showLabel = true});
    return slideout(content, save, model_->busy());
  }

 private:
  ViewPtr choosing(const TavrixText& texts) {
    // The order of the labels fixes the radio's indexes: 0 is add and 1 is remove. The selected
    // index and onChanged below rely on the same order, so the three must change together.
    std::vector<std::string> labels{look().modeText(Mode::add, texts), look().modeText(Mode::remove, texts)};
    auto radio = ev::RadioGroup({.items = labels,
                                 .selected = model_->mode() == Mode::add ? 0 : 1,
                                 .onChanged = [this](int index) {
                                   model_->setMode(index == 1 ? Mode::remove : Mode::add);
                                 }});
    // Copied into a string that the label function owns, so it does not depend on the texts when
    // it is called later.
    const std::string modeLabel(texts.mode());
    auto mode = ZQTavrixFormField::make({.label = [modeLabel] { return modeLabel; },
                                         .child = radio,
                                         .dividerLines = ZQFormFieldDividerLines::bottomOnly});
    ViewPtr search = searchField();
    // The look's extra views get the run itself, not a copy, so they can change it as well as read
    // it.
    if (look().searchRow) {
      std::vector<ViewPtr> row{search};
      for (auto& more : look().searchRow(*model_, texts)) row.push_back(std::move(more));
      search = ev::Row({.children = std::move(row), .crossAlign = ev::CrossAlign::Center});
    }
    // The height is used without deducting kSingleRoom, because Expanded already hands the chooser
    // what the other rows leave. No right-hand items are passed, as the picks are a selection to
    // apply and not the records' present entries.
    auto chooser = ev::LayoutBuilder({.builder = [this](ev::BuildContext&, ev::Size size) {
      return ZQPicklist::make({.key = picklistKey_,
                               .height = std::max(kLeastHeight, size.height),
                               .filter = search_.filter(),
                               .itemsLeft = model_->available(),
                               .labelProviderLeft = look().label,
                               .labelProviderRight = look().label,
                               .onChanged = guard().bind([this] { ON_SelectionChanged(); })});
    }});
    return ev::Column({.children = {mode, ev::SizedBox({.height = 10}), search, ev::SizedBox({.height = 20}),
                                    ev::Expanded({.child = chooser})},
                       .crossAlign = ev::CrossAlign::Stretch});
  }

  // Keeps the model's selection in step with the chooser. If the chooser is gone, the last
  // selection stands instead of being overwritten with an empty one.
  void ON_SelectionChanged() {
    if (!picklistKey_->currentState<ZQPicklistState>()) return;
    model_->setSelected(pickedOf(picklistKey_));
  }
  // Passes no picks: the run works on the selection and the mode it was given earlier.
  void ON_SaveClick() {
    ZQTracerMixin::trace(logger(), "ON_SaveClick");
    model_->save();
  }
  void cancel() override { model_->cancel(); }
};

std::unique_ptr<ev::StateBase> SingleSlideout::createState() const {
  return std::make_unique<SingleState>();
}

ZQCaptionFunction SingleSlideout::caption(ev::BuildContext&) const {
  auto parameters = ZQConnectorParameters::fromText(info()->payload);
  // The function owns its parameters and a copy of the look's caption, and fetches the texts when
  // it is called. A class without a caption makes the look throw, and the exception's message is
  // then shown as the caption.
  return captionOf([parameters, caption = look.caption] {
    try {
      return caption(*parameters, rootTexts());
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
  });
}

std::unique_ptr<ev::StateBase> BatchSlideout::createState() const {
  return std::make_unique<BatchState>();
}

// A look used for batches must set batchCaption and modeText, because calling an empty
// std::function throws std::bad_function_call.
ZQCaptionFunction BatchSlideout::caption(ev::BuildContext&) const {
  return captionOf([caption = look.batchCaption] { return caption(rootTexts()); });
}

// The builder captures the look by reference and the views it makes keep that reference, so a
// temporary look would dangle after registration.
template <class Slideout>
IWidgetFactory::Builder builderOf(const ZQConnectorLook& look) {
  return [&look](const ev::KeyPtr& key, const ValueMapPtr& parameters) -> ViewPtr {
    return std::make_shared<const Slideout>(key, parameters, look);
  };
}

}  // namespace

IWidgetFactory::Builder zqConnectorSlideout(const ZQConnectorLook& look) { return builderOf<SingleSlideout>(look); }

IWidgetFactory::Builder zqBatchConnectorSlideout(const ZQConnectorLook& look) {
  return builderOf<BatchSlideout>(look);
}

}  // namespace tavrix
