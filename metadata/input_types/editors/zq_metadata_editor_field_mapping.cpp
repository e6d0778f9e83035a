// The field mapping editor of a print template: the fields selector above
// the mapping builder, over the model of the document that the editor owns.

#include <memory>
#include <string>

#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/view/default_text_style.h"
#include "engine/view/layout_views.h"
#include "metadata/input_types/editors/zq_metadata_editors.h"
#include "metadata/stavik/pdf_stavik_form_parameters_provider.h"
#include "metadata/stavik/pdf_stavik_mapping_views.h"
#include "protocol/client/client.h"
#include "protocol/records/i_database_object.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_disabled.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// The state owns one model from initState to dispose. The selector and the mapping builder are
// made without arguments, so build offers them the model through a ZQProvider placed above them,
// and getValue and setValue work on that same model.
class FieldMappingEditorState final : public ZQMetadataEditorState<ZQMetadataEditorPdflibBlocksFieldMapping> {
 public:
  void initState() override {
    ZQTracerMixin::trace(engine::log::Logger::get("ZQMetadataEditorPdflibBlocksFieldMapping"));
    auto client = context().maybeRead<Client>();
    auto user = context().maybeRead<ZQUserInfoModel>();
    auto definitions = context().maybeRead<MetadataDefinitionsStore>();
    const auto f = field();
    // The customer id and the record id each fall back to 0: without a user or a customer id for
    // the first, without a record or a record id for the second.
    model_ = std::make_shared<PdfStavikFormParametersProvider>(client, definitions,
                                                               user ? user->customerId().value_or(0) : 0,
                                                               f.entity && f.entity->id ? *f.entity->id : 0);
    // With neither a record value nor "defaultValue", the model starts from the text "{}", an
    // empty JSON object, and not from null.
    model_->setValue(f.shownValue(Value("{}")));
  }

  void dispose() override { model_->dispose(); }

  // Passing false to shouldRenderDisabled leaves the setting "readOnly" out of account; the other
  // reasons still disable the content, which stays visible.
  ViewPtr build(ev::BuildContext&) override {
    auto model = model_;
    auto content = ev::Column({.children = {std::make_shared<const PdfStavikSpreadsheetFieldsSelector>(),
                                            std::make_shared<const PdfStavikSpreadsheetMappingBuilder>()},
                               .crossAlign = ev::CrossAlign::Stretch});
    // The create function returns the model made in initState and makes none itself, so a rebuild
    // keeps the mapping edited so far.
    return ZQProvider<PdfStavikFormParametersProvider>::make(
        {.create = [model](ev::BuildContext&) { return model; },
         .child = ev::DefaultTextStyle({.style = {.size = 11},
                                        .child = material::ZQDisabled::make(
                                            {.disabled = field().shouldRenderDisabled(false), .child = content})})});
  }

  Value getValue() const override { return Value(model_->toJson()); }
  void setValue(const Value& value) override {
    this->noteChanged();
    model_->setValue(value);
  }

 private:
  std::shared_ptr<PdfStavikFormParametersProvider> model_;
};

const ZQWidgetFactory::Registration kFieldMappingRegistration(
    "zq-metadata-editor-pdflib-blocks-field-mapping", metadataEditorCreate<ZQMetadataEditorPdflibBlocksFieldMapping>());

}  // namespace


std::unique_ptr<ev::StateBase> ZQMetadataEditorPdflibBlocksFieldMapping::createState() const {
  return std::make_unique<FieldMappingEditorState>();
}

}  // namespace tavrix
