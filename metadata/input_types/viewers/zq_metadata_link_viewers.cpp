/*
 * Draws the path of the file or folder a field links to, and in a form adds a download button when
 * that is allowed. The state gives the field's record, name and value to a ZQLinkPathModel and
 * redraws when the model notifies. The file and the print template viewers behave alike, as both
 * are Linked::file; the folder viewer differs in the kind of model and in the button.
 */
#include "metadata/input_types/viewers/zq_metadata_link_viewers.h"

#include "core/models/config/zq_customer_configuration.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "core/values/record_ids.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/files/zq_file_icons.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix {

namespace ev = engine::view;

namespace link_viewers {
namespace {

class ZQMetadataLinkViewerState final : public ev::State<ZQMetadataLinkViewer> {
 public:
  void initState() override {
    auto& c = context();
    auto configuration = c.maybeRead<ZQCustomerConfiguration>();
    // The kind is chosen once, for the life of the state, and didUpdateView does not look at it
    // again. This holds because each registered viewer class passes a fixed Linked value.
    const bool file = view().linked() == ZQMetadataLinkViewer::Linked::file;
    model_ = std::make_shared<ZQLinkPathModel>(
        file ? ZQLinkPathModel::Kind::file : ZQLinkPathModel::Kind::folder,
        ZQLinkPathServices{.client = c.maybeRead<Client>(),
                           .cache = c.maybeRead<SimpleCaching>(),
                           .user = c.maybeRead<ZQUserInfoModel>(),
                           .branchField = configuration ? configuration->metaDnaFiliaalnaam() : "filiaalnaam"});
    // The listener is added before the first resolve, so no answer can come without a redraw.
    model_->addListener(guard().bind([this] { setState(); }));
    resolve();
  }

  void didUpdateView(const ZQMetadataLinkViewer& oldView) override {
    // Only another value asks the service again; a change of dimming or view type is picked up by
    // build alone.
    if (oldView.value() == view().value()) return;
    // The raw value until the answer comes.
    model_->setText(view().value());
    resolve();
  }

  void dispose() override { model_->dispose(); }

  ev::ViewPtr build(ev::BuildContext&) override {
    const auto& v = view();
    // The model's text is empty until the first answer, so a new viewer starts with "--" and not
    // with the raw id.
    ev::ViewPtr shown = model_->text().empty() ? viewer_views::plainText("--", false)
                                               : viewer_views::valueLabel(model_->text(), v.dimmed(),
                                                                          model_->text() + ".");
    if (v.shownAs() != ViewType::form) return shown;
    // Expanded gives the path the width that the button leaves over.
    std::vector<ev::ViewPtr> row{ev::Expanded({.child = std::move(shown)})};
    if (v.showDownloadButton()) {
      // The conversion relies on showDownloadButton having checked that the value is a record id.
      const std::int64_t id = toRecordId(Value(v.value()));
      row.push_back(ev::SizedBox({.width = 10}));
      if (v.linked() == ZQMetadataLinkViewer::Linked::file) {
        row.push_back(ZQFileDownloadButton::make({.fileId = id, .disabled = v.dimmed()}));
      } else {
        row.push_back(ZQFolderDownloadButton::make({.folderId = id, .disabled = v.dimmed()}));
      }
    }
    return ev::Row({.children = std::move(row), .crossAlign = ev::CrossAlign::Center});
  }

 private:
  // An empty field is passed on as "--", which is no record id, so nothing is asked for it.
  void resolve() { model_->resolve(view().record(), view().definition()->name, Value(view().value())); }

  std::shared_ptr<ZQLinkPathModel> model_;
};

const ZQWidgetFactory::Registration fileLink("zq-metadata-viewer-file-link",
                                             metadataViewerCreate<ZQMetadataViewerFileLink>());
const ZQWidgetFactory::Registration templateLink("zq-metadata-viewer-pdflib-blocks-template-link",
                                                 metadataViewerCreate<ZQMetadataViewerPdflibBlocksTemplateLink>());
const ZQWidgetFactory::Registration folderLink("zq-metadata-viewer-folder-link",
                                               metadataViewerCreate<ZQMetadataViewerFolderLink>());

}  // namespace
}  // namespace link_viewers

ZQMetadataLinkViewer::ZQMetadataLinkViewer(ev::KeyPtr key, MetadataViewerParameters parameters, Linked linked)
    : StatefulView(std::move(key)), ZQMetadataViewer(std::move(parameters)), linked_(linked) {}

std::unique_ptr<ev::StateBase> ZQMetadataLinkViewer::createState() const {
  return std::make_unique<link_viewers::ZQMetadataLinkViewerState>();
}

// The setting must be a real boolean true: when it is missing, or is the text "true", there is no
// button. isBool is tested first because asBool needs a boolean.
bool ZQMetadataLinkViewer::showDownloadButton() const {
  const Value allowed = setting("downloadAllowed");
  return isRecordId(Value(value())) && allowed.isBool() && allowed.asBool();
}

}  // namespace tavrix
