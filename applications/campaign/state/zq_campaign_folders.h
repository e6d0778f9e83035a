#pragma once

// Small pure helpers over the campaign's folder lists: identity, the orders
// and filters of the year and week lists, and the progress and amount
// numbers of the campaign model.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix {

class DateTime;
class TavrixFolder;
class TavrixMetadataDefinition;

namespace campaign_folders {

using Folder = std::shared_ptr<TavrixFolder>;
using Folders = std::vector<Folder>;

// Both exist with the same id and version.
bool same(const Folder& a, const Folder& b);
// Both exist with the same id.
bool sameId(const Folder& a, const Folder& b);
// By name, the greatest first (plain text comparison: "W9" before "W10").
Folders byNameDescending(Folders folders);
// The years of a root's children: active, not "*", by name descending.
Folders yearsOf(const Folders& children);
bool containsId(const Folders& folders, std::int64_t id);
Folder withId(const Folders& folders, std::int64_t id);
// The first week that is published and not approved, or none.
Folder firstOpenForShops(const Folders& weeks);
// current / total as a whole percentage within 0..100; 0 without a total.
int percentOf(long long current, long long total);
// An order-sensitive hash of the ids and versions.
std::size_t versionsHash(const Folders& folders);
// The text as an integer, 0 when it is no number.
std::int64_t integerOf(std::string_view text);
// By sort string ascending, then reversed: the greatest sort text first.
Folders bySortStringDescending(Folders folders);
// The deadline-mail moment of a picked day and time (seconds 0): its
// milliseconds, or none when it lies before now.
std::optional<std::int64_t> deadlineOf(int year, int month, int day, int hour, int minute, const DateTime& now);

// The week tile's delete button: an active week of a manager that is not
// published, or is approved.
bool deleteButtonShown(const TavrixFolder& week, bool manager);
// The week tile's deadline-mail button: an active, unapproved week of a
// manager that carries the active deadline-mail definition.
bool deadlineMailButtonShown(const TavrixFolder& week, bool manager, const TavrixMetadataDefinition* definition);
// The week tile's folder: locked once approved, plain in edit; published, a
// check for head office (root users, managers, administrators) and a pen for
// the shops, who order in it.
enum class WeekIcon { plain, locked, checked, pen };
WeekIcon weekIconOf(const TavrixFolder& week, bool headOffice);
// The week's deadline-mail moment in milliseconds; none when unset or 0.
std::optional<std::int64_t> deadlineMomentOf(const TavrixFolder& week);
// The moment as local date and time: "2025-03-14 - 17:00:00".
std::string deadlineText(std::int64_t milliseconds);

}  // namespace campaign_folders
}  // namespace tavrix
