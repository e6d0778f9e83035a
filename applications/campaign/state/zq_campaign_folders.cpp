/*
 * Decides, without state of its own, how folders are compared, picked and ordered and which icon,
 * buttons and deadline a week shows. The answers come from the folders' fields and the arguments
 * alone, and the sorting functions work on their own copy of the list.
 */
#include "applications/campaign/state/zq_campaign_folders.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "core/extensions/string_extension.h"
#include "core/models/shared/app_helpers.h"
#include "core/values/date_time.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix::campaign_folders {

// Comparing the version as well makes two copies of one record differ once one of them is newer.
bool same(const Folder& a, const Folder& b) { return a && b && a->id == b->id && a->version == b->version; }

bool sameId(const Folder& a, const Folder& b) { return a && b && a->id == b->id; }

// The entries are dereferenced while sorting, so the list must hold no null; yearsOf() drops nulls
// before it calls this.
Folders byNameDescending(Folders folders) {
  std::stable_sort(folders.begin(), folders.end(), [](const Folder& a, const Folder& b) { return a->name > b->name; });
  return folders;
}

Folders yearsOf(const Folders& children) {
  Folders out;
  for (const auto& c : children) {
    if (c && c->active && c->name != "*") out.push_back(c);
  }
  return byNameDescending(std::move(out));
}

bool containsId(const Folders& folders, std::int64_t id) { return withId(folders, id) != nullptr; }

// Skips null entries and folders without an id, and returns the first match, or null.
Folder withId(const Folders& folders, std::int64_t id) {
  for (const auto& f : folders) {
    if (f && f->id && *f->id == id) return f;
  }
  return nullptr;
}

// First means first in the given order, so the caller's sorting decides which week is picked.
Folder firstOpenForShops(const Folders& weeks) {
  for (const auto& w : weeks) {
    if (w && w->getBoolean("campaignWeekPublished") && !w->getBoolean("campaignWeekApproved")) return w;
  }
  return nullptr;
}

int percentOf(long long current, long long total) {
  if (total == 0) return 0;
  // Multiplying before dividing keeps the integer result useful: 1 of 3 gives 100 / 3 = 33, where
  // dividing first would give 0.
  const long long percent = current * 100 / total;
  return static_cast<int>(std::clamp(percent, 0LL, 100LL));
}

std::size_t versionsHash(const Folders& folders) {
  std::size_t hash = 17;
  for (const auto& f : folders) {
    // A null entry or a missing id is mixed in as 0 and not skipped, so it still takes its place
    // in the hash.
    const std::int64_t id = f && f->id ? *f->id : 0, version = f ? f->version : 0;
    hash = hash * 31 + std::hash<std::int64_t>{}(id);
    hash = hash * 31 + std::hash<std::int64_t>{}(version);
  }
  return hash;
}

std::int64_t integerOf(std::string_view text) { return StringExtension::isInteger(text) ? StringExtension::toInt(text) : 0; }

// The reversal also turns round entries with equal sort strings: A then B comes back as B then A.
// A descending stable sort would keep them as they were.
Folders bySortStringDescending(Folders folders) {
  std::stable_sort(folders.begin(), folders.end(),
                   [](const Folder& a, const Folder& b) { return a->sortString() < b->sortString(); });
  std::reverse(folders.begin(), folders.end());
  return folders;
}

std::optional<std::int64_t> deadlineOf(int year, int month, int day, int hour, int minute, const DateTime& now) {
  const std::int64_t moment = DateTime::local(year, month, day, hour, minute, 0).millisecondsSinceEpoch();
  // The moment is built with seconds 0, so the current minute is already past: at 14:30:20 a pick
  // of 14:30 gives none. A moment equal to now is accepted.
  if (moment < now.millisecondsSinceEpoch()) return std::nullopt;
  return moment;
}

WeekIcon weekIconOf(const TavrixFolder& week, bool headOffice) {
  switch (ZQCampaignStatusExtension::fromFolder(week)) {
    case ZQCampaignStatus::approved: return WeekIcon::locked;
    case ZQCampaignStatus::edit: return WeekIcon::plain;
    case ZQCampaignStatus::published: return headOffice ? WeekIcon::checked : WeekIcon::pen;
  }
  return WeekIcon::plain;
}

bool deleteButtonShown(const TavrixFolder& week, bool manager) {
  const bool published = week.getBoolean("campaignWeekPublished"), approved = week.getBoolean("campaignWeekApproved");
  // For a manager's active week, the button is hidden only between publishing and approval.
  return week.active && manager && (!published || approved);
}

bool deadlineMailButtonShown(const TavrixFolder& week, bool manager, const TavrixMetadataDefinition* definition) {
  return week.active && manager && definition && definition->active && week.hasMetadataDefinitionId(*definition) &&
         !week.getBoolean("campaignWeekApproved");
}

// The field may hold a number or its text. Text that is no integer becomes 0 and so counts as
// unset.
std::optional<std::int64_t> deadlineMomentOf(const TavrixFolder& week) {
  const Value value = week.getField("campaignWeekDeadlineMailDateTime");
  std::int64_t ms = 0;
  if (value.isInt()) ms = value.asInt();
  else if (value.isString()) ms = integerOf(value.asString());
  if (ms == 0) return std::nullopt;
  return ms;
}

std::string deadlineText(std::int64_t milliseconds) {
  const DateTime t = DateTime::fromMillisecondsSinceEpoch(milliseconds);
  // The usual text has 21 characters, and snprintf cuts off anything that would not fit the
  // buffer.
  char out[40];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d - %02d:%02d:%02d", t.year(), t.month(), t.day(), t.hour(), t.minute(),
                t.second());
  return out;
}

}  // namespace tavrix::campaign_folders
