/*
 * Builds the shell's text field and its search box from one shared function, fieldBox. Each state
 * holds what changes (focus, and for the text field also whether the text is revealed or empty)
 * and passes it in with a FieldLook and a field description for the features. Events come back
 * through callbacks that call setState when a value really differs, and the next build draws the
 * box anew. The text itself lives in a TextEditingController, not in the views.
 */
#include "ui/kit/shell/zq_text_field.h"

#include "core/extensions/color_extension.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "ui/kit/shell/zq_build_context_extension.h"
#include "ui/kit/shell/zq_disabled.h"
#include "ui/kit/shell/zq_kit_localizations.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix::shell {

namespace ev = engine::view;

namespace {

// The kit's menu of the field's text in the application's language (the
// kit's English outside the application's texts).
std::shared_ptr<const ev::TextMenuLabels> menuLabels(ev::BuildContext& context) {
  return lookupKitMenuLabels(TavrixText::of(context, TextLanguage::en).localeName());
}

// The field's box around the text input and the features' buttons.
struct FieldLook {
  // A look is read during the fieldBox call. features must be set, as it is dereferenced without a
  // check, and the list stays with the caller; the other members may keep their defaults.
  std::string placeholder;
  bool obscure = false;
  bool autofocus = false;
  const ZQInputFeatures* features = nullptr;
  std::shared_ptr<ev::FocusNode> focusNode{};
  std::function<void(const std::string&)> onSubmitted{};
  std::function<void(const std::string&)> onChanged{};
};

ev::ViewPtr fieldBox(ev::BuildContext& context, const FieldLook& look, const ZQInputFeatureField& field, bool focused,
                     std::function<void(bool)> onFocusChange) {
  const ZQShellStyle& style = ZQShellTheme::of(context);
  std::vector<ev::ViewPtr> leading, trailing;
  for (const auto& feature : *look.features) {
    // Null features are skipped. Visibility is judged by the text at the time of this build, so a
    // feature that depends on the text changes only with a rebuild.
    if (!feature || !ZQInputFeatureRules::visible(feature->settings.visibility, field.controller->text())) continue;
    // A position other than leading puts the feature behind the text. Within a side, features keep
    // the order of the list.
    auto& side = feature->settings.position == ZQInputFeaturePosition::leading ? leading : trailing;
    side.push_back(feature->build(context, field));
  }
  std::vector<ev::ViewPtr> row;
  // Each side in a row of its own, so that the text input keeps its place
  // when a feature comes or goes.
  row.push_back(ev::Row({.children = std::move(leading), .crossAlign = ev::CrossAlign::Center}));
  row.push_back(ev::Expanded({.child = ev::TextInput({.controller = field.controller,
                                                      .focusNode = look.focusNode,
                                                      .placeholder = look.placeholder,
                                                      .style = {.color = style.colors.foreground, .size = 14, .weight = 400},
                                                      .onChanged = look.onChanged,
                                                      .onSubmitted = look.onSubmitted,
                                                      .obscure = look.obscure,
                                                      .obscuringCharacter = U'\u2022',
                                                      .autofocus = look.autofocus,
                                                      .frame = false,
                                                      .menuLabels = menuLabels(context)})}));
  row.push_back(ev::Row({.children = std::move(trailing), .crossAlign = ev::CrossAlign::Center}));

  // The focus outline: the ring colour at half its opacity, inside the box.
  const ev::ColorRef edge = focused ? ev::ColorRef(ColorExtension::scaleAlpha(
                                      ZQBuildContextExtension::colorScheme(context).ring, 0.5))
                                : style.colors.input;
  // Border and padding add up to the same in both states, so the text does not shift when the
  // focus changes: 2 + 3 = 1 + 4 on the first side and 2 + 1 = 1 + 2 on the others. The Focus
  // encloses the whole box, feature buttons included.
  return ZQDisabled::make(
      {.disabled = false,
       .child = ev::Focus({.child = ev::DecoratedBox({.color = style.colors.background,
                                                      .borderColor = edge,
                                                      .borderWidth = focused ? 2.0 : 1.0,
                                                      .radius = 6,
                                                      .padding = focused ? ev::EdgeInsets{3, 1, 1, 1} : ev::EdgeInsets{4, 2, 2, 2},
                                                      .child = ev::SizedBox({.height = 32,
                                                                             .child = ev::Row({.children = std::move(row),
                                                                                               .spacing = 2,
                                                                                               .crossAlign = ev::CrossAlign::Center})})}),
                           .onFocusChange = std::move(onFocusChange)})});
}

// The state of ZQTextField. Its own controller is made even when one is passed in, so controller()
// is never null, and a field whose outer controller is taken away goes back to its own text.
class ZQTextFieldState final : public ev::State<ZQTextField> {
 public:
  void initState() override {
    // This must come before follow(), which listens to own_ when no controller is given.
    // initialValue is read here alone: a later change to it has no effect, and an outer
    // controller's text takes precedence over it.
    own_ = std::make_shared<ev::TextEditingController>(view().params.initialValue.value_or(""));
    follow();
  }
  void didUpdateView(const ZQTextField& old) override {
    // Only a change of controller needs a new listener; the other parameters are read afresh in
    // build.
    if (old.params.controller != view().params.controller) follow();
  }
  void dispose() override { listening_.reset(); }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const ZQTextFieldParams& p = view().params;
    // setRevealed lets a feature show or hide obscured text. The flag is kept in this state, so it
    // outlasts the rebuild it causes.
    const ZQInputFeatureField field{.controller = controller(),
                                    .guard = &guard(),
                                    .setRevealed = [this](bool on) {
                                      if (revealed_ != on) setState([&] { revealed_ = on; });
                                    }};
    // Revealing only lifts the obscuring: with obscureText true and revealed_ true the text is
    // plain, and with obscureText false the flag makes no difference.
    return fieldBox(context,
                    {.placeholder = p.placeholder,
                     .obscure = p.obscureText && !revealed_,
                     .autofocus = p.autofocus,
                     .features = &p.features,
                     .focusNode = p.focusNode,
                     .onSubmitted = p.onSubmitted,
                     .onChanged = p.onChanged},
                    field, focused_, [this](bool on) {
                      if (focused_ != on) setState([&] { focused_ = on; });
                    });
  }

 private:
  std::shared_ptr<ev::TextEditingController> controller() const {
    return view().params.controller ? view().params.controller : own_;
  }
  // Features that show only while the field holds text follow it.
  void follow() {
    listening_.listen(controller(), guard().bind([this] {
      const bool empty = controller()->text().empty();
      if (empty != wasEmpty_) setState([&] { wasEmpty_ = empty; });
    }));
    // Takes the state of the controller now followed, so that its next change is compared with its
    // own text and not with that of the one before.
    wasEmpty_ = controller()->text().empty();
  }

  std::shared_ptr<ev::TextEditingController> own_;
  ev::ListenerBinding<ev::TextEditingController> listening_;
  bool wasEmpty_ = true;
  bool revealed_ = false;
  bool focused_ = false;
};

// The state of ZQTextInput. It makes its controller once and never replaces it, so it needs no
// follow() step, and the text lasts as long as the state.
class ZQTextInputState final : public ev::State<ZQTextInput>, public ZQTextInputStateApi {
 public:
  void clear() override { controller_->clear(); }
  // The reference is the controller's own string; copy it to keep a value across later edits.
  const std::string& text() const override { return controller_->text(); }

  ev::ViewPtr build(ev::BuildContext& context) override {
    // The look points at features_, a member, so the list outlives the call. setRevealed stays
    // empty, since this box never obscures its text.
    return fieldBox(context, {.placeholder = view().params.placeholder, .features = &features_},
                    {.controller = controller_, .guard = &guard()}, focused_, [this](bool on) {
                      if (focused_ != on) setState([&] { focused_ = on; });
                    });
  }

 private:
  std::shared_ptr<ev::TextEditingController> controller_ = std::make_shared<ev::TextEditingController>();
  const ZQInputFeatures features_{std::make_shared<ZQInputFeatureSearch>(),
                                  std::make_shared<ZQInputFeatureClear>()};
  bool focused_ = false;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQTextField::createState() const { return std::make_unique<ZQTextFieldState>(); }

std::unique_ptr<ev::StateBase> ZQTextInput::createState() const { return std::make_unique<ZQTextInputState>(); }

}  // namespace tavrix::shell
