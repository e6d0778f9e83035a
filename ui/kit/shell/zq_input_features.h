#pragma once

// Small buttons attached to a shell text field (ZQTextField, ZQTextInput),
// before or after the text: the design system's own (a search mark, a
// button that clears the field, a button that shows an obscured text while
// it is held) and the shell's (copy the text, paste from the clipboard, ask
// for a generated password). Each feature has a rule for when it shows
// (ZQInputFeatureVisibility) and a position; it builds its button from what
// it reaches of its field (ZQInputFeatureField).

#include <functional>
#include <memory>
#include <vector>

#include "engine/async/lifetime_guard.h"
#include "engine/view/text_editing_controller.h"
#include "engine/view/view.h"
#include "ui/kit/shell/zq_icons.h"
#include "ui/kit/shell/zq_input_feature_rules.h"

namespace tavrix::shell {

// What a feature reaches of the field it is attached to.
struct ZQInputFeatureField {
  std::shared_ptr<engine::view::TextEditingController> controller;
  // Ends with the field: a clipboard answer that comes later is dropped.
  engine::async::LifetimeGuard* guard = nullptr;
  // Shows the obscured text as it is while set.
  std::function<void(bool)> setRevealed{};
};

struct ZQInputFeatureSettings {
  ZQInputFeatureVisibility visibility = ZQInputFeatureVisibility::always;
  ZQInputFeaturePosition position = ZQInputFeaturePosition::trailing;
};

class ZQInputFeature {
 public:
  explicit ZQInputFeature(ZQInputFeatureSettings settings) : settings(settings) {}
  virtual ~ZQInputFeature() = default;
  // The feature's button in its field.
  virtual engine::view::ViewPtr build(engine::view::BuildContext& context, const ZQInputFeatureField& field) const = 0;
  const ZQInputFeatureSettings settings;
};

using ZQInputFeatures = std::vector<std::shared_ptr<const ZQInputFeature>>;

// Copies the selected part of the text, or the whole text when nothing is
// selected, and then calls onCopy; an empty text copies nothing. The copied
// text is never logged.
class ZQInputFeatureCopy final : public ZQInputFeature {
 public:
  ZQInputFeatureCopy(std::function<void()> onCopy = {}, ZQInputFeatureSettings settings = {})
      : ZQInputFeature(settings), onCopy(std::move(onCopy)) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context, const ZQInputFeatureField& field) const override;
  const std::function<void()> onCopy;
};

// Replaces the selected range (or inserts at the caret) by the clipboard's
// text; the field then holds no selection. Without a selection nothing
// changes.
class ZQInputFeaturePaste final : public ZQInputFeature {
 public:
  explicit ZQInputFeaturePaste(ZQInputFeatureSettings settings = {}) : ZQInputFeature(settings) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context, const ZQInputFeatureField& field) const override;
};

// Calls onGenerate on every press; making the password and putting it into
// the field is the caller's work.
class ZQInputFeatureGeneratePassword final : public ZQInputFeature {
 public:
  ZQInputFeatureGeneratePassword(std::function<void()> onGenerate = {}, ZQInputFeatureSettings settings = {})
      : ZQInputFeature(settings), onGenerate(std::move(onGenerate)) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context, const ZQInputFeatureField& field) const override;
  const std::function<void()> onGenerate;
};

// The search mark in front of a search box; it does nothing.
class ZQInputFeatureSearch final : public ZQInputFeature {
 public:
  explicit ZQInputFeatureSearch(ZQInputFeatureSettings settings = {.position = ZQInputFeaturePosition::leading})
      : ZQInputFeature(settings) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context, const ZQInputFeatureField& field) const override;
};

// Empties the field.
class ZQInputFeatureClear final : public ZQInputFeature {
 public:
  explicit ZQInputFeatureClear(ZQInputFeatureSettings settings = {}) : ZQInputFeature(settings) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context, const ZQInputFeatureField& field) const override;
};

// Shows an obscured text as it is while the button is held; shown only
// while the field holds text.
class ZQInputFeaturePeek final : public ZQInputFeature {
 public:
  explicit ZQInputFeaturePeek(ZQInputFeatureSettings settings = {.visibility = ZQInputFeatureVisibility::notEmpty})
      : ZQInputFeature(settings) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context, const ZQInputFeatureField& field) const override;
};

// A feature's button: the icon on a compact ghost button.
engine::view::ViewPtr featureButton(ZQIcons icon, std::function<void()> onPressed);

}  // namespace tavrix::shell
