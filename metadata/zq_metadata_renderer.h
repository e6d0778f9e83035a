#pragma once

// Turns one ZQMetadataSettings and the signed-in context into what shows a
// record's metadata: which definitions the record shows and in which order,
// which component each field gets (through the component registry, with its
// parameter map), which fields the customer's visibility rules hide, which
// validation errors each field shows, and the layout of the view type:
//
//   form, list, shop, orderLine, tile   a component (render)
//   table                               a ZQMetadataTableRow (renderTableRow)
//   grid                                a MoslaRow (renderGridRow)
//
// The metadata container keeps one renderer while its settings and context
// stay the same and renders it whenever it builds; each field's editor is
// kept under its identity key for the renderer's life, so that a render
// again finds the editors with what the user typed (fetchData reads them).
// A field created twice in one render gets a new key for the second.
// Record lists make a renderer for one row, render it once and dispose it.
//
// The notifiers that the field rows follow (hidden, errors) persist between
// renders; everything else is made anew by each render. Nothing here touches
// a widget: the layouts are view descriptions.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/view/focus_node.h"
#include "engine/view/key.h"
#include "engine/view/listenable.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "grid/model/mosla_row.h"
#include "metadata/zq_metadata_rows.h"
#include "metadata/zq_metadata_settings.h"
#include "ui/scaffold/form/zq_form_field_decoration.h"

namespace tavrix {

class IWidgetFactory;
class TavrixText;
class TavrixValidationError;
class ZQCustomerConfiguration;
class ZQFormFieldModel;
class ZQUserInfoModel;

using ZQValidationErrors = std::vector<std::shared_ptr<TavrixValidationError>>;

// Lets the host make the component of a field itself; none: the renderer's.
using ZQInstantiateComponentCallback = std::function<engine::view::ViewPtr(
    const ZQMetadataSettings& settings, const TavrixMetadataDefinition& definition, const std::string& tag)>;
// The background of a record's table row; none: the table's.
using ZQRowColorCallback = std::function<std::optional<engine::view::Color>(const IDatabaseObject& record)>;

// What a render reads of the place it is shown in. of() takes it from the
// providers above a context (and makes the context depend on them).
struct ZQMetadataRenderContext {
  // The interface's texts; English when none.
  const TavrixText* texts = nullptr;
  // The widths of form rows; the defaults when none.
  std::shared_ptr<const ZQFormFieldModel> formFields{};
  // The current locale ("nl_NL", "en_US").
  std::string locale = "nl_NL";
  // Where components come from; every component is the not-implemented
  // label when none.
  std::shared_ptr<const IWidgetFactory> registry{};
  // The theme's colours of the formula and visibility markers, and of a
  // section caption without validation or history state.
  engine::view::Color formulaColor = engine::view::Color::rgb(0x1565C0);
  engine::view::Color visibilityColor = engine::view::Color::rgb(0xFFC107);
  engine::view::ColorRef primaryColor = engine::view::Color::rgb(0x1565C0);

  const TavrixText& text() const;
  const ZQFormFieldModel& formFieldModel() const;
  static ZQMetadataRenderContext of(engine::view::BuildContext& context);
  bool operator==(const ZQMetadataRenderContext&) const = default;
};

struct ZQMetadataRendererParams {
  ZQMetadataSettingsPtr settings{};
  std::shared_ptr<const ZQCustomerConfiguration> customerConfiguration{};
  std::shared_ptr<const ZQMetadataCallbackProviders> callbackProviders{};
  std::shared_ptr<ZQUserInfoModel> userInfo{};
  std::shared_ptr<MetadataDefinitionsStore> definitions{};
  ZQInstantiateComponentCallback instantiateComponentCallback{};
  ZQRowColorCallback rowColorCallback{};
};

// The components of a form or shop, in the order they are laid out, each
// under its field name or its entry's generated name ("$sfx_0", "$ext_0").
struct ZQMetadataFieldCollection {
  std::vector<std::pair<std::string, engine::view::ViewPtr>> entries{};
  // Enters the component under the name; a name already there keeps its
  // place and takes the new component.
  void put(const std::string& name, engine::view::ViewPtr component);
  engine::view::ViewPtr find(std::string_view name) const;
  std::vector<std::string> names() const;
};

class ZQMetadataRenderer {
 public:
  using DefinitionPtr = std::shared_ptr<TavrixMetadataDefinition>;
  using Definitions = std::vector<DefinitionPtr>;
  using HiddenNotifier = engine::view::ValueNotifier<bool>;
  using ErrorsNotifier = engine::view::ValueNotifier<ZQValidationErrors>;

  explicit ZQMetadataRenderer(ZQMetadataRendererParams params);
  ~ZQMetadataRenderer();
  ZQMetadataRenderer(const ZQMetadataRenderer&) = delete;
  ZQMetadataRenderer& operator=(const ZQMetadataRenderer&) = delete;

  const ZQMetadataSettings& settings() const { return *p_.settings; }
  const ZQMetadataRendererParams& params() const { return p_; }

  // ---- Rendering ----
  // The component of the form, list, shop, order-line and tile view types
  // (an empty view for table and grid).
  engine::view::ViewPtr render(engine::view::BuildContext& context);
  engine::view::ViewPtr render(const ZQMetadataRenderContext& context);
  ZQMetadataTableRow renderTableRow(const ZQMetadataRenderContext& context);
  MoslaRowPtr renderGridRow(const ZQMetadataRenderContext& context);

  // Releases the notifiers and the editor keys.
  void dispose();

  // ---- Validation and visibility ----
  // Prepares and fills the error notifiers from the settings' report (form).
  void doUpdateValidationReportTargets();
  // Refills the error notifiers from a new report.
  void doUpdateValidationReport(const TavrixValidationResult& result);
  // Recomputes the hidden notifiers for the record (the edited values).
  void doUpdateVisibilityTargets(const IDatabaseObject& record);
  std::shared_ptr<HiddenNotifier> hiddenNotifier(const std::string& name) const;
  std::shared_ptr<ErrorsNotifier> errorsNotifier(const std::string& name) const;
  // The markers of a file's form row whose field takes part in a formula or
  // a visibility rule; none for other rows and records, or without a data
  // width.
  std::optional<ZQFormFieldDecoration> decorationOf(const ZQMetadataRenderContext& context,
                                                    const TavrixMetadataDefinition& definition) const;

  // ---- Editors ----
  // The identity key of the field's editor, or null.
  std::shared_ptr<engine::view::GlobalKey> editorKey(const std::string& name) const;
  const std::map<std::string, std::shared_ptr<engine::view::GlobalKey>>& editorKeys() const { return editorKeys_; }
  // Forgets the field's editor: the next render makes it anew.
  void removeEditorKey(const std::string& name) { editorKeys_.erase(name); }
  // The field whose editor holds the keyboard focus, if any.
  std::optional<std::string> focusedEditor() const;
  // Moves the keyboard focus to the first control of the field's editor
  // (once its view is shown); false when the field has no editor.
  bool focusEditor(const std::string& name) const;

  // ---- What the layouts share ----
  // The record's definitions, filtered and (unless unsorted) sorted; kept
  // until the next render.
  const Definitions& getSortedFields(bool unsorted = false);
  // The tag of a definition's component in the current mode and view type;
  // empty when the registries hold none for it.
  std::string tagOf(const TavrixMetadataDefinition& definition) const;
  // The component of a definition or of a system field, through the host's
  // callback, else the registry; the red not-implemented label when the
  // registry has none for the tag.
  engine::view::ViewPtr instantiateComponent(const DefinitionPtr& definition, std::string tag,
                                             const IWidgetFactory* registry);
  engine::view::ViewPtr instantiateSystemComponent(const std::string& tag, const std::string& fieldName,
                                                   const IWidgetFactory* registry);
  void ensureNotifiersForField(const std::string& name);
  // Drops the notifiers of fields that are no longer the record's.
  void initFieldCleanup();
  // False only for "fileType" while the settings do not show it.
  bool showWhenFileType(std::string_view name) const;
  bool isFile() const;
  // Whether the visibility rules hide the field (and records the answer in
  // its notifier).
  bool isHiddenByVisibilityProvider(const std::string& name, const IDatabaseObject& record, const std::string& tag);
  // The form's and the shop's collected components, in their order.
  ZQMetadataFieldCollection collectFormFields(const ZQMetadataRenderContext& context);

  // The width of an order line's name in a line of that width.
  static double orderLineNameWidth(double width, bool withDeleteButton, bool withExtras);
  // The label of a system field in the interface's language.
  static std::string systemFieldLabel(std::string_view fieldName, const TavrixText& texts);
  // The label and the help of a definition for the current locale.
  static std::string labelOf(const TavrixMetadataDefinition& definition);
  static std::string helpOf(const TavrixMetadataDefinition& definition);

 private:
  struct FormParts;

  Definitions fetchNormalFields() const;
  Definitions filtered(Definitions definitions) const;
  static void sorted(Definitions& definitions);
  std::shared_ptr<engine::view::GlobalKey> generateMetadataEditorKey(const std::string& name);
  // The editor of the field in a form, in a view that tells whether the
  // focus is in it.
  engine::view::ViewPtr withFocusNode(const std::string& name, engine::view::ViewPtr editor);
  bool isDisabled(const std::string& name) const;
  bool isFake(const TavrixMetadataDefinition& definition) const;
  // Whether the record carries the definition (its ids, read once a render).
  bool carries(std::int64_t definitionId);
  // Forgets what the previous render computed.
  void startRender();
  std::optional<std::int64_t> effectiveUserId() const;
  const ZQCustomerConfiguration& customerConfiguration() const;
  bool hasOwnVisibilityProvider() const;
  ZQValidationErrors errorsAt(const TavrixValidationResult* result, const std::string& name) const;

  // The layouts (zq_metadata_layouts.cpp, zq_metadata_shop_layouts.cpp).
  engine::view::ViewPtr renderForm(const ZQMetadataRenderContext& context);
  engine::view::ViewPtr renderList(const ZQMetadataRenderContext& context);
  engine::view::ViewPtr renderTile(const ZQMetadataRenderContext& context);
  engine::view::ViewPtr renderShop(const ZQMetadataRenderContext& context);
  engine::view::ViewPtr renderOrderLine(const ZQMetadataRenderContext& context);
  ZQMetadataFieldCollection collectFields(const ZQMetadataRenderContext& context, bool shop);
  // The component of a field in a list, tile or grid row.
  engine::view::ViewPtr rowComponent(const DefinitionPtr& definition, const IWidgetFactory* registry);
  engine::view::ViewPtr fieldRow(const ZQMetadataRenderContext& context, const DefinitionPtr& definition,
                                 engine::view::ViewPtr component, bool shop);
  engine::view::ViewPtr suffixEditorRow(const ZQMetadataRenderContext& context, const ZQMetadataFieldEntry& entry);
  engine::view::ViewPtr suffixViewerRow(const ZQMetadataRenderContext& context, const ZQMetadataFieldEntry& entry);
  engine::view::ViewPtr systemRow(const ZQMetadataRenderContext& context, const std::string& fieldName,
                                  engine::view::ViewPtr component);
  engine::view::ViewPtr orderedForm(const ZQMetadataRenderContext& context, ZQMetadataFieldCollection collection,
                                    bool shop);
  bool rowDisabled() const;
  ZQFormFieldDividerLines dividerLines(bool tile = false) const;

  ZQMetadataRendererParams p_;
  std::map<std::string, std::shared_ptr<HiddenNotifier>> hiddenFields_;
  std::map<std::string, std::shared_ptr<ErrorsNotifier>> validationReports_;
  std::map<std::string, std::shared_ptr<engine::view::GlobalKey>> editorKeys_;
  std::map<std::string, std::shared_ptr<engine::view::FocusNode>> editorFocus_;
  // The names given an editor key in the current render.
  std::set<std::string> keyedThisRender_;
  std::optional<Definitions> definitionCache_;
  std::optional<std::unordered_set<std::int64_t>> carried_;
  bool disposed_ = false;
};

}  // namespace tavrix
