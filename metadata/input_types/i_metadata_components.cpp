#include "metadata/input_types/i_metadata_components.h"

#include "core/json/json_blob.h"
#include "core/labels/label_translations.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_check_box.h"
#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_locale_model.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

constexpr ev::Color kDisplayNoBackground{0, 0, 0, 0};

}  // namespace

const TavrixText& MetadataDisplayContext::text() const { return texts ? *texts : appTextEN(); }

MetadataDisplayContext MetadataDisplayContext::of(ev::BuildContext& context) {
  MetadataDisplayContext display;
  auto locale = ZQProvider<material::ZQLocaleModel>::maybeOf(context);
  display.locale = locale ? locale->locale() : DefaultLocale::current();
  display.texts = &TavrixText::of(context, TextLanguage::en);
  display.user = ZQProvider<ZQUserInfoModel>::maybeOf(context);
  display.cache = ZQProvider<SimpleCaching>::maybeOf(context);
  return display;
}

MetadataValueChangedCallback IMetadataEditorComponent::onValueChanged() const {
  if (auto callback = parameters().onValueChanged()) return callback;
  return [](const IMetadataEditorComponent&, IMetadataEditorState&) {};
}

bool IMetadataEditorComponent::readOnly() const {
  auto definition = metadataDefinition();
  return definition && definition->settings && definition->settings->getBoolean("readOnly");
}

const IMetadataViewerComponent* asMetadataViewer(const ev::ViewPtr& component) {
  return dynamic_cast<const IMetadataViewerComponent*>(component.get());
}

const IMetadataEditorComponent* asMetadataEditor(const ev::ViewPtr& component) {
  return dynamic_cast<const IMetadataEditorComponent*>(component.get());
}

ev::ViewPtr metadataDisplayView(const MetadataDisplay& display, ViewType viewType, ev::KeyPtr key) {
  std::optional<ev::TextStyle> style;
  if (display.color) style = ev::TextStyle{.color = *display.color};
  const bool plain = display.hidden || (!display.checked && !display.background);
  ev::ViewPtr label = material::ZQLabel::make({.key = plain ? std::move(key) : nullptr,
                                               .style = style,
                                               .text = [text = display.text] { return text; },
                                               .tooltip = [tooltip = display.tooltip] { return tooltip; },
                                               .viewType = viewType,
                                               .disabled = display.dimmed,
                                               .hidden = display.hidden});
  if (plain) return label;
  if (display.checked) {
    label = ev::Row({.children = {material::ZQCheckBox::make({.value = *display.checked, .disabled = true}), label},
                     .spacing = 4,
                     .crossAlign = ev::CrossAlign::Center});
  }
  return ev::DecoratedBox({.key = std::move(key),
                           .color = display.background ? ev::ColorRef(*display.background) : ev::ColorRef(kDisplayNoBackground),
                           .child = label});
}

}  // namespace tavrix
