#pragma once

// The application object, provided to the whole view tree as IApplication:
// named settings kept per user. Where they are stored is the
// implementation's business.

#include <memory>
#include <string>
#include <vector>

#include "engine/async/future.h"

namespace tavrix {

class JsonObjectV2;

class IApplication {
 public:
  virtual ~IApplication() = default;

  // The setting stored under the name for the current user. Callers treat an
  // empty or unreadable text, and a failed future, as no setting.
  virtual engine::async::Future<std::string> getCookie(const std::string& name) = 0;
  // Completes when the value is stored under the name.
  virtual engine::async::Future<void> setCookie(const std::string& name, const std::string& value) = 0;

  // The labels of the customer's folders and regions, loaded with a signed-in
  // customer's desktop configuration, and the names of the label documents
  // read. Null and empty until the first load; the label provider of the
  // customer editions reads them.
  virtual std::shared_ptr<JsonObjectV2> labels() const { return labels_; }
  virtual void setLabels(std::shared_ptr<JsonObjectV2> labels) { labels_ = std::move(labels); }
  virtual std::vector<std::string> labelNames() const { return labelNames_; }
  virtual void setLabelNames(std::vector<std::string> names) { labelNames_ = std::move(names); }

 private:
  std::shared_ptr<JsonObjectV2> labels_;
  std::vector<std::string> labelNames_;
};

}  // namespace tavrix
