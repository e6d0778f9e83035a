#pragma once

// Giving many files one template at once, without a screen. The user picks a
// template file: one with a Lettrix definition hands each file a copy of
// that definition's document (the file becomes a "lettrix" file), one with
// PDF blocks puts its id into each file's first blocks-template link field
// (the file becomes a "blocks" file). With "only existing PDF templates"
// only files that are already templates of that kind change. The files are
// taken one by one, 50 ms apart; every failing call is reported and the run
// goes on. Afterwards the PDFs are rebuilt: by the service's generator when
// it is available and has consumers, else by the Lettrix formatter dialog;
// then the slide-out closes. When no file is a template after the run, a
// warning says so and the files can be processed again.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appkit/slideouts/zq_session_services.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

class IDatabaseObject;
class TavrixFile;
class TavrixFolder;
class TavrixLettrixDefinition;
class TavrixPdfBlockDim;
class TavrixText;

struct ZQLettrixDefinitionReplaceServices {
  ZQSessionServices session{};
  // Shows "Rebuilding PDF files on the server..." (the snack bar).
  std::function<void(const std::string&)> showMessage{};
  // Opens the formatter for the Lettrix ids and completes when it closes.
  std::function<engine::async::Future<void>(const std::vector<std::int64_t>&)> openFormatter{};
};

class ZQLettrixDefinitionReplaceRun final : public engine::view::ChangeNotifier {
 public:
  static constexpr int kPause = 50;
  static constexpr const char* kBlocksLinkType = "PdflibBlocksTemplateLink";

  ZQLettrixDefinitionReplaceRun(ZQLettrixDefinitionReplaceServices services, ZQApplicationInfoPtr info,
                                std::string className, std::vector<std::int64_t> ids);
  ~ZQLettrixDefinitionReplaceRun() override;

  // The name with ".pdf" appended unless it ends so (in any letter case).
  static std::string withPdfExtension(const std::string& name);

  const std::vector<std::int64_t>& ids() const { return ids_; }
  const std::vector<std::int64_t>& remaining() const { return records_; }
  const std::shared_ptr<TavrixFolder>& parent() const { return parent_; }
  // The form's values: "templateId", "fileType" (only existing templates)
  // and the parent id of the first file.
  const std::shared_ptr<IDatabaseObject>& formRecord() const { return form_; }
  bool processing() const { return processing_; }
  int processedCount() const { return processed_; }
  const std::shared_ptr<TavrixLettrixDefinition>& templateDefinition() const { return definition_; }
  const std::vector<std::shared_ptr<TavrixPdfBlockDim>>& templateBlocks() const { return blocks_; }
  // "blocks", "lettrix" or "--".
  std::string templateType() const;
  bool canProcess() const { return !processing_ && !records_.empty() && (definition_ || !blocks_.empty()); }

  // The form changed: its values are taken and the template looked up.
  engine::async::Future<void> formChanged(const std::shared_ptr<IDatabaseObject>& data);
  engine::async::Future<void> process(const TavrixText& texts);
  void cancel() { close(); }
  void close();

  void dispose() override;

 private:
  engine::async::Future<void> processOne(std::int64_t id, const TavrixText& texts);
  engine::async::Future<void> formatAndClose(const TavrixText& texts);
  void releaseLocks();
  std::int64_t customerId() const;

  ZQLettrixDefinitionReplaceServices services_;
  ZQApplicationInfoPtr info_;
  std::string className_;
  std::vector<std::int64_t> ids_;
  std::vector<std::int64_t> records_;
  std::shared_ptr<IDatabaseObject> form_;
  std::shared_ptr<TavrixFolder> parent_;
  std::shared_ptr<TavrixLettrixDefinition> definition_;
  std::vector<std::shared_ptr<TavrixPdfBlockDim>> blocks_;
  // The file types the run gave, by id.
  std::map<std::int64_t, std::string> savedTypes_;
  std::uint64_t lookUp_ = 0;
  int processed_ = 0;
  bool processing_ = false;
  bool released_ = false;
  // Last, so that it goes first.
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
