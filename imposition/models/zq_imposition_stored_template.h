#pragma once

// The two documents an imposition template record carries, as its editor
// reads them: the definition ("_templateDefinition") into the parameters
// model and the file-name composer ("_filenameComposer") into its model.
// A field without a text opens as a new document. A text that is no JSON
// object, or an object that the editor cannot show (a choice that names no
// value, lines that are no numbers), opens as a new document too, but the
// template is then unreadable: Save stays off until the user starts anew.
// Save writes a field only when its model changed since the editor opened
// it (or the field had no text), so that an untouched document keeps its
// stored text byte for byte.
//
//   auto stored = std::make_shared<ZQImpositionStoredTemplate>(*record);
//   ...  // the composer put in step with the parameters
//   stored->opened();
//   if (stored->document().maySave()) stored->writeInto(*held);

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "appkit/slideouts/zq_stored_document.h"
#include "engine/view/listenable.h"

namespace tavrix {

class IDatabaseObject;
class ZQFilenameComposerModel;
class ZQImpositionParametersModel;

class ZQImpositionStoredTemplate final : public engine::view::ChangeNotifier {
 public:
  explicit ZQImpositionStoredTemplate(const IDatabaseObject& record);
  ~ZQImpositionStoredTemplate() override;

  const std::shared_ptr<ZQImpositionParametersModel>& parameters() const { return parameters_; }
  const std::shared_ptr<ZQFilenameComposerModel>& composer() const { return composer_; }
  const ZQStoredDocument& document() const { return document_; }

  // The models as they are now are the opened documents.
  void opened();
  // A model changed since it was opened (or the user started anew).
  bool changed() const;
  // Replaces the unreadable documents at the next Save; notifies.
  void startAnew();
  // Sets the fields whose documents Save writes (see above).
  void writeInto(IDatabaseObject& record) const;
  // Stored: what the record holds now is the opened state.
  void saved();

  // An edit typed into a field that reaches the parameters only after a
  // pause (the sizes): Save, Validate and the question before closing take
  // it at once. The field names itself (owner and operation), and forgets
  // it once applied or when it goes.
  using Field = std::pair<const void*, std::string_view>;
  void setPendingEdit(Field field, std::function<void()> apply);
  void clearPendingEdit(Field field);
  void takePendingEdits();

 private:
  std::string definitionText() const;
  std::string composerText() const;

  std::shared_ptr<ZQImpositionParametersModel> parameters_;
  std::shared_ptr<ZQFilenameComposerModel> composer_;
  ZQStoredDocument document_ = ZQStoredDocument::readable();
  // The texts the models wrote when opened, and whether the record held one.
  std::string openedDefinition_, openedComposer_;
  bool storedDefinition_ = false, storedComposer_ = false;
  std::map<Field, std::function<void()>> pending_;
};

}  // namespace tavrix
