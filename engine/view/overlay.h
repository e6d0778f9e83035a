#pragma once

// A window's overlay: the layers over its page where dialogs, toasts,
// floaters and pop-up menus live. The GTK view host puts its root view under
// an OverlayHost; any view reaches the overlay of its window through its
// context.
//
//   // Opens a dialog over a barrier; the future completes when it closes.
//   engine::async::Future<std::optional<std::string>> name =
//       showDialog<std::string>(context, [](BuildContext& dialog) {
//         return Button({.label = "Ada", .onPressed = [&dialog] { closeDialog<std::string>(dialog, "Ada"); }});
//       });
//   showToast(context, {.message = "Saved"});
//
// Entries are built in the overlay's place, not in the place of the view that
// opened them: they see the inherited scopes above the OverlayHost. A view
// that wants its dialogs to see its providers puts an OverlayHost of its own
// below them (look-ups find the nearest overlay).
//
// Dialogs are modal, stacked in the order they were opened, each over a
// barrier that takes the input to everything below it; the keyboard focus
// moves into the top dialog, Tab stays inside it, and the focus comes back
// where it was when it closes. A dialog closes itself through its own context
// with a value (closeDialog) or without one (dismissDialog); Escape and a
// click on the barrier dismiss it unless its options say otherwise. A dialog
// that is not dismissible still answers Escape when it holds a DialogCancel
// (its Cancel or Close button): Escape does what that button does, while a
// click on the barrier does nothing. When the OverlayHost goes, every dialog
// still open completes without a value.
//
// Toasts stack in the bottom right corner and close after their duration (on
// the scheduler's clock) or through their handle. Floaters (floater.h) and
// menus (menus.h) use the same overlay.

#include <any>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "engine/async/future.h"
#include "engine/async/timer.h"
#include "engine/view/listenable.h"
#include "engine/view/overlay_views.h"
#include "engine/view/view.h"

namespace engine::view {

struct DialogOptions {
  // Escape and a click on the barrier close the dialog without a value.
  // Without it, Escape calls the dialog's DialogCancel, when it has one.
  bool dismissible = true;
  Color barrierColor = Color::rgb(0x000000, 0.5);
};

// How a toast comes and goes: fading in and out while it slides a little
// (the default); at once; or rising 20 px into place while it fades in from
// 20 % over 250 ms (easing in).
enum class ToastEntrance { fade, none, rise };

struct ToastOptions {
  std::string message{};
  ViewPtr content{};  // shown instead of the message
  std::chrono::milliseconds duration{4000};  // zero: until closed
  ToastPlace place{};
  ToastEntrance entrance = ToastEntrance::fade;
  // The content draws its own box: no card of the overlay around it.
  bool plain = false;
  // Every other toast showing goes at once when this one opens, but those
  // that stay until closed by their owner (`lasting`).
  bool closeOthers = false;
  bool lasting = false;
  // Clicks and the pointer go through it to what lies beneath.
  bool passPointer = false;
};

// Closes a toast from the code that showed it; empty handles do nothing.
class ToastHandle {
 public:
  ToastHandle() = default;
  void close() const;
  // Shown and not closing.
  bool isOpen() const;
  // Moves the toast to another place (a margin that follows a drawer).
  void setPlace(ToastPlace place) const;

 private:
  friend class Overlay;
  ToastHandle(std::weak_ptr<class Overlay> overlay, std::uint64_t id) : overlay_(std::move(overlay)), id_(id) {}
  std::weak_ptr<Overlay> overlay_;
  std::uint64_t id_ = 0;
};

// What the overlay holds: the open entries, in the order they are shown. The
// OverlayHost shows them and rebuilds when this notifies.
class Overlay final : public ChangeNotifier, public std::enable_shared_from_this<Overlay> {
 public:
  struct Dialog {
    std::uint64_t id = 0;
    ViewPtr content{};
    DialogOptions options{};
    std::type_index valueType = typeid(void);
    // Completes the future; an empty value means "dismissed".
    std::function<void(std::any)> complete{};
    bool closing = false;
    // What its DialogCancel views that can cancel do, each under its view's
    // state.
    std::vector<std::pair<const void*, std::function<void()>>> cancels{};
  };
  struct Floater {
    std::uint64_t id = 0;
    ViewPtr content{};
    FloaterPlacement placement{};
    FloaterArea area{};
    std::function<std::optional<Rect>()> anchor{};
    std::function<void()> onOutsideClick{};
    // Pinned to a point of the anchor instead of placed beside it.
    std::optional<FloaterPin> pin{};
    // A barrier of this colour over everything below the floater, taking
    // every click to it; a click on it calls onBarrierTap. The keyboard focus
    // moves into such a floater as into a dialog.
    std::optional<Color> barrier{};
    std::function<void()> onBarrierTap{};
    // The pointer passes through it as if it were not there.
    bool passPointer = false;
  };
  // Where a floater goes among the layers when it is not put over the layer
  // of its anchor: directly below or above a layer (by its id), else on top.
  struct Stacking {
    std::uint64_t above = 0;
    std::uint64_t below = 0;
  };
  struct Toast {
    std::uint64_t id = 0;
    ViewPtr content{};
    ToastPlace place{};
    ToastEntrance entrance = ToastEntrance::fade;
    bool plain = false;
    bool passPointer = false;
    bool lasting = false;
    bool closing = false;
    engine::async::ScopedTimer timer{};
  };
  struct Menu {
    std::uint64_t id = 0;
    std::vector<MenuItem> items{};
    std::optional<Rect> anchor{};
    std::function<void(std::optional<std::string>)> complete{};
  };
  // Dialogs and floaters share one stack, the last on top.
  using Layer = std::variant<std::shared_ptr<Dialog>, std::shared_ptr<Floater>>;

  // The overlay of context's window (the nearest OverlayHost above it).
  // Throws std::logic_error when there is none.
  static Overlay& of(BuildContext& context);
  static Overlay* maybeOf(BuildContext& context);

  const std::vector<Layer>& layers() const { return layers_; }
  const std::vector<std::shared_ptr<Toast>>& toasts() const { return toasts_; }
  const std::shared_ptr<Menu>& menu() const { return menu_; }

  // Dialogs (use showDialog and closeDialog).
  std::uint64_t openDialog(std::function<ViewPtr(BuildContext&)> builder, DialogOptions options,
                           std::type_index valueType, std::function<void(std::any)> complete);
  // Completes the dialog with value (none: dismissed) and starts closing it;
  // a dialog that is closing already ignores it. Throws std::logic_error when
  // the value's type is not the one the dialog was opened for.
  void closeDialog(std::uint64_t id, std::type_index valueType, std::any value);
  // Escape in the dialog: dismisses a dismissible one, else does what its
  // first DialogCancel that can cancel does; a closing dialog ignores it.
  void escapeDialog(std::uint64_t id);
  // Sets what owner, a DialogCancel of the dialog, does (none: nothing).
  void setDialogCancel(std::uint64_t id, const void* owner, std::function<void()> cancel);

  ToastHandle showToast(ToastOptions options);
  void closeToast(std::uint64_t id);
  void placeToast(std::uint64_t id, ToastPlace place);
  bool isToastOpen(std::uint64_t id) const;

  // Floaters (use the Floater view). A floater lies above the layer its
  // anchor is in (the page, or a dialog) and under the dialogs above that.
  std::uint64_t openFloater(BuildContext& anchor, Floater floater);
  // A floater stacked as asked, not by its anchor's layer (an anchored modal).
  std::uint64_t openFloater(Floater floater, Stacking stacking);
  void updateFloater(Floater floater);

  // Opens a menu in place of the one open (which closes without a choice).
  void openMenu(Menu menu);
  void closeMenu(std::uint64_t id, std::optional<std::string> chosen);

  // Takes an entry away at once (a floater that closes, a dialog or toast
  // that has finished fading out).
  void remove(std::uint64_t id);
  // Dismisses every dialog and menu, and takes every entry away.
  void closeAll();

 private:
  std::uint64_t nextId_ = 1;
  std::vector<Layer> layers_;
  std::vector<std::shared_ptr<Toast>> toasts_;
  std::shared_ptr<Menu> menu_;
};

// Puts the overlay's layers over child. A headless test wraps its root in
// one; the GTK view host does it for its root.
struct OverlayHostParams {
  KeyPtr key{};
  ViewPtr child{};
};
class OverlayHostView final : public StatefulView {
 public:
  explicit OverlayHostView(OverlayHostParams p) : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<StateBase> createState() const override;
  const OverlayHostParams params;
};
ViewPtr OverlayHost(OverlayHostParams p);

namespace detail {
// Closes the dialog whose content holds context.
void closeDialogOf(BuildContext& context, std::type_index valueType, std::any value);
}  // namespace detail

// Opens a dialog built by builder (given the dialog's own context) in
// overlay. The future completes with the value the
// dialog closes with, or with nothing when it is dismissed.
template <class T>
engine::async::Future<std::optional<T>> showDialog(Overlay& overlay, std::function<ViewPtr(BuildContext&)> builder,
                                                   DialogOptions options = {}) {
  engine::async::Completer<std::optional<T>> completer;
  auto result = completer.future();
  overlay.openDialog(std::move(builder), options, typeid(T), [completer](std::any value) mutable {
    if (value.has_value()) {
      completer.complete(std::any_cast<T>(std::move(value)));
    } else {
      completer.complete(std::nullopt);
    }
  });
  return result;
}

// The same in the overlay of context's window. A coroutine that opens a
// dialog after a wait takes the overlay (weak_from_this) before it waits and
// opens the dialog there, holding no context across the wait.
template <class T>
engine::async::Future<std::optional<T>> showDialog(BuildContext& context,
                                                   std::function<ViewPtr(BuildContext&)> builder,
                                                   DialogOptions options = {}) {
  return showDialog<T>(Overlay::of(context), std::move(builder), options);
}

// Closes the dialog that context is in with a value of the type it was
// opened for. Throws std::logic_error outside a dialog or for another type.
template <class T>
void closeDialog(BuildContext& dialogContext, T value) {
  detail::closeDialogOf(dialogContext, typeid(T), std::any(std::move(value)));
}
// Closes the dialog that context is in without a value.
void dismissDialog(BuildContext& dialogContext);

// What cancels the dialog that child lies in, as its Cancel or Close button
// does: Escape in a dialog that is not dismissible calls onCancel. None (a
// Cancel disabled while the dialog is busy): Escape does nothing. Outside a
// dialog it is child alone.
//
//   DialogCancel({.onCancel = close, .child = Button({.label = "Cancel", .onPressed = close})})
struct DialogCancelParams {
  KeyPtr key{};
  std::function<void()> onCancel{};
  ViewPtr child{};
};
ViewPtr DialogCancel(DialogCancelParams p);

// Shows a toast in the overlay of context's window.
ToastHandle showToast(BuildContext& context, ToastOptions options);

}  // namespace engine::view
