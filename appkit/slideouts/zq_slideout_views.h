#pragma once

// What the record slide-outs' views share: the session's objects read once
// from the providers when a slide-out starts, the rows they add beside a
// record's fields (the parent folder's "context", the user groups and the
// users), the tests that tell the definitions store which components show a
// field, and the answer to the caption requests for the slide-out's id.
//
//   scope_ = ZQSlideoutScope::read(context());
//   auto round = std::make_unique<ZQFolderRecordEditorRound>(scope_.editorServices(), info, folder);
//   settings.suffixFields = {zqContextRow(*parent, disabled), ...};

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/models/record_stores/metadata_definitions_store.h"
#include "engine/async/stream_subscription.h"
#include "engine/view/view.h"
#include "metadata/zq_metadata_settings.h"
#include "ui/components/users/zq_record_fields.h"

namespace tavrix {

class Client;
class EventBus;
class FilesStore;
class FoldersStore;
class IApplication;
class IWidgetFactory;
class JsonObjectV2;
class TavrixFolder;
class ZQConfigurationModel;
class ZQCustomerConfiguration;
class ZQMetadataCallbackProviders;
class ZQScaffoldModel;
class ZQUserInfoModel;
struct ZQRecordEditorServices;
struct ZQSessionServices;
struct ZQRecordViewerServices;
class RecordStoreBase;

struct ZQSlideoutScope {
  std::shared_ptr<Client> client;
  std::shared_ptr<EventBus> bus;
  std::shared_ptr<ZQUserInfoModel> user;
  std::shared_ptr<FilesStore> files;
  std::shared_ptr<FoldersStore> folders;
  std::shared_ptr<MetadataDefinitionsStore> definitions;
  std::shared_ptr<ZQMetadataCallbackProviders> providers;
  std::shared_ptr<ZQCustomerConfiguration> customerConfiguration;
  std::shared_ptr<ZQConfigurationModel> configuration;
  std::shared_ptr<IApplication> application;
  std::shared_ptr<ZQScaffoldModel> scaffold;
  std::shared_ptr<IWidgetFactory> registry;

  static ZQSlideoutScope read(engine::view::BuildContext& context);

  // The session's client, bus, user and stores are all there (they are
  // under a signed-in desktop).
  bool complete() const;

  // The application holds the customer's label documents.
  bool hasLabelDocuments() const;
  std::shared_ptr<const JsonObjectV2> labels() const;
  ZQSessionServices session() const;
  ZQRecordEditorServices editorServices() const;
  ZQRecordViewerServices viewerServices(std::shared_ptr<RecordStoreBase> store) const;
  // The signed-in user is an administrator; may change a record's users and
  // user groups ("admin", "dev" or "manager").
  bool administrator() const;
  bool mayEditRecordFields() const;
  // The fields that the definitions store leaves out of editors or viewers
  // of a form.
  std::set<std::string> excludedEditorFields() const;
  std::set<std::string> excludedViewerFields() const;
  // Asks the scaffold model above the slide-out for the full width.
  void setFullWidth(bool fullWidth) const;
};

// What a slide-out shows outside a signed-in session: its caption and a
// Close button that stops it.
engine::view::ViewPtr zqSlideoutWithoutSession(const std::string& componentId, std::shared_ptr<EventBus> bus);
// A record viewer's or editor's slide-out: the caption of its application,
// the content scrolling inside the padding, the actions in its footer;
// Escape does onEscape (its Cancel's or Close's press) unless it is busy.
engine::view::ViewPtr zqRecordSlideout(const std::string& componentId, engine::view::ViewPtr content,
                                       std::vector<engine::view::ViewPtr> actions, bool busy,
                                       std::function<void()> onEscape);
// What a viewer's Close does: stops the slide-out's application.
std::function<void()> zqSlideoutStop(const std::string& componentId, std::shared_ptr<EventBus> bus);
// A viewer's Close, which stops the slide-out's application.
engine::view::ViewPtr zqSlideoutCloseButton(const std::string& componentId, std::shared_ptr<EventBus> bus,
                                            bool disabled = false);

// The parent folder's "context" text, read-only, labelled "Context", with a
// line below it.
ZQMetadataFieldEntry zqContextRow(const std::shared_ptr<TavrixFolder>& parent, bool disabled, bool editor);
// The users or user groups of the record.
ZQMetadataFieldEntry zqRecordFieldRow(ZQRecordFieldKind kind, std::shared_ptr<IDatabaseObject> record, bool disabled,
                                      bool editable, bool editor,
                                      std::function<void(const std::shared_ptr<IDatabaseObject>&)> onChanged = {});

// The settings of a record editor's form, made anew only when what they are
// made of changes. Every other rebuild of the slide-out (its footer once a
// field changed, the busy state, the preview pages) hands the metadata
// container the very same settings, so that it keeps its editors and what
// the user typed into them: given other settings, the container creates
// every editor anew from the settings' record, which holds the values of the
// last collection only.
//
//   ZQFormSettings<std::shared_ptr<IDatabaseObject>, std::shared_ptr<const TavrixValidationResult>> form_;
//   auto settings = form_.get({round_->record(), round_->report()}, [&] { return makeSettings(); });
template <class... Inputs>
class ZQFormSettings {
 public:
  template <class Make>
  std::shared_ptr<const ZQMetadataSettings> get(std::tuple<Inputs...> inputs, Make&& make) {
    if (!settings_ || inputs != inputs_) {
      inputs_ = std::move(inputs);
      settings_ = std::forward<Make>(make)();
    }
    return settings_;
  }

 private:
  std::tuple<Inputs...> inputs_{};
  std::shared_ptr<const ZQMetadataSettings> settings_;
};

// Answers ZQApplicationCaptionRequestEvent for the id with a function that
// gives the caption at the moment it is called (nothing after cancel).
class ZQCaptionAnswer {
 public:
  ZQCaptionAnswer() = default;
  ~ZQCaptionAnswer() { cancel(); }
  ZQCaptionAnswer(const ZQCaptionAnswer&) = delete;
  ZQCaptionAnswer& operator=(const ZQCaptionAnswer&) = delete;
  // answerWhen: asked for every request; no answer when it says false.
  void start(EventBus& bus, std::string id, std::function<std::string()> caption,
             std::function<bool()> answerWhen = {});
  void cancel();

 private:
  struct Source;
  std::shared_ptr<Source> source_;
  engine::async::StreamSubscription subscription_;
};

}  // namespace tavrix
