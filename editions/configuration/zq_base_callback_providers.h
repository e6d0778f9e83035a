#pragma once

// The base classes of the per-customer providers that an edition may extend:
// visibility of metadata fields, validation before a save, metadata and
// formulas, and the template editor's scripting and interpolation hooks.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/future.h"

namespace tavrix {

class IDatabaseObject;
class ZQCustomerConfiguration;

// Whether fields are shown for viewing or for editing.
enum class ZQContainerMode { view, edit };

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
                                 const ZQCustomerConfiguration& configuration, ZQContainerMode mode) const;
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

class FormulaProvider {
 public:
  virtual ~FormulaProvider() = default;
};

class ZQLettrixScriptingProvider {
 public:
  virtual ~ZQLettrixScriptingProvider() = default;
};

class ZQLettrixInterpolationProvider {
 public:
  virtual ~ZQLettrixInterpolationProvider() = default;
};

}  // namespace tavrix
