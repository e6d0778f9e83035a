/*
 * Keeps what floats above a page and turns it into views. The overlay holds one list of layers
 * (dialogs and floaters), a list of toasts and at most one menu; a change to what is shown
 * notifies the host state, which builds the whole stack anew. closeDialog() and closeToast() just
 * mark an entry as closing: its FadingEntry sees the mark at the next build, fades out and then
 * calls remove(). Dialogs and menus report their result through a callback that is taken out of
 * the entry before it is called, so it runs once.
 */
#include "engine/view/overlay.h"

#include <algorithm>
#include <stdexcept>

#include "engine/view/animation.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"

namespace engine::view {

namespace {

constexpr std::chrono::milliseconds kFade{150};
// How far a dialog or toast slides while it fades.
constexpr double kSlide = 12;
// A rising toast: how far it rises and how long it takes.
constexpr double kRise = 20;
constexpr std::chrono::milliseconds kRiseTime{250};

// Offers the overlay to the views below the host.
class OverlayScope final : public InheritedView {
 public:
  OverlayScope(std::shared_ptr<Overlay> overlay, ViewPtr child)
      : InheritedView(std::move(child)), overlay(std::move(overlay)) {}
  bool updateShouldNotify(const InheritedView& old) const override {
    return static_cast<const OverlayScope&>(old).overlay != overlay;
  }
  const std::shared_ptr<Overlay> overlay;
};

// Tells a dialog's content which dialog it is in.
class DialogScope final : public InheritedView {
 public:
  DialogScope(std::weak_ptr<Overlay> overlay, std::uint64_t id, ViewPtr child)
      : InheritedView(std::move(child)), overlay(std::move(overlay)), id(id) {}
  // openDialog() creates the scope once with its final id and overlay, so dependents have nothing
  // to be told.
  bool updateShouldNotify(const InheritedView&) const override { return false; }
  const std::weak_ptr<Overlay> overlay;
  const std::uint64_t id;
};

// Dialogs, floaters, toasts and menus draw their ids from one counter, so these keys do not clash
// between siblings, and an entry keeps its state while others come and go around it.
KeyPtr entryKey(std::uint64_t id) { return key(static_cast<long long>(id)); }

// An entry that fades in when it opens and out once it is closing, and is
// then taken out of the overlay.
class FadingEntry final : public StatefulView {
 public:
  FadingEntry(std::uint64_t id, bool closing, std::function<ViewPtr(double value)> build,
              AnimationParams animation = {.duration = kFade, .curve = Curve::easeOut})
      : StatefulView(entryKey(id)), id(id), closing(closing), build(std::move(build)), animation(animation) {}
  std::unique_ptr<StateBase> createState() const override;
  const std::uint64_t id;
  const bool closing;
  const std::function<ViewPtr(double value)> build;
  const AnimationParams animation;
};

class FadingEntryState final : public State<FadingEntry> {
 public:
  void initState() override {
    fade_ = std::make_unique<AnimationController>(*this, view().animation);
    fade_->addListener([this] {
      // The dismissed status alone is not enough, since a controller that has not started yet has
      // it too; the entry must also be closing.
      if (view().closing && fade_->status() == AnimationStatus::dismissed) Overlay::of(context()).remove(view().id);
    });
    sync();
  }
  void didUpdateView(const FadingEntry&) override { sync(); }
  void dispose() override { fade_.reset(); }
  ViewPtr build(BuildContext&) override {
    return AnimatedBuilder({.controller = fade_.get(), .builder = [build = view().build](BuildContext&, double v, const ViewPtr&) {
                              return build(v);
                            }});
  }

 private:
  // Runs at every build of the host, also when some other entry changed. The status checks keep a
  // dialog that is already shown from fading in again when a toast opens, and a fade-out under way
  // from being started twice.
  void sync() {
    if (!view().closing) {
      if (fade_->status() == AnimationStatus::dismissed) fade_->forward();
    } else if (fade_->status() != AnimationStatus::reverse) {
      fade_->reverse();
    }
  }
  std::unique_ptr<AnimationController> fade_;
};

std::unique_ptr<StateBase> FadingEntry::createState() const { return std::make_unique<FadingEntryState>(); }

// dismiss and escape stay empty for a closing dialog, so a click or Escape during the fade-out
// does nothing. Both hold the overlay weakly and do nothing once it is gone.
ViewPtr dialogEntry(const std::shared_ptr<Overlay::Dialog>& dialog, std::weak_ptr<Overlay> overlay) {
  std::function<void()> dismiss, escape;
  if (!dialog->closing) {
    if (dialog->options.dismissible) {
      dismiss = [overlay, id = dialog->id, type = dialog->valueType] {
        if (auto o = overlay.lock()) o->closeDialog(id, type, {});
      };
    }
    escape = [overlay, id = dialog->id] {
      if (auto o = overlay.lock()) o->escapeDialog(id);
    };
  }
  // The closure shares ownership of the dialog, so it can still draw after the dialog has left the
  // list. With v = 0.25 the entry has opacity 0.25 and sits 0.75 * 12 = 9 pixels off its place; at
  // 1 it is there.
  return std::make_shared<FadingEntry>(dialog->id, dialog->closing, [dialog, dismiss, escape](double v) {
    return OverlayEntry({.child = dialog->content,
                         .placement = OverlayEntryPlacement::center,
                         .barrier = dialog->options.barrierColor,
                         .modal = !dialog->closing,
                         .onBarrierTap = dismiss,
                         .onEscape = escape,
                         .ignoreInput = dialog->closing,
                         .opacity = v,
                         .offsetY = (1 - v) * kSlide});
  });
}

// Registers what it is given with the dialog it lies in while it is built.
class DialogCancelView final : public StatefulView {
 public:
  explicit DialogCancelView(DialogCancelParams p) : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<StateBase> createState() const override;
  const DialogCancelParams params;
};

class DialogCancelState final : public State<DialogCancelView> {
 public:
  // An empty function withdraws the registration; otherwise the dialog would keep a callback for a
  // view that is gone.
  void dispose() override { set({}); }
  ViewPtr build(BuildContext& context) override {
    // Outside a dialog overlay_ stays empty, and set() then has no effect: the child is shown
    // without a registration.
    if (const auto* scope = context.getInheritedViewOfExactType<DialogScope>()) {
      overlay_ = scope->overlay;
      dialog_ = scope->id;
    }
    set(view().params.onCancel);
    return view().params.child ? view().params.child : Empty();
  }

 private:
  void set(std::function<void()> cancel) {
    if (auto o = overlay_.lock()) o->setDialogCancel(dialog_, this, std::move(cancel));
  }
  std::weak_ptr<Overlay> overlay_;
  std::uint64_t dialog_ = 0;
};

std::unique_ptr<StateBase> DialogCancelView::createState() const { return std::make_unique<DialogCancelState>(); }

ViewPtr toastEntry(const std::shared_ptr<Overlay::Toast>& toast) {
  auto entry = [toast](double opacity, double offsetY) {
    return OverlayEntry({.child = toast->content,
                         .placement = OverlayEntryPlacement::toast,
                         .toastPlace = toast->place,
                         .plain = toast->plain,
                         .passPointer = toast->passPointer,
                         .opacity = opacity,
                         .offsetY = offsetY});
  };
  switch (toast->entrance) {
    case ToastEntrance::none:
      // Even a toast without an entrance goes through FadingEntry, because the end of its reverse
      // run is what removes a closing toast. The value is ignored, so it stays opaque and in place
      // for that one millisecond.
      return std::make_shared<FadingEntry>(
          toast->id, toast->closing, [entry](double) { return entry(1, 0); },
          AnimationParams{.duration = std::chrono::milliseconds(1)});
    case ToastEntrance::rise:
      // Starts at opacity 0.2 and 20 pixels off; at t = 0.5 it has opacity 0.7 and 10 pixels to
      // go. From t = 0.8 on it is opaque, and min() keeps the sum from passing 1.
      return std::make_shared<FadingEntry>(
          toast->id, toast->closing, [entry](double t) { return entry(std::min(1.0, 0.2 + t), (1 - t) * kRise); },
          AnimationParams{.duration = kRiseTime, .curve = Curve::easeIn});
    case ToastEntrance::fade:
      break;
  }
  return std::make_shared<FadingEntry>(toast->id, toast->closing, [entry](double v) { return entry(v, (1 - v) * kSlide); });
}

ViewPtr messageToast(const std::string& message, std::function<void()> close) {
  return SizedBox({.width = 320,
                   .child = Padding({.padding = {12, 6, 6, 6},
                                     .child = Row({.children = {Expanded({.child = Text(TextParams{.text = message, .wrap = true})}),
                                                                Button({.child = Image({.iconName = "window-close-symbolic"}),
                                                                        .onPressed = std::move(close),
                                                                        .flat = true,
                                                                        .tooltip = "Close"})},
                                                   .spacing = 8,
                                                   .crossAlign = CrossAlign::Center})})});
}

// Finds a layer by id and kind: the id of a floater gives null when a Dialog is asked for. The
// returned pointer shares ownership, so the entry stays valid for the caller even if a callback
// takes it out of the list.
template <class Entry>
std::shared_ptr<Entry> findIn(const std::vector<Overlay::Layer>& layers, std::uint64_t id) {
  for (const auto& layer : layers) {
    if (auto* e = std::get_if<std::shared_ptr<Entry>>(&layer); e && (*e)->id == id) return *e;
  }
  return nullptr;
}

std::uint64_t idOf(const Overlay::Layer& layer) {
  return std::visit([](const auto& e) { return e->id; }, layer);
}

}  // namespace

// ---- Overlay ---------------------------------------------------------------

Overlay* Overlay::maybeOf(BuildContext& context) {
  const auto* scope = context.getInheritedViewOfExactType<OverlayScope>();
  return scope ? scope->overlay.get() : nullptr;
}

Overlay& Overlay::of(BuildContext& context) {
  if (Overlay* overlay = maybeOf(context)) return *overlay;
  throw std::logic_error("no overlay above " + context.view().typeName() +
                         ": the GTK view host puts one over its root view; a headless test wraps its root in "
                         "OverlayHost");
}

std::uint64_t Overlay::openDialog(std::function<ViewPtr(BuildContext&)> builder, DialogOptions options,
                                  std::type_index valueType, std::function<void(std::any)> complete) {
  auto dialog = std::make_shared<Dialog>();
  dialog->id = nextId_++;
  // Needs the id set above. The scope is how closeDialogOf() and DialogCancel find this dialog
  // from inside its content. Its overlay pointer is weak because the overlay owns the dialog,
  // which owns the content; a strong one would make a cycle.
  dialog->content = std::make_shared<DialogScope>(weak_from_this(), dialog->id, Builder({.builder = std::move(builder)}));
  dialog->options = options;
  dialog->valueType = valueType;
  dialog->complete = std::move(complete);
  layers_.push_back(dialog);
  notifyListeners();
  return dialog->id;
}

void Overlay::closeDialog(std::uint64_t id, std::type_index valueType, std::any value) {
  auto dialog = findIn<Dialog>(layers_, id);
  // A second close, say a click on the barrier after a button has closed the dialog, ends here and
  // cannot change the result.
  if (!dialog || dialog->closing) return;
  // Checked before anything is changed, so the dialog is still open after the throw. An empty
  // value fits a dialog of any type, which is how a dismissal passes.
  if (value.has_value() && valueType != dialog->valueType) {
    throw std::logic_error(std::string("closeDialog with a value of type ") + valueType.name() +
                           " on a dialog opened for " + dialog->valueType.name() +
                           ": close it with the type given to showDialog");
  }
  dialog->closing = true;
  // Moved out so that remove(), called when the fade ends, finds no callback and does not report a
  // second result. It is called last, when the dialog is already marked and the listeners have
  // been told.
  auto complete = std::move(dialog->complete);
  dialog->complete = nullptr;
  notifyListeners();
  if (complete) complete(std::move(value));
}

void Overlay::escapeDialog(std::uint64_t id) {
  auto dialog = findIn<Dialog>(layers_, id);
  if (!dialog || dialog->closing) return;
  if (dialog->options.dismissible) {
    closeDialog(id, dialog->valueType, {});
    return;
  }
  // For a dialog that may not be dismissed, the first registered cancel action runs, and no other.
  // It decides itself whether the dialog closes; without one, Escape has no effect.
  for (const auto& [owner, cancel] : dialog->cancels) {
    if (!cancel) continue;
    auto call = cancel;  // it may close the dialog, and its button with it
    call();
    return;
  }
}

void Overlay::setDialogCancel(std::uint64_t id, const void* owner, std::function<void()> cancel) {
  auto dialog = findIn<Dialog>(layers_, id);
  if (!dialog) return;
  auto& cancels = dialog->cancels;
  // Keeps at most one action per owner. DialogCancelState registers again at each build, which
  // replaces its old closure and moves it to the end of the order that escapeDialog() searches.
  std::erase_if(cancels, [owner](const auto& c) { return c.first == owner; });
  if (cancel) cancels.emplace_back(owner, std::move(cancel));
}

ToastHandle Overlay::showToast(ToastOptions options) {
  auto toast = std::make_shared<Toast>();
  toast->id = nextId_++;
  // Weak, because the overlay owns the toast, whose content and timer hold the close function. The
  // function names the toast by id, so a call after the toast has gone finds nothing and does
  // nothing.
  std::weak_ptr<Overlay> self = weak_from_this();
  auto close = [self, id = toast->id] {
    if (auto o = self.lock()) o->closeToast(id);
  };
  toast->content = options.content ? options.content : messageToast(options.message, close);
  toast->place = options.place;
  toast->entrance = options.entrance;
  toast->plain = options.plain;
  toast->passPointer = options.passPointer;
  // With a duration of zero or less no timer is started, and the toast stays until something
  // closes it.
  if (options.duration.count() > 0) toast->timer = engine::async::Timer::run(options.duration, close);
  toast->lasting = options.lasting;
  // Takes the others out at once, without their fade-out; lasting toasts stay. Done before the new
  // toast is added, so that it does not remove itself.
  if (options.closeOthers) std::erase_if(toasts_, [](const std::shared_ptr<Toast>& other) { return !other->lasting; });
  toasts_.push_back(toast);
  notifyListeners();
  return ToastHandle(self, toast->id);
}

void Overlay::placeToast(std::uint64_t id, ToastPlace place) {
  for (auto& toast : toasts_) {
    // A toast already at that place is passed over, so setting the same place again causes no
    // rebuild.
    if (toast->id != id || toast->place == place) continue;
    toast->place = place;
    notifyListeners();
    return;
  }
}

void Overlay::closeToast(std::uint64_t id) {
  for (auto& toast : toasts_) {
    if (toast->id != id || toast->closing) continue;
    // The toast stays in the list while it fades; remove() erases it afterwards. isToastOpen()
    // answers false from here on.
    toast->closing = true;
    toast->timer.cancel();
    notifyListeners();
    return;
  }
}

bool Overlay::isToastOpen(std::uint64_t id) const {
  return std::any_of(toasts_.begin(), toasts_.end(), [id](const auto& t) { return t->id == id && !t->closing; });
}

std::uint64_t Overlay::openFloater(BuildContext& anchor, Floater floater) {
  floater.id = nextId_++;
  const auto* scope = anchor.getInheritedViewOfExactType<DialogScope>();
  // An anchor on the page, or in a dialog of another overlay, counts as owner 0.
  const std::uint64_t owner = scope && scope->overlay.lock().get() == this ? scope->id : 0;
  // After the anchor's dialog (the page: the start), before the next dialog.
  auto at = std::find_if(layers_.begin(), layers_.end(), [owner](const Layer& l) { return idOf(l) == owner; });
  // Now looks for the next dialog, to land after floaters the same owner already has. With layers
  // F1, D2, F3, D4, an anchor in D2 puts the new floater between F3 and D4, and one on the page
  // puts it between F1 and D2. If the owner's dialog has already gone, the floater goes where one
  // of the page would.
  at = at == layers_.end() ? layers_.begin() : at + 1;
  at = std::find_if(at, layers_.end(), [](const Layer& l) { return std::holds_alternative<std::shared_ptr<Dialog>>(l); });
  const std::uint64_t id = floater.id;
  layers_.insert(at, std::make_shared<Floater>(std::move(floater)));
  notifyListeners();
  return id;
}

std::uint64_t Overlay::openFloater(Floater floater, Stacking stacking) {
  floater.id = nextId_++;
  auto layerOf = [this](std::uint64_t id) {
    if (id == 0) return layers_.end();
    return std::find_if(layers_.begin(), layers_.end(), [id](const Layer& l) { return idOf(l) == id; });
  };
  auto at = layers_.end();
  // The layer named by below is the one the new floater goes directly before; the one named by
  // above it goes directly after. With layers A, B, both below = B and above = A give A, new, B.
  // If both are found, below wins; if neither is, the floater goes to the end.
  if (auto below = layerOf(stacking.below); below != layers_.end()) {
    at = below;
  } else if (auto above = layerOf(stacking.above); above != layers_.end()) {
    at = above + 1;
  }
  // Read before the floater is moved into its layer.
  const std::uint64_t id = floater.id;
  layers_.insert(at, std::make_shared<Floater>(std::move(floater)));
  notifyListeners();
  return id;
}

// Replaces the contents behind the shared pointer, so the floater keeps its position among the
// layers and, through its unchanged id, its key. An id that is no longer there is ignored.
void Overlay::updateFloater(Floater floater) {
  auto found = findIn<Floater>(layers_, floater.id);
  if (!found) return;
  *found = std::move(floater);
  notifyListeners();
}

void Overlay::openMenu(Menu menu) {
  // The old menu is taken out first, so its callback runs with no menu open and gets no choice.
  // The new one is stored after that.
  if (auto open = std::move(menu_)) {
    menu_.reset();
    if (open->complete) open->complete(std::nullopt);
  }
  menu.id = nextId_++;
  menu_ = std::make_shared<Menu>(std::move(menu));
  notifyListeners();
}

void Overlay::closeMenu(std::uint64_t id, std::optional<std::string> chosen) {
  // The id check matters when one menu replaces another: a late onClosed from the replaced menu
  // carries the old id and must not close the new one.
  if (!menu_ || menu_->id != id) return;
  auto open = std::move(menu_);
  menu_.reset();
  notifyListeners();
  if (open->complete) open->complete(std::move(chosen));
}

// Takes an entry out at once, whether its fade has ended or a caller wants it gone. A dialog that
// still has its callback was not closed before, so it completes here with an empty value; an
// unknown id changes nothing and notifies nobody.
void Overlay::remove(std::uint64_t id) {
  if (auto dialog = findIn<Dialog>(layers_, id); dialog && dialog->complete) {
    // Taken away before it closed: it was dismissed.
    auto complete = std::move(dialog->complete);
    dialog->complete = nullptr;
    complete({});
  }
  // Looked up after the callback above, which may itself open or close layers and so invalidate an
  // iterator taken earlier.
  auto layer = std::find_if(layers_.begin(), layers_.end(), [id](const Layer& l) { return idOf(l) == id; });
  auto toast = std::find_if(toasts_.begin(), toasts_.end(), [id](const auto& t) { return t->id == id; });
  if (layer != layers_.end()) {
    layers_.erase(layer);
  } else if (toast != toasts_.end()) {
    toasts_.erase(toast);
  } else {
    return;
  }
  notifyListeners();
}

void Overlay::closeAll() {
  // Empties the overlay before the first callback runs, so a callback that looks at it finds
  // nothing open and the loop goes over a list nobody else changes. Dialogs complete in layer
  // order with an empty value, then the menu without a choice; toasts have no result and are just
  // dropped. Nothing fades.
  auto layers = std::move(layers_);
  auto menu = std::move(menu_);
  layers_.clear();
  toasts_.clear();
  menu_.reset();
  for (const auto& layer : layers) {
    if (auto* d = std::get_if<std::shared_ptr<Dialog>>(&layer); d && (*d)->complete) {
      auto complete = std::move((*d)->complete);
      (*d)->complete = nullptr;
      complete({});
    }
  }
  if (menu && menu->complete) menu->complete(std::nullopt);
  notifyListeners();
}

void ToastHandle::close() const {
  if (auto o = overlay_.lock()) o->closeToast(id_);
}

void ToastHandle::setPlace(ToastPlace place) const {
  if (auto o = overlay_.lock()) o->placeToast(id_, place);
}

bool ToastHandle::isOpen() const {
  auto o = overlay_.lock();
  return o && o->isToastOpen(id_);
}

// ---- Helpers ---------------------------------------------------------------

void detail::closeDialogOf(BuildContext& context, std::type_index valueType, std::any value) {
  const auto* scope = context.getInheritedViewOfExactType<DialogScope>();
  if (!scope) {
    throw std::logic_error("closeDialog called from " + context.view().typeName() +
                           ", which is not in a dialog: use the context the dialog's builder was given, or one below it");
  }
  if (auto overlay = scope->overlay.lock()) overlay->closeDialog(scope->id, valueType, std::move(value));
}

// The empty value skips the type check in closeDialog(), so void works for a dialog of any value
// type.
void dismissDialog(BuildContext& dialogContext) { detail::closeDialogOf(dialogContext, typeid(void), {}); }

ToastHandle showToast(BuildContext& context, ToastOptions options) {
  return Overlay::of(context).showToast(std::move(options));
}

// ---- Host ------------------------------------------------------------------

namespace {
class OverlayHostState final : public State<OverlayHostView> {
 public:
  void initState() override { listener_ = overlay_->addListener([this] { setState(); }); }
  void dispose() override {
    // Removed first: closeAll() notifies, and would otherwise call setState() on a state being
    // disposed. The notifier is disposed last, after the pending dialogs and the menu have had
    // their answers.
    overlay_->removeListener(listener_);
    overlay_->closeAll();
    overlay_->dispose();
  }
  ViewPtr build(BuildContext&) override {
    std::vector<ViewPtr> children;
    // The page always takes the first place, with an empty view if there is none; layers, toasts
    // and the menu follow in that order.
    children.push_back(view().params.child ? view().params.child : Empty());
    for (const auto& layer : overlay_->layers()) {
      if (const auto* dialog = std::get_if<std::shared_ptr<Overlay::Dialog>>(&layer)) {
        children.push_back(dialogEntry(*dialog, overlay_));
        continue;
      }
      const auto& floater = std::get<std::shared_ptr<Overlay::Floater>>(layer);
      children.push_back(OverlayEntry({.key = entryKey(floater->id),
                                       .child = floater->content,
                                       .placement = OverlayEntryPlacement::floater,
                                       .floater = floater->placement,
                                       .floaterArea = floater->area,
                                       .floaterPin = floater->pin,
                                       .anchor = floater->anchor,
                                       .barrier = floater->barrier,
                                       .modal = floater->barrier.has_value(),
                                       .onBarrierTap = floater->onBarrierTap,
                                       .onOutsideClick = floater->onOutsideClick,
                                       .ignoreInput = floater->passPointer}));
    }
    for (const auto& toast : overlay_->toasts()) children.push_back(toastEntry(toast));
    if (const auto& menu = overlay_->menu()) {
      // Weak, so the menu's closure does not keep the overlay alive; if the overlay has gone by
      // then, there is nothing left to close.
      std::weak_ptr<Overlay> overlay = overlay_;
      children.push_back(PopupMenu({.key = entryKey(menu->id),
                                    .items = menu->items,
                                    .anchor = menu->anchor,
                                    .onClosed = [overlay, id = menu->id](std::optional<std::string> chosen) {
                                      if (auto o = overlay.lock()) o->closeMenu(id, std::move(chosen));
                                    }}));
    }
    // The scope lies around the whole stack, not just the page, so content of dialogs, floaters
    // and toasts can find the overlay too.
    return std::make_shared<OverlayScope>(overlay_, OverlayLayer({.children = std::move(children)}));
  }

 private:
  // Belongs to the state, not the view, so open dialogs and toasts outlive a rebuild of the host's
  // parent.
  std::shared_ptr<Overlay> overlay_ = std::make_shared<Overlay>();
  ListenerId listener_ = 0;
};
}  // namespace

std::unique_ptr<StateBase> OverlayHostView::createState() const { return std::make_unique<OverlayHostState>(); }
ViewPtr OverlayHost(OverlayHostParams p) { return std::make_shared<OverlayHostView>(std::move(p)); }

ViewPtr OverlayLayer(OverlayLayerParams p) { return std::make_shared<OverlayLayerView>(std::move(p)); }
ViewPtr OverlayEntry(OverlayEntryParams p) { return std::make_shared<OverlayEntryView>(std::move(p)); }
ViewPtr PopupMenu(PopupMenuParams p) { return std::make_shared<PopupMenuView>(std::move(p)); }
ViewPtr DialogCancel(DialogCancelParams p) { return std::make_shared<DialogCancelView>(std::move(p)); }

}  // namespace engine::view
