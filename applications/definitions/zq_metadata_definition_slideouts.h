#pragma once

// The slide-outs of one metadata definition. The editor shows the
// definition's own fields and the five it adds (label, help, private,
// batch-editable, input type) with its user groups and users on the left,
// and on the right the settings form of the chosen input type; every form
// that was shown stays alive, hidden, so that what was typed into it
// survives a change of input type. Validate, Cancel and Save in the footer;
// the rounds are ZQMetadataDefinitionEditorRound's. The viewer shows the
// same fields read-only, with the system fields, and follows newer versions
// of the definition in the definitions store.

#include <memory>

#include "appkit/slideouts/zq_launched_slideout.h"

namespace tavrix {

class TavrixMetadataDefinition;

class ZQMetadataDefinitionRecordEditorSlideout final
    : public ZQLaunchedSlideout<ZQMetadataDefinitionRecordEditorSlideout> {
 public:
  using ZQLaunchedSlideout::ZQLaunchedSlideout;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Metadata-definition" for a payload without an id, else
  // "Metadata-definition '<name>'" with the name it had when it opened.
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

class ZQMetadataDefinitionRecordViewerSlideout final
    : public ZQLaunchedSlideout<ZQMetadataDefinitionRecordViewerSlideout> {
 public:
  using ZQLaunchedSlideout::ZQLaunchedSlideout;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

namespace ZQMetadataDefinitionSlideouts {
// The definition that the parameters' payload names (a new one without).
std::shared_ptr<TavrixMetadataDefinition> payload(engine::view::BuildContext& context, const ValueMapPtr& parameters);
}  // namespace ZQMetadataDefinitionSlideouts

}  // namespace tavrix
