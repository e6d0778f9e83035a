#pragma once

// A document that a record carries (a template, an imposition definition,
// a user's settings, an import mapping) as it was when its editor opened
// it. One that cannot be read is never saved over: its editor says so and
// keeps Save off until the user chooses to start anew, after which Save
// replaces it. A failed load keeps Save off for good.
//
//   document_ = ZQStoredDocument::unreadable(reason);   // or readable()
//   ... zqStoredDocumentBanner({.document = document_, .onStartAnew = [this] { setState([this] { document_.startAnew(); }); }})
//   if (!document_.maySave()) return;
//
// Closing an editor with unsaved changes asks first (zqAskCloseUnsaved).

#include <functional>
#include <string>

#include "core/translations/text_area.h"
#include "engine/async/future.h"
#include "engine/view/build_context.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQStoredDocumentTexts final : public TextArea {
 public:
  using TextArea::TextArea;
  static ZQStoredDocumentTexts of(engine::view::BuildContext& context);
#include "core/translations/text_area_begin.inc"
#include "appkit/slideouts/zq_stored_document_texts.inc"
#include "core/translations/text_area_end.inc"
};

class ZQStoredDocument {
 public:
  enum class State { readable, unreadable, startedAnew, notLoaded };

  static ZQStoredDocument readable() { return ZQStoredDocument(State::readable, {}); }
  // Read, but not as a document of its kind: why, for the banner.
  static ZQStoredDocument unreadable(std::string reason) { return ZQStoredDocument(State::unreadable, std::move(reason)); }
  // Not read at all (the service did not answer).
  static ZQStoredDocument notLoaded(std::string reason) { return ZQStoredDocument(State::notLoaded, std::move(reason)); }

  State state() const { return state_; }
  const std::string& reason() const { return reason_; }
  // Save may write the document: it was read, or the user started anew.
  bool maySave() const { return state_ == State::readable || state_ == State::startedAnew; }
  // The user chose to replace an unreadable document; Save replaces it
  // even without a further change.
  bool startedAnew() const { return state_ == State::startedAnew; }
  // An unreadable document is replaced at the next Save.
  void startAnew() {
    if (state_ == State::unreadable) state_ = State::startedAnew;
  }
  // Saved: what is stored now is what the editor shows.
  void saved() {
    state_ = State::readable;
    reason_.clear();
  }

 private:
  ZQStoredDocument(State state, std::string reason) : state_(state), reason_(std::move(reason)) {}
  State state_;
  std::string reason_;
};

struct ZQStoredDocumentBannerParams {
  ZQStoredDocument document = ZQStoredDocument::readable();
  std::function<void()> onStartAnew{};
};

// Nothing for a readable document; else the message with its reason and,
// for an unreadable one, the button that starts anew (when given).
engine::view::ViewPtr zqStoredDocumentBanner(const ZQStoredDocumentBannerParams& params);

// "Close without saving the changes?": true when the user answers yes.
engine::async::Future<bool> zqAskCloseUnsaved(engine::view::BuildContext& context);

}  // namespace tavrix
