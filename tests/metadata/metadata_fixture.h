/*
 * Gives a metadata test a running customer session, a registry that logs each component it builds,
 * and a view tree that can be drawn and searched. A test seeds its definitions and folders first,
 * then calls startSession, which hands the number of seeded definitions on to the base fixture.
 * After that the session's stores feed both settingsFor and the values that around() provides to a
 * mounted view. Fake viewers and editors take what they show from the parameter map they were
 * built with, and the registry keeps that same map, so a test can compare what was asked for with
 * what appears.
 */
#pragma once

// The metadata engine against a signed-in session of the fake service (the
// real user model and stores over loopback, on virtual time), with a fake
// component registry whose viewers and editors record the parameter maps
// they were made with, and a recording back end to mount what the renderer
// lays out.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/json_blob.h"
#include "core/reactive/i_widget_factory.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "core/labels/label_translations.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"
#include "engine/view/recording_backend.h"
#include "engine/view/text_editing_controller.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/zq_metadata_settings.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "tests/core/user/user_fixture.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/provide_value.h"

namespace tavrix::testing {

// A viewer that shows "<field>=<value>" and has that as its display.
class FakeViewer final : public engine::view::StatelessView, public IMetadataViewerComponent {
 public:
  FakeViewer(engine::view::KeyPtr key, MetadataViewerParameters parameters)
      : StatelessView(std::move(key)), parameters_(std::move(parameters)) {}
  const MetadataViewerParameters& parameters() const override { return parameters_; }
  // Reads the record at each call, so a value set after the viewer was made still shows. A field
  // without a value gives "--", as in "b=--".
  std::string shown() const {
    auto record = entity();
    return parameters_.id() + "=" + record->getField(parameters_.id(), Value("--")).toString();
  }
  // The context is ignored, so the text is the same in each language, and there is always a
  // display to return.
  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    return MetadataDisplay{.text = shown(), .dimmed = disabled(), .hidden = hidden()};
  }
  engine::view::ViewPtr build(engine::view::BuildContext&) const override { return engine::view::Text(shown()); }

 private:
  MetadataViewerParameters parameters_;
};

// An editor of a text, starting from the record's value.
class FakeEditor final : public engine::view::StatefulView, public IMetadataEditorComponent {
 public:
  FakeEditor(engine::view::KeyPtr key, MetadataEditorParameters parameters)
      : StatefulView(std::move(key)), parameters_(std::move(parameters)) {}
  const MetadataEditorParameters& parameters() const override { return parameters_; }
  // Defined below FakeEditorState, because make_unique needs that class to be complete.
  std::unique_ptr<engine::view::StateBase> createState() const override;

 private:
  MetadataEditorParameters parameters_;
};

class FakeEditorState final : public engine::view::State<FakeEditor>, public IMetadataEditorState {
 public:
  // Copies the record's value once; edits stay in the controller and do not reach the record from
  // here. Writing the controller directly keeps changed_ false for the starting value.
  void initState() override {
    const auto& p = view().parameters();
    text_->setText(p.entity()->getField(p.id(), Value("")).toString());
  }
  engine::view::ViewPtr build(engine::view::BuildContext&) override {
    return engine::view::TextInput({.controller = text_});
  }
  // Typing the word "throw" makes this fail, so a test can have an editor whose value cannot be
  // had. Otherwise the value is text, whatever type setValue was given.
  Value getValue() const override {
    if (text_->text() == "throw") throw std::runtime_error("no value");
    return Value(text_->text());
  }
  // Counts as a change, just as typing does, but does not call onValueChanged.
  void setValue(const Value& value) override {
    changed_ = true;
    text_->setText(value.toString());
  }
  bool changedByUser() const override { return changed_; }
  // What the user types.
  void type(std::string text) {
    changed_ = true;
    text_->setText(std::move(text));
    // Called last, so a listener that asks for getValue or changedByUser already sees the new
    // state. The parameters must carry a callback.
    view().onValueChanged()(view(), *this);
  }

 private:
  bool changed_ = false;
  // Owned by the state and shared with each TextInput it builds, so the text outlives a rebuild.
  std::shared_ptr<engine::view::TextEditingController> text_ = std::make_shared<engine::view::TextEditingController>();
};

// Inline, since a header may be included by more than one source file.
inline std::unique_ptr<engine::view::StateBase> FakeEditor::createState() const {
  return std::make_unique<FakeEditorState>();
}

// A registry of fakes: viewers and editors under the tags given, and a note
// of every component made.
class FakeWidgetFactory final : public IWidgetFactory {
 public:
  // One build: parameters is the very map the builder received, not a copy, and may be null.
  struct Made {
    std::string tag;
    engine::view::KeyPtr key;
    ValueMapPtr parameters;
  };

  void viewer(const std::string& tag) { builders_[tag] = metadataViewerCreate<FakeViewer>(); }
  void editor(const std::string& tag) { builders_[tag] = metadataEditorCreate<FakeEditor>(); }
  void add(const std::string& tag, Builder builder) { builders_[tag] = std::move(builder); }

  engine::view::ViewPtr create(const std::string& tag, const engine::view::KeyPtr& key = {},
                               const ValueMapPtr& parameters = {}) const override {
    // Going through factory puts direct creations in the log too; an unknown tag gives nullptr and
    // logs nothing.
    auto builder = factory(tag);
    return builder ? (*builder)(key, parameters) : nullptr;
  }
  std::optional<Builder> factory(const std::string& tag) const override {
    auto it = builders_.find(tag);
    if (it == builders_.end()) return std::nullopt;
    // The builder is copied, so registering the tag again does not change a factory already handed
    // out. The registry itself is held by plain pointer and must outlive it.
    return [this, tag, builder = it->second](const engine::view::KeyPtr& key, const ValueMapPtr& parameters) {
      // Logged when the component is built, not when the factory is looked up, and before the
      // builder runs, so anything that builder creates in turn comes later in the list.
      made.push_back({tag, key, parameters});
      return builder(key, parameters);
    };
  }

  // The parameters of the last component made for the field.
  ValueMapPtr parametersOf(const std::string& field) const {
    // Searched from the end, so after an edit render and then a view render of one field the
    // viewer's map is found. Builds without parameters are passed over.
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
      if (it->parameters && it->parameters->get("id") == Value(field)) return it->parameters;
    }
    return nullptr;
  }
  std::vector<std::string> tagsMade() const {
    std::vector<std::string> out;
    for (const auto& m : made) out.push_back(m.tag);
    return out;
  }

  // Mutable because create and factory are const. It grows with each build, so a reference into it
  // does not survive the next one.
  mutable std::vector<Made> made;

 private:
  std::map<std::string, Builder> builders_;
};

class MetadataFixture : public UserModelFixture {
 public:
  static constexpr std::int64_t kCustomer = 7;
  static constexpr std::int64_t kUser = 70;

  MetadataFixture() { owner.scheduleFramesOnLoop(); }
  ~MetadataFixture() override {
    // Takes the mounted views down while the stores, registry and back end they use still exist;
    // members are destroyed only after this body.
    owner.setRootView(engine::view::Empty(), backend.host());
    owner.drawFrame();
  }

  // A definition of the customer as the service keeps it.
  std::shared_ptr<TavrixMetadataDefinition> definition(std::int64_t id, const std::string& name,
                                                       const std::string& inputType,
                                                       std::optional<std::string> sortKey = std::nullopt,
                                                       bool active = true) {
    auto d = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
    d->id = id;
    d->customerId = kCustomer;
    d->name = name;
    d->inputType = inputType;
    d->active = active;
    d->version = 1;
    d->createdAt = DateTime::utc(2024, 3, 5);
    d->sortKey = std::move(sortKey);
    // Both languages get the same text, "size label" for "size", so a label reads alike whichever
    // is chosen.
    d->label = JsonBlob::fromMap(Value::map({{"en_US", Value(name + " label")}, {"nl_NL", Value(name + " label")}}));
    return d;
  }
  // Stores the definition as JSON, so set its remaining fields, such as userGroupIds, before this
  // call; later changes to the object do not reach the service.
  void seed(const std::shared_ptr<TavrixMetadataDefinition>& d) {
    records.seed("TavrixMetadataDefinition", json(*d));
    ++definitionCount_;
  }
  std::shared_ptr<TavrixMetadataDefinition> addDefinition(std::int64_t id, const std::string& name,
                                                          const std::string& inputType,
                                                          std::optional<std::string> sortKey = std::nullopt,
                                                          bool active = true) {
    auto d = definition(id, name, inputType, std::move(sortKey), active);
    seed(d);
    return d;
  }
  // A definition made in code.
  std::shared_ptr<TavrixMetadataDefinition> fakeDefinition(const std::string& name, const std::string& inputType) {
    // Never seeded, so no store loads it; a test passes it in through fakeMetadataDefinitions.
    auto d = definition(0, name, inputType);
    d->id = 0;
    return d;
  }

  // A folder of the customer as the service keeps it.
  void seedFolder(std::int64_t id, std::optional<std::int64_t> parent, const std::string& name) {
    // Folders are not counted, unlike definitions: startSession passes on group and definition
    // counts only.
    auto f = IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder);
    f->id = id;
    f->customerId = kCustomer;
    f->parentId = parent;
    f->name = name;
    f->version = 1;
    records.seed("TavrixFolder", json(*f));
  }

  // Signs the user in (a member of the groups given) and loads the
  // customer's groups and definitions.
  void startSession(std::size_t groupCount = 0, std::optional<std::vector<std::int64_t>> groupIds = std::nullopt) {
    seedCustomer(kCustomer, "Bakery");
    make();
    const auto authId = signIn("anna", "anna@bakery.test");
    // The user record needs the id that signIn returns. The definition count is taken now, so seed
    // definitions before starting; groups are counted by the caller.
    start(userRecord(kUser, kCustomer, authId, std::move(groupIds)), groupCount, definitionCount_);
  }

  static std::shared_ptr<TavrixFile> file(std::int64_t id, std::vector<std::int64_t> definitionIds,
                                          std::optional<std::int64_t> parentId = std::nullopt) {
    // Made in memory only and not seeded. It has no metadata values until a test sets them.
    auto f = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
    f->id = id;
    f->customerId = kCustomer;
    f->parentId = parentId;
    f->name = "file " + std::to_string(id);
    f->version = 1;
    f->fileType = "pdf";
    // As the service keeps it: the same record made twice has the same content.
    f->createdAt = DateTime::utc(2024, 3, 5);
    f->metadataDefinitionIds = std::move(definitionIds);
    return f;
  }

  // Settings of the session's stores for the record.
  ZQMetadataSettings settingsFor(std::shared_ptr<IDatabaseObject> record,
                                 ZQMetadataContainerMode mode = ZQMetadataContainerMode::view,
                                 ViewType viewType = ViewType::form) {
    // Takes the stores as they are now, so call it after startSession; a test sets further options
    // on the result.
    return ZQMetadataSettings{.entity = std::move(record),
                              .metadataDefinitionsStore = definitions,
                              .foldersStore = folders,
                              .mode = mode,
                              .viewtype = viewType};
  }

  // ---- Mounting ----
  // The view under the session's values, the fake registry and the texts
  // (English unless dutch).
  engine::view::ViewPtr around(engine::view::ViewPtr view) {
    using test_support::provide;
    // The empty owner makes a pointer that never deletes the catalogue, which belongs to the
    // function that returned it.
    auto texts = std::shared_ptr<const TavrixText>(std::shared_ptr<void>(), dutch ? &appTextNL() : &appTextEN());
    view = std::make_shared<TavrixTextScope>(texts, std::move(view));
    // Named as the interface, so views find the registry by IWidgetFactory and not by the fake's
    // own class.
    view = provide<IWidgetFactory>(registry, view);
    view = provide(definitions, view);
    view = provide(folders, view);
    view = provide(files, view);
    view = provide(groups, view);
    view = provide(customerConfiguration, view);
    view = provide(model, view);
    return view;
  }
  void show(engine::view::ViewPtr view) {
    // The values are wrapped anew at each call, so a change to dutch takes effect at the next
    // show, not at the next frame.
    owner.setRootView(around(std::move(view)), backend.host());
    owner.drawFrame();
  }
  void frame() { owner.drawFrame(); }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto* node : backend.host().findAll<engine::view::TextView>()) {
      out.push_back(node->viewAs<engine::view::TextView>()->params.text);
    }
    return out;
  }

  fake::FakeStorage storage{service, records};
  std::shared_ptr<FakeWidgetFactory> registry = std::make_shared<FakeWidgetFactory>();
  // The texts shown are the Dutch ones.
  bool dutch = false;
  engine::view::RecordingBackend backend;
  // Declared after backend, which it refers to, so it is built later and destroyed earlier.
  engine::view::BuildOwner owner{backend};

 private:
  std::size_t definitionCount_ = 0;
};

}  // namespace tavrix::testing
