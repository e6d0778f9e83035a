#pragma once

// The base classes of the per-customer providers that an edition may extend:
// visibility of metadata fields, validation before a save, metadata and
// formulas, and the template editor's scripting and interpolation hooks.
// The metadata layouts reach the visibility and formula providers through
// ZQMetadataCallbackProviders, which the customer's callback providers
// (editions/configuration) extend and the session provides.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/future.h"

namespace engine::view {
class BuildContext;
}  // namespace engine::view

namespace tavrix {

class IDatabaseObject;
class ZQCustomerConfiguration;

// Whether a metadata container shows its fields for viewing (viewer
// components) or for editing (editor components).
enum class ZQMetadataContainerMode { view, edit };

// "ZQMetadataContainerMode.view", "ZQMetadataContainerMode.edit".
std::string_view toString(ZQMetadataContainerMode mode);

class VisibilityProvider {
 public:
  virtual ~VisibilityProvider() = default;
  // The field's visibility depends on another field.
  virtual bool isVisibilityTarget(const std::string& fieldName, const IDatabaseObject& record,
                                  const std::string& folderName, const ZQCustomerConfiguration& configuration) const {
    return false;
  }
  // A change of the field must recompute the visibility of other fields.
  virtual bool isVisibilitySource(const std::string& fieldName, const IDatabaseObject& record,
                                  const std::string& folderName) const {
    return false;
  }
  // The base rule: hidden only on the effective user's own user record, for
  // the field "active" and the configuration's region field. The effective
  // user is the impersonated user, else the signed-in user's own record;
  // absent when there is none.
  virtual bool doCalculateHidden(const std::string& fieldName, const IDatabaseObject& record,
                                 const std::string& folderName, std::optional<std::int64_t> effectiveUserId,
                                 const ZQCustomerConfiguration& configuration, ZQMetadataContainerMode mode) const;
};

class ValidationProvider {
 public:
  virtual ~ValidationProvider() = default;
  // Completes with a replacement record, or none (the base: none).
  virtual engine::async::Future<std::shared_ptr<IDatabaseObject>> doValidate(const IDatabaseObject& record) const;
};

class MetadataProvider {
 public:
  virtual ~MetadataProvider() = default;
};

// The fields of a record that feed a formula (sources) and those a formula
// computes (targets); the base provider names none.
class FormulaProvider {
 public:
  virtual ~FormulaProvider() = default;
  virtual std::vector<std::string> formulaSourceFields() const { return {}; }
  virtual std::vector<std::string> formulaTargetFields() const { return {}; }
};

// The template editor's scripting and interpolation providers as the layers
// below the editor hold them: the editor's provider classes
// (editor/lettrix/providers) derive from these, the customer's set keeps the
// edition's, and the editor's hosts provide them to the canvas.
class LettrixScriptingHooks {
 public:
  virtual ~LettrixScriptingHooks() = default;
};

class LettrixInterpolationHooks {
 public:
  virtual ~LettrixInterpolationHooks() = default;
};

// The customer's rules as the layers below the editions read them: the
// visibility and formula rules of the metadata layouts, and the validation,
// the tab caption of a file record and the folders whose files show tabs of
// the record editors. The edition's providers take the place of the bases; a
// layout consults a visibility provider only when it is an edition's own (of
// a class derived from the base).
class ZQMetadataCallbackProviders {
 public:
  virtual ~ZQMetadataCallbackProviders() = default;

  std::shared_ptr<FormulaProvider> formulaProvider = std::make_shared<FormulaProvider>();
  std::shared_ptr<VisibilityProvider> visibilityProvider = std::make_shared<VisibilityProvider>();
  std::shared_ptr<ValidationProvider> validationProvider = std::make_shared<ValidationProvider>();
  // The caption of a file record's editor and viewer tabs; none: the
  // editor's own caption.
  std::function<std::string(engine::view::BuildContext&, const IDatabaseObject& record)> fileRecordCaptionProvider;
  // Top-level folders whose files are shown with tabs.
  std::function<std::vector<std::string>()> foldersForFilesWithTabs = [] { return std::vector<std::string>{"DNA"}; };
  // The edition's scripting and interpolation of the template editor (the
  // customer's set puts the application's in place by default).
  std::shared_ptr<LettrixScriptingHooks> lettrixScriptingProvider;
  std::shared_ptr<LettrixInterpolationHooks> lettrixInterpolationProvider;

  // Whether the visibility provider is an edition's own.
  bool hasOwnVisibilityProvider() const;
};

}  // namespace tavrix
