#pragma once

// The gallery's pages and application against a signed-in session of the
// fake service, mounted on the recording back end with the real registry;
// a settings form's report as a page's handler receives it; look-ups of the
// mounted states and views.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/json/json_object_v2.h"
#include "engine/view/element.h"
#include "metadata/input_types/i_metadata_components.h"
#include "tests/metadata/metadata_fixture.h"

namespace tavrix::testing {

// A settings form's state that reports the settings it is given.
class ReportedSettings final : public IMetadataFormState {
 public:
  explicit ReportedSettings(std::string json) : json_(std::move(json)) {}
  JsonObjectPtr getSettings() const override { return JsonObjectV2::fromJsonString(json_); }
  JsonObjectPtr getInputValidation() const override { return JsonObjectV2::create(); }

 private:
  std::string json_;
};

class FormStub final : public IMetadataFormComponent {
 public:
  const MetadataFormParameters& parameters() const override { return parameters_; }

 private:
  MetadataFormParameters parameters_;
};

class GalleryFixture : public MetadataFixture {
 public:
  void settle() {
    for (int i = 0; i < 3; ++i) {
      advance(0);
      frame();
    }
  }
  // The first state of the type in the tree.
  template <class S>
  S* first() {
    S* found = nullptr;
    std::function<void(engine::view::Element&)> visit = [&](engine::view::Element& e) {
      if (!found) found = dynamic_cast<S*>(e.stateBase());
      if (!found) e.visitChildren(visit);
    };
    if (auto* root = owner.rootElement()) visit(*root);
    return found;
  }
  // Every mounted view of the type, in tree order.
  template <class V>
  std::vector<const V*> views() {
    std::vector<const V*> out;
    std::function<void(engine::view::Element&)> visit = [&](engine::view::Element& e) {
      if (const auto* v = dynamic_cast<const V*>(e.viewPtr().get())) out.push_back(v);
      e.visitChildren(visit);
    };
    if (auto* root = owner.rootElement()) visit(*root);
    return out;
  }
  bool showsText(const std::string& text) {
    const auto shown = texts();
    return std::find(shown.begin(), shown.end(), text) != shown.end();
  }
};

}  // namespace tavrix::testing
