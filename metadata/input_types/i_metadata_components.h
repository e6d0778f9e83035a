#pragma once

// The interfaces through which the metadata container, the renderer and the
// record lists reach the metadata components that the registry creates.
//
// A viewer is a view that implements IMetadataViewerComponent; an editor a
// stateful view that implements IMetadataEditorComponent, whose state
// implements IMetadataEditorState; a definition form likewise with
// IMetadataFormComponent and IMetadataFormState. The container finds an
// editor's state through the editor's identity key and reads its value with
// getValue when it collects the record for saving.
//
// Drawn tables: the record lists paint table and grid cells without a widget
// per cell. A viewer that shows a plain value answers display() with what
// the cell shows (text, tooltip, colours, dimmed, hidden, check mark),
// computed from its parameters and a MetadataDisplayContext alone, and
// draws the same display in its own build (metadataDisplayView). A viewer
// that must be a live component (a button, a picture, one that loads) keeps
// the default, none, and the lists mount it over its cell.
//
//   class ZQTextInputViewer final : public engine::view::StatelessView, public IMetadataViewerComponent {
//    public:
//     ZQTextInputViewer(engine::view::KeyPtr key, MetadataViewerParameters parameters);
//     const MetadataViewerParameters& parameters() const override { return parameters_; }
//     std::optional<MetadataDisplay> display(const MetadataDisplayContext& context) const override;
//     engine::view::ViewPtr build(engine::view::BuildContext& context) const override {
//       return metadataDisplayView(*display(MetadataDisplayContext::of(context)), viewtype());
//     }
//   };
//   static const ZQWidgetFactory::Registration reg("zq-metadata-viewer-text-input",
//                                                   metadataViewerCreate<ZQTextInputViewer>());

#include <memory>
#include <optional>
#include <string>

#include "core/reactive/i_widget_factory.h"
#include "core/types/view_type.h"
#include "core/values/value.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "metadata/input_types/metadata_parameters.h"

namespace tavrix {

class SimpleCaching;
class TavrixText;
class ZQUserInfoModel;

// What a metadata field shows in a cell drawn without a widget.
struct MetadataDisplay {
  static constexpr double kPlaceholderHeight = 21;
  std::string text{};
  // Shown over the cell; empty: none.
  std::string tooltip{};
  // The text's colour; none: the table's text colour.
  std::optional<engine::view::Color> color{};
  // The cell's background; none: the row's.
  std::optional<engine::view::Color> background{};
  // A placeholder instead of a value: a box crossed by both diagonals, in
  // lines of this colour, kPlaceholderHeight high where the row is higher;
  // none: no placeholder.
  std::optional<engine::view::Color> crossedBox{};
  // Drawn at half opacity (a disabled field).
  bool dimmed = false;
  // Nothing is drawn (a field the visibility rules hide).
  bool hidden = false;
  // A check mark, ticked or not, instead of or before the text; none: no
  // check mark.
  std::optional<bool> checked{};
  bool operator==(const MetadataDisplay&) const = default;
};

// What a display is computed from besides the component's parameters: taken
// once for a whole table, not per cell. Dates are shown in the process's
// time zone.
struct MetadataDisplayContext {
  // "nl_NL" or "en_US".
  std::string locale = "nl_NL";
  // The interface's texts; the English catalogue when none.
  const TavrixText* texts = nullptr;
  // The signed-in user; none outside a session.
  std::shared_ptr<ZQUserInfoModel> user{};
  // The session's shared text cache (resolved link texts); none outside a
  // session.
  std::shared_ptr<SimpleCaching> cache{};

  // The interface's texts, English when none are set.
  const TavrixText& text() const;
  // From the providers above the context: the locale model, the text
  // catalogue, the user model and the shared cache.
  static MetadataDisplayContext of(engine::view::BuildContext& context);
};

// Anything that has a display for drawn cells.
class IMetadataDisplaySource {
 public:
  virtual ~IMetadataDisplaySource() = default;
  // The display of the component; none when it is to be mounted as a
  // component.
  virtual std::optional<MetadataDisplay> display(const MetadataDisplayContext& context) const { return std::nullopt; }
};

class IMetadataViewerComponent : public IMetadataDisplaySource {
 public:
  virtual const MetadataViewerParameters& parameters() const = 0;

  std::shared_ptr<TavrixMetadataDefinition> metadataDefinition() const { return parameters().metadataDefinition(); }
  std::shared_ptr<IDatabaseObject> entity() const { return parameters().entity(); }
  ViewType viewtype() const { return parameters().viewtype(); }
  bool hidden() const { return parameters().hidden(); }
  bool disabled() const { return parameters().disabled(); }

  // Whether the viewer shows anything in that view type. Fixed per viewer
  // class: the definitions store asks it of viewers made without parameters
  // and leaves the fields of a type that answers false out of views of
  // that type.
  virtual bool hasComponentForViewType(ViewType viewType) const { return true; }
};

class IMetadataEditorComponent {
 public:
  virtual ~IMetadataEditorComponent() = default;
  virtual const MetadataEditorParameters& parameters() const = 0;

  std::shared_ptr<TavrixMetadataDefinition> metadataDefinition() const { return parameters().metadataDefinition(); }
  std::shared_ptr<IDatabaseObject> entity() const { return parameters().entity(); }
  ViewType viewtype() const { return parameters().viewtype(); }
  bool hidden() const { return parameters().hidden(); }
  bool disabled() const { return parameters().disabled(); }
  // The value-changed callback; one that does nothing when none was given.
  MetadataValueChangedCallback onValueChanged() const;
  // The suggestions function, or none.
  MetadataSuggestionsCallback onTypeahead() const { return parameters().onTypeAhead(); }
  // The definition's settings say "readOnly".
  bool readOnly() const;
};

class IMetadataEditorState {
 public:
  virtual ~IMetadataEditorState() = default;
  // The field's current value as the record stores it (of the type's value
  // type), or null.
  virtual Value getValue() const = 0;
  // Makes the value the editor's current value.
  virtual void setValue(const Value& value) = 0;
  // The user changed the value, or setValue set it. The container writes a
  // field whose record holds a value (or one that cannot be read) only when
  // its editor says so: a field left alone stays exactly as stored.
  virtual bool changedByUser() const { return true; }
  // The editor shows input that gives no value of its field (JSON text that
  // does not read as the object the field holds): a save would drop it.
  virtual bool holdsUnreadInput() const { return false; }
};

class IMetadataFormComponent {
 public:
  virtual ~IMetadataFormComponent() = default;
  virtual const MetadataFormParameters& parameters() const = 0;
};

class IMetadataFormState {
 public:
  virtual ~IMetadataFormState() = default;
  // The settings being edited.
  virtual JsonObjectPtr getSettings() const = 0;
  // The input-validation rules built from them.
  virtual JsonObjectPtr getInputValidation() const = 0;
};

// The metadata component interfaces of a component view (null when it has
// none).
const IMetadataViewerComponent* asMetadataViewer(const engine::view::ViewPtr& component);
const IMetadataEditorComponent* asMetadataEditor(const engine::view::ViewPtr& component);

// The registry's create function of a viewer (editor) class constructed from
// the key and its parameters, copied from the map given.
template <class V>
IWidgetFactory::Builder metadataViewerCreate() {
  return [](const engine::view::KeyPtr& key, const ValueMapPtr& parameters) -> engine::view::ViewPtr {
    return std::make_shared<const V>(key, MetadataViewerParameters::fromMap(parameters));
  };
}
template <class E>
IWidgetFactory::Builder metadataEditorCreate() {
  return [](const engine::view::KeyPtr& key, const ValueMapPtr& parameters) -> engine::view::ViewPtr {
    return std::make_shared<const E>(key, MetadataEditorParameters::fromMap(parameters));
  };
}

// A display drawn as the desktop kit's label for the view type: its text,
// tooltip, colour, dimmed and hidden flags, a check box before the text
// when it has a check mark.
engine::view::ViewPtr metadataDisplayView(const MetadataDisplay& display, ViewType viewType,
                                          engine::view::KeyPtr key = {});

}  // namespace tavrix
