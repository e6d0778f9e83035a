/*
 * Applies one chosen template to all selected files, one after the other. formChanged finds out
 * whether the template is a lettrix definition or has blocks and fills definition_ or blocks_.
 * process then takes the ids off records_ and lets processOne save each file, and formatAndClose
 * sees to the PDF files and closes the slide-out. ids_ keeps the whole selection, which the locks,
 * the last step and a repeated run need. A failure on one file is reported and the run goes on.
 */
#include "appkit/slideouts/zq_lettrix_definition_replace_run.h"

#include <algorithm>
#include <stdexcept>

#include "appkit/slideouts/zq_file_record_editor_round.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "core/events/app_events.h"
#include "core/json/json_blob.h"
#include "core/mixins/root_context.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/text/text.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_lettrix_definition.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/scaffold/applications/zq_application_events.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

const engine::log::Logger& replaceLog() { return engine::log::Logger::get("ZQLettrixDefinitionReplaceSlideout"); }

// An update answered false left the record as it was: the file is not one
// of the run's templates, and the failure is reported as any other.
void requireSaved(bool saved, const std::string& name) {
  if (!saved) throw std::runtime_error("'" + name + "' was not saved");
}

}  // namespace

ZQLettrixDefinitionReplaceRun::ZQLettrixDefinitionReplaceRun(ZQLettrixDefinitionReplaceServices services,
                                                             ZQApplicationInfoPtr info, std::string className,
                                                             std::vector<std::int64_t> ids)
    : services_(std::move(services)),
      info_(info ? std::move(info) : ZQApplicationInfo::make({})),
      className_(std::move(className)),
      ids_(std::move(ids)),
      records_(ids_) {
  form_ = IDatabaseObject::forClass(EntityClass::TavrixDummyRecord);
  // Despite its name this field holds a flag in the form: true limits the run to files that
  // already have the template's type.
  form_->setField("fileType", Value(true));
  if (records_.empty() || !services_.session.files) return;
  // The first selected file provides the parent folder for the whole form. If the file or its
  // folder is not in the stores, parent_ is left unset.
  auto first = services_.session.files->findById(records_.front());
  if (!first) return;
  form_->parentId = first->parentId;
  if (first->parentId && services_.session.folders && services_.session.folders->findById(*first->parentId)) {
    parent_ = ZQSlideoutRecords::parentWithContext(*services_.session.folders, first->parentId);
  }
}

// Covers a run that is destroyed without dispose; after a dispose the locks are not released a
// second time.
ZQLettrixDefinitionReplaceRun::~ZQLettrixDefinitionReplaceRun() {
  guard_.dispose();
  releaseLocks();
}

std::string ZQLettrixDefinitionReplaceRun::withPdfExtension(const std::string& name) {
  // The length is checked first, because size() - 4 would wrap around for a shorter name. "a.PDF"
  // stays as it is, "a" becomes "a.pdf" and "pdf" becomes "pdf.pdf".
  const bool ends = name.size() >= 4 && text::toLower(name.substr(name.size() - 4)) == ".pdf";
  return ends ? name : name + ".pdf";
}

std::string ZQLettrixDefinitionReplaceRun::templateType() const {
  if (!blocks_.empty()) return "blocks";
  return definition_ ? "lettrix" : "--";
}

std::int64_t ZQLettrixDefinitionReplaceRun::customerId() const {
  return services_.session.user ? services_.session.user->customerId().value_or(0) : 0;
}

ea::Future<void> ZQLettrixDefinitionReplaceRun::formChanged(const std::shared_ptr<IDatabaseObject>& data) {
  // No data means that no template is chosen, so both kinds are cleared.
  if (!data) {
    definition_ = nullptr;
    blocks_.clear();
    notifyListeners();
    co_return;
  }
  form_->merge(*data);
  const std::int64_t templateId = form_->getInteger("templateId");
  // Only the answers to the last choice count.
  const std::uint64_t lookUp = ++lookUp_;
  try {
    auto finding = services_.session.client->tavrixLettrixDefinitionPersister.findById(customerId(), templateId);
    auto found = co_await guard_.bind(finding);
    if (lookUp != lookUp_) co_return;
    definition_ = found;
    blocks_.clear();
    notifyListeners();
    // The blocks are asked for only when the id has no lettrix definition, so definition_ and
    // blocks_ are never filled together. If there are no blocks either, templateType reads "--".
    if (found) co_return;
    auto asking = services_.session.client->tavrixPdfInfo.getBlockDim(customerId(), templateId);
    auto blocks = co_await guard_.bind(asking);
    if (lookUp != lookUp_) co_return;
    blocks_ = std::move(blocks);
    notifyListeners();
  } catch (const ea::DisposedError&) {
    throw;
  } catch (...) {
    ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
  }
}

ea::Future<void> ZQLettrixDefinitionReplaceRun::process(const TavrixText& texts) {
  if (!canProcess()) co_return;
  processing_ = true;
  // The counter and the saved types start afresh, because formatAndClose can put the list back for
  // another run.
  processed_ = 0;
  savedTypes_.clear();
  notifyListeners();
  while (!records_.empty()) {
    ++processed_;
    const std::int64_t id = records_.front();
    // The id leaves the list before its file is processed. With ids 4, 7 and 9 the listeners first
    // see a count of 1 and two ids left.
    records_.erase(records_.begin());
    notifyListeners();
    auto one = processOne(id, texts);
    co_await guard_.bind(one);
    // The pause lies between files, so there is none after the last.
    if (!records_.empty()) {
      auto pause = ea::Future<void>::delayed(ea::Millis(kPause));
      co_await guard_.bind(pause);
    }
  }
  auto formatting = formatAndClose(texts);
  co_await guard_.bind(formatting);
}

// Works on the file as the service returns it, not on the cached one. A file that no longer
// exists, or whose type does not fit the template while the limit is on, is passed over without a
// message.
ea::Future<void> ZQLettrixDefinitionReplaceRun::processOne(std::int64_t id, const TavrixText&) {
  replaceLog().finest("process " + std::to_string(id));
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> links;
  if (services_.session.definitions) {
    for (auto& definition : services_.session.definitions->findAllByInputType(kBlocksLinkType)) {
      // Only active link definitions can receive the template's id.
      if (definition->active) links.push_back(std::move(definition));
    }
  }
  auto finding = services_.session.client->tavrixFilePersister.findById(customerId(), id);
  const auto found = co_await ea::outcomeOf(guard_, finding);
  if (found.failed()) {
    // Reported; the run goes on with the next file.
    ZQErrorHandlingMixin::doReportErrorResult(found.failure());
    co_return;
  }
  const auto& file = found.value();
  if (!file) co_return;
  const bool onlyExisting = form_->getBoolean("fileType", true);
  const std::string type = file->fileType.value_or("");
  try {
    // With a blocks template, a "lettrix" file is left alone while the limit is on; with the limit
    // off it becomes "blocks" if it has one of the link fields.
    if (!blocks_.empty() && (type == "blocks" || !onlyExisting)) {
      file->name = withPdfExtension(file->name);
      if (!file->metadataDefinitionIds) file->metadataDefinitionIds = std::vector<std::int64_t>{};
      const auto& own = *file->metadataDefinitionIds;
      for (const auto& link : links) {
        // Only the first link field that the file carries is filled. Without such a field nothing
        // is saved, and the new name is dropped with the local record.
        if (std::find(own.begin(), own.end(), link->id.value_or(0)) == own.end()) continue;
        file->fileType = "blocks";
        file->setField(link->name, Value(form_->getInteger("templateId")));
        auto updating = services_.session.client->tavrixFilePersister.update(file, true);
        requireSaved(co_await guard_.bind(updating), file->name);
        savedTypes_[id] = "blocks";
        break;
      }
    } else if (definition_ && (type == "lettrix" || !onlyExisting)) {
      file->name = withPdfExtension(file->name);
      file->fileType = "lettrix";
      // The file's own definition is looked up so that an existing one is overwritten and a new
      // one is inserted only when there is none.
      auto finding = services_.session.client->tavrixLettrixDefinitionPersister.findById(file->customerId, *file->id);
      auto own = co_await guard_.bind(finding);
      if (!own) {
        own = IDatabaseObject::forClass<TavrixLettrixDefinition>(EntityClass::TavrixLettrixDefinition);
        own->customerId = file->customerId;
        own->belongsToId = *file->id;
      }
      own->copyOfId = definition_->id;
      // A copy for each file, so that the files' records do not share the template's definition
      // object.
      own->definition = definition_->definition ? definition_->definition->copyWith() : nullptr;
      if (own->id && *own->id >= 1) {
        auto writing = services_.session.client->tavrixLettrixDefinitionPersister.update(own);
        requireSaved(co_await guard_.bind(writing), file->name);
      } else {
        auto writing = services_.session.client->tavrixLettrixDefinitionPersister.insert(own);
        co_await guard_.bind(writing);
      }
      // The file is saved after its definition. If writing the definition fails, the exception
      // skips this step and the file keeps its stored type.
      auto updating = services_.session.client->tavrixFilePersister.update(file, true);
      requireSaved(co_await guard_.bind(updating), file->name);
      savedTypes_[id] = "lettrix";
    }
  } catch (const ea::DisposedError&) {
    throw;
  } catch (...) {
    // The id is then missing from savedTypes_, so formatAndClose goes by the cached type.
    ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
  }
}

// Sorts the whole selection by type, including files the run passed over: a cached "lettrix" file
// is formatted even if it was not saved now. Files of other types are ignored.
ea::Future<void> ZQLettrixDefinitionReplaceRun::formatAndClose(const TavrixText& texts) {
  std::vector<std::int64_t> lettrix, blocks;
  for (auto id : ids_) {
    // What this run saved counts before the cache, which may not have heard
    // of it yet.
    std::string type;
    if (auto saved = savedTypes_.find(id); saved != savedTypes_.end()) {
      type = saved->second;
    } else if (auto cached = services_.session.files->findById(id)) {
      type = cached->fileType.value_or("");
    }
    if (type == "lettrix") lettrix.push_back(id);
    if (type == "blocks") blocks.push_back(id);
  }
  if (lettrix.empty() && blocks.empty()) {
    services_.session.bus->fire(SimpleWarningEvent(std::string(texts.noPDFTemplatesToFormat())));
    processing_ = false;
    // The selection is put back and the slide-out stays open, so that the user can choose again
    // and start another run.
    records_ = ids_;
    notifyListeners();
    co_return;
  }
  auto counting = services_.session.client->tavrixRabbitMq.getConsumerCount(ZQFileRecordEditorRound::kLettrixQueue);
  const auto counted = co_await ea::outcomeOf(guard_, counting);
  if (counted.failed()) ZQErrorHandlingMixin::doReportErrorResult(counted.failure());
  // A failed count has been reported and goes on as 0, which leads to the formatter instead of the
  // server's queue.
  const std::int64_t consumers = counted.valueOr(0);
  const std::string rebuilding(texts.rebuildingPdfFilesOnTheServer());
  if (!lettrix.empty()) {
    const bool generator = services_.session.configuration && services_.session.configuration->lettrixGeneratorAvailable();
    // With the generator available and two consumers the server does the work and a message is
    // enough. With no consumers the formatter is opened with the lettrix ids, and the run waits
    // for it before closing.
    if (generator && consumers != 0) {
      if (services_.showMessage) services_.showMessage(rebuilding);
    } else if (services_.openFormatter) {
      auto formatting = services_.openFormatter(lettrix);
      co_await guard_.bind(formatting);
    }
  } else if (services_.showMessage) {
    services_.showMessage(rebuilding);
  }
  close();
}

// Only asks for the stop through the bus; the locks are released later, by dispose or the
// destructor.
void ZQLettrixDefinitionReplaceRun::close() { services_.session.bus->fire(ZQApplicationStopEvent(info_->componentId)); }

void ZQLettrixDefinitionReplaceRun::dispose() {
  // Waiting steps are ended before the locks are given up, so that the run does not go on to save
  // files it no longer holds.
  guard_.dispose();
  releaseLocks();
  ChangeNotifier::dispose();
}

void ZQLettrixDefinitionReplaceRun::releaseLocks() {
  // Both dispose and the destructor come here, and the flag lets only the first call through.
  if (released_) return;
  released_ = true;
  // All selected ids, not only those left.
  ZQRecordEditorRound::releaseLocks(services_.session.client, services_.session.user.get(), className_, ids_, false);
}

}  // namespace tavrix
