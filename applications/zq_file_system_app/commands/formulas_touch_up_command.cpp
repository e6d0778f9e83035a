// Touch-up formulas: counts the formula fields of the selected files that a
// recalculation would change, offers the report with the question, and
// writes the changed files back.

#include "applications/zq_file_system_app/commands/file_system_commands.h"
#include "applications/zq_file_system_app/zq_file_system_launches.h"
#include "applications/zq_file_system_app/zq_file_system_texts.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/files_store.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/lifetime_guard.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"

namespace tavrix {

using engine::async::Future;

namespace {

// Returns the number of formula fields whose values differ between the two records, and adds one
// line per difference to report unless that is null. Without a formulaFields hook the field list
// is empty and the result is 0.
int countFormulaChanges(const FileSystemCommandContext& c, const IDatabaseObject& stored,
                        const IDatabaseObject& working, std::string* report) {
  int changed = 0;
  const auto fields = c.services.formulaFields ? c.services.formulaFields() : std::vector<std::string>{};
  for (const auto& field : fields) {
    const Value before = stored.getField(field);
    const Value after = working.getField(field);
    if (before == after) continue;
    ++changed;
    // A file "A" of version 3 whose field "sum" goes from null to 5 adds the tab-separated parts
    // A, 3, sum and "null => 5".
    if (report) {
      *report += stored.name + "\t" + std::to_string(stored.version) + "\t" + field + "\t" +
                 (before.isNull() ? "null" : before.toString()) + " => " +
                 (after.isNull() ? "null" : after.toString()) + "\n";
    }
  }
  return changed;
}

}  // namespace

Future<void> FileSystemFormulasTouchUpCommand::run(FileSystemCommandContext c) const {
  const auto& selected = c.selection.files;
  if (!c.runner.checkNotEmpty(c.selection.ids(), c.texts)) co_return;
  const ZQFileSystemTexts texts(c.texts);
  std::string report = "Name\tVersion\tField\tValue\n";
  FileSystemIds changed;
  for (auto id : selected) {
    auto file = c.services.files->findById(id);
    if (!file) continue;
    auto stored = copyOfRecord(*file);
    auto working = copyOfRecord(*file);
    const int n = countFormulaChanges(c, *stored, *working, &report);
    report += file->name + "\t" + std::to_string(file->version) + (n > 0 ? "\thas changes\t" : "\tno changes\t") + "\n";
    // Keeps the id, not the record, because the record is looked up again after the question.
    if (n > 0) changed.push_back(id);
  }
  // Each selected id is added to changed at most once, so the subtraction below cannot wrap
  // around: 5 selected with 2 changed gives 3 unchanged.
  const auto total = selected.size();
  report += ".\ntotal:\t" + std::to_string(total) + "\nchanged:\t" + std::to_string(changed.size()) +
            "\nunchanged:\t" + std::to_string(total - changed.size()) + "\n";
  // With nothing to change there is no question, and the report is not logged either.
  if (changed.empty()) {
    c.runner.sayOk(std::string(texts.allCalculatedFieldsAreUpToDate()));
    co_return;
  }
  // Logged before the question, so the report is in the log even when the user declines.
  c.log.finest(report);
  auto asking = c.runner.confirm({.title = std::string(texts.touchUpFormulas()),
                                  .text = texts.touchUpWillChange(std::to_string(changed.size()), std::to_string(total)),
                                  .icon = material::ZQIcons::touchUp,
                                  .exportText = report});
  // Nothing has been written up to this point, so declining leaves all files as they were.
  if (!co_await c.guard.bind(asking)) co_return;
  for (auto id : changed) {
    c.log.finest("Recalculate formulas for " + std::to_string(id));
    // The question may have stayed open for a while, so the file is fetched anew; one that has
    // left the store in the meantime is skipped.
    auto file = c.services.files->findById(id);
    if (!file) continue;
    auto stored = copyOfRecord(*file);
    auto working = std::static_pointer_cast<TavrixFile>(copyOfRecord(*file));
    // Compares again on the fresh record, as the file may have come up to date while the question
    // was open. The null report makes this a mere count, since the text has already been shown.
    if (countFormulaChanges(c, *stored, *working, nullptr) == 0) continue;
    // The update is not awaited: its future goes to reportOnError and the loop moves on, so
    // several updates can be under way at once.
    ZQErrorHandlingMixin::reportOnError(c.client().tavrixFilePersister.update(working, true));
  }
  c.runner.sayOk(c.texts.formulasTouchedUp(static_cast<long long>(changed.size())));
}

}  // namespace tavrix
