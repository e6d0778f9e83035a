// The viewer of a print template's field mapping: the number of selected
// data fields and of blocks ("5 / 3"), with a tooltip that spells both out,
// counted by a mapping model of its own (which also loads the template's
// blocks, so that blocks the document lacks count once they come).

#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/values/record_ids.h"
#include "engine/view/layout_views.h"
#include "metadata/input_types/viewers/zq_metadata_viewer.h"
#include "metadata/stavik/pdf_stavik_form_parameters_provider.h"
#include "protocol/client/client.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/files/zq_file_icons.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix {

namespace ev = engine::view;

namespace field_mapping_viewer {
namespace {

// The view carries only the parameters. The mapping model lives in the state, so a rebuilt view
// with the same value keeps the model and what it has loaded.
class ZQMetadataViewerPdflibBlocksFieldMapping final : public ev::StatefulView, public ZQMetadataViewer {
 public:
  ZQMetadataViewerPdflibBlocksFieldMapping(ev::KeyPtr key, MetadataViewerParameters parameters)
      : StatefulView(std::move(key)), ZQMetadataViewer(std::move(parameters)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  bool hasComponentForViewType(ViewType viewType) const override { return viewType != ViewType::shop; }

  // With neither a value nor a default the field reads as an empty JSON object, so the model is
  // still given a text.
  std::string value() const { return valueText("{}"); }
  bool showDownloadButton() const {
    const Value allowed = setting("downloadAllowed");
    // The value itself must be a record id, because build passes it to the button as the file's
    // id. A missing setting is null, not a bool, and so counts as not allowed.
    return isRecordId(Value(value())) && allowed.isBool() && allowed.asBool();
  }

  static std::string tooltip(const PdfStavikFormParametersProvider& model, const TavrixText& texts) {
    // One entry of the mapping is left out of the block count, so 4 entries give 3 blocks. The
    // size is unsigned, and without the test for empty, 0 - 1 would wrap to a huge number.
    const std::size_t blocks = model.mapping()->empty() ? 0 : model.mapping()->size() - 1;
    return texts.dataFieldCount(static_cast<long long>(model.selectedFields().size())) + "\n" +
           texts.pdfBlockCount(static_cast<long long>(blocks));
  }
};

// Owns one model at a time: update() replaces it and dispose() ends the last one.
class ZQMetadataViewerPdflibBlocksFieldMappingState final : public ev::State<ZQMetadataViewerPdflibBlocksFieldMapping> {
 public:
  void initState() override {
    // These are read before update(), which hands them to the model's constructor.
    client_ = context().maybeRead<Client>();
    user_ = context().maybeRead<ZQUserInfoModel>();
    definitions_ = context().maybeRead<MetadataDefinitionsStore>();
    update();
  }

  void didUpdateView(const ZQMetadataViewerPdflibBlocksFieldMapping& oldView) override {
    // Only a changed value needs a new model; the view type and the disabled look are taken from
    // the current view at each build.
    if (oldView.value() != view().value()) update();
  }

  // initState has already made a model through update(), so no null test is needed.
  void dispose() override { model_->dispose(); }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const auto& v = view();
    // The create callback below captures this copy, which shares ownership and keeps pointing at
    // the same model even after update() has replaced the member.
    auto model = model_;
    ev::ViewPtr label = viewer_views::valueLabel(
        model_->getStatus(), v.dimmed(),
        ZQMetadataViewerPdflibBlocksFieldMapping::tooltip(*model_, TavrixText::of(context)));
    // Only a form has room for the button beside the label; other view types get the label alone.
    if (v.shownAs() == ViewType::form) {
      std::vector<ev::ViewPtr> row{ev::Expanded({.child = label})};
      if (v.showDownloadButton()) {
        row.push_back(ev::SizedBox({.width = 10}));
        row.push_back(ZQFileDownloadButton::make({.fileId = toRecordId(Value(v.value())), .disabled = v.dimmed()}));
      }
      label = ev::Row({.children = std::move(row), .crossAlign = ev::CrossAlign::Center});
    }
    // The components below read the model; the state owns it.
    // A new model gets a provider of its own.
    return ZQProvider<PdfStavikFormParametersProvider>::make(
        {.key = ev::key(generation_), .create = [model](ev::BuildContext&) { return model; }, .child = label});
  }

 private:
  // Runs once from initState, when there is no old model to dispose of, and again for each changed
  // value.
  void update() {
    if (model_) model_->dispose();
    // The number is the provider's key in build, so raising it is what sets the new model's
    // provider apart from the old one.
    ++generation_;
    // A missing user, customer id or record id is passed on as 0.
    const std::int64_t customerId = user_ ? user_->customerId().value_or(0) : 0;
    model_ = std::make_shared<PdfStavikFormParametersProvider>(client_, definitions_, customerId,
                                                              view().record()->id.value_or(0));
    // Attached before the value is set, so that a notice sent while the model takes the value in
    // is not missed. Each notice leads to a rebuild that reads the status and counts afresh.
    model_->addListener(guard().bind([this] { setState(); }));
    model_->setValue(Value(view().value()));
  }

  std::shared_ptr<Client> client_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<MetadataDefinitionsStore> definitions_;
  std::shared_ptr<PdfStavikFormParametersProvider> model_;
  int generation_ = 0;
};

std::unique_ptr<ev::StateBase> ZQMetadataViewerPdflibBlocksFieldMapping::createState() const {
  return std::make_unique<ZQMetadataViewerPdflibBlocksFieldMappingState>();
}

// The registration happens when this namespace-scope object is constructed, during static
// initialisation, so there is no function to call for it.
const ZQWidgetFactory::Registration fieldMapping("zq-metadata-viewer-pdflib-blocks-field-mapping",
                                                 metadataViewerCreate<ZQMetadataViewerPdflibBlocksFieldMapping>());

}  // namespace
}  // namespace field_mapping_viewer

}  // namespace tavrix
