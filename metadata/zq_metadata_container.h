#pragma once

// The one place through which the system shows or edits the metadata of a
// record: it keeps a ZQMetadataRenderer for its settings and the signed-in
// context, shows what the renderer lays out, and offers its host the edited
// record (fetchData), each editor (getEditor), and the updates of the
// validation report and of the visibility rules. The host reaches the state
// through the container's global key:
//
//   auto key = std::make_shared<GlobalKey>();                     // kept by the host's state
//   ZQMetadataContainer::make({.key = key, .settings = settings});
//   auto* container = key->currentState<ZQMetadataContainerState>();
//   std::shared_ptr<IDatabaseObject> edited = container->fetchData();
//
// A rebuild of the host with settings that make the same configuration
// (isSameConfiguration) keeps the renderer, and so every editor with what
// the user typed; as long as the place it is shown in is unchanged (texts,
// locale, form widths, registry, theme), the same view is returned and
// nothing below is built again. New settings of another configuration make
// a new renderer: the editors are made anew from the new record.
//
// Below it the container provides its own ZQValidationReportModel and
// ZQHistoryDiffModel (key "metadataContainer"), which the form rows and the
// DNA key tabs colour their labels by.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/listenable.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "metadata/zq_metadata_renderer.h"

namespace tavrix {

class IMetadataEditorState;
class ZQHistoryDiffModel;
class ZQValidationReportModel;

struct ZQMetadataContainerParams {
  engine::view::KeyPtr key{};
  ZQMetadataSettingsPtr settings{};
  // Shows nothing, but keeps the state (a batch editor without a record).
  bool hideContent = false;
  // Lets the host make the component of any field.
  ZQInstantiateComponentCallback instantiateComponentCallback{};
};

class ZQMetadataContainer final
    : public engine::view::ParamsView<ZQMetadataContainer, ZQMetadataContainerParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

class ZQMetadataContainerState final : public engine::view::State<ZQMetadataContainer> {
 public:
  ZQMetadataContainerState();
  ~ZQMetadataContainerState() override;

  void initState() override;
  void didChangeDependencies() override;
  void didUpdateView(const ZQMetadataContainer& oldView) override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;
  void dispose() override;

  // A clone of the settings' record into which the editors' current values
  // have been written (definitions made in code too, in edit mode): every
  // editor the user changed, and the others that offer a value (a default)
  // where the record holds none. A field that holds a value, or one that
  // cannot be read, stays as stored until the user changes it.
  std::shared_ptr<IDatabaseObject> fetchData() const;
  // The state of the field's editor, or none.
  IMetadataEditorState* getEditor(const std::string& name) const;
  // The fields whose editors show input that gives no value of the field
  // (fetchData leaves those as they were).
  std::vector<std::string> fieldsWithUnreadInput() const;
  // Shows a new validation report: the report model and each field's errors.
  void doUpdateValidationReport(const TavrixValidationResult& result);
  // Recomputes which fields the visibility rules hide, for the edited values.
  void doUpdateVisibilityTargets();
  // Makes the "defaultValue" editor anew and builds again.
  void doUpdateEditor();

  const ZQMetadataSettings& settings() const { return *settings_; }
  const ZQMetadataRenderer* renderer() const { return renderer_.get(); }
  const std::shared_ptr<ZQValidationReportModel>& validationReportModel() const { return report_; }
  const std::shared_ptr<ZQHistoryDiffModel>& historyDiffModel() const { return diff_; }
  // How many times the renderer laid the record out.
  int renders() const { return renders_; }

 private:
  void makeRenderer();
  // The definitions whose editors fetchData reads, in its order.
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> editedDefinitions() const;
  void invalidate() { cached_.reset(); }

  ZQMetadataSettingsPtr settings_;
  std::shared_ptr<ZQValidationReportModel> report_;
  std::shared_ptr<ZQHistoryDiffModel> diff_;
  std::unique_ptr<ZQMetadataRenderer> renderer_;
  // The record was read in part (taken when the renderer is made).
  bool readInPart_ = false;
  std::shared_ptr<const ZQCustomerConfiguration> configuration_;
  std::shared_ptr<const ZQMetadataCallbackProviders> providers_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<MetadataDefinitionsStore> definitions_;
  // What the renderer last laid out, and for which place.
  struct Rendered {
    ZQMetadataRenderContext context;
    engine::view::ViewPtr view;
  };
  std::optional<Rendered> cached_;
  engine::view::ListenerBinding<engine::view::Listenable> definitionsListener_, userListener_;
  int renders_ = 0;
};

}  // namespace tavrix
