/*
 * Turns the code dictionary and the WBS elements into activity codes of the active activity
 * manager, and fills the maps that lead from P3 numbers and texts to the codes and values made.
 * importP3ActivityCodes gathers its records first, because sorting and numbering need all values
 * of a code, and only then builds the codes. importP3Wbs works record by record and makes a
 * level's code when an element first reaches that depth. It ends by choosing the codes the active
 * layout shows from those the manager holds, so it runs after importP3ActivityCodes.
 */
#include "p3_import/p3codes.h"

#include "activitycode.h"
#include "activitymanager.h"
#include "layout/layout.h"
#include "p3_import/p3codepieces.h"
#include "p3bridge/p3database.h"
#include "p3bridge/p3text.h"
#include "projectmanager.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

namespace prj_convert {

namespace {

using schedule::ActivityCode;
using schedule::Uuid;

struct P3Value {
  std::string shortName;
  std::string description;
  std::int32_t order = 0;
};

// A value record can create the entry before its title is read, so both names stay empty until a
// title comes, or for good if none does.
struct P3Code {
  std::string shortName;
  std::string description;
  std::vector<P3Value> values;
  // With descriptions: the value short names of each display name, in reading order.
  std::map<std::string, std::vector<std::string>> valuesByDisplayName;
};

// A title's marker of eight asterisks starts at byte 12 and so runs four
// bytes into the description field; they are the marker's, not the text's.
std::string titleDescription(const P3TitleRecord& record) {
  std::string_view bytes = record.description();
  // The min covers bytes that are all asterisks or empty: find_first_not_of then gives npos, and
  // the whole view is removed instead of running past its end.
  bytes.remove_prefix(std::min(bytes.find_first_not_of('*'), bytes.size()));
  return decodeP3Text(bytes);
}

const std::string& displayName(const std::string& description, const std::string& shortName) {
  return description.empty() ? shortName : description;
}

// "<name> <n>" when others share the name, `n` being `member`'s place among
// them counted from `first`.
template <typename T>
std::string numberedAmong(const std::string& name, const std::vector<T>& sharing, const T& member, int first) {
  if (sharing.size() <= 1) return name;
  // With `sharing` {3, 7} and `first` 1, member 3 becomes "Area 1" and member 7 "Area 2". The
  // place is that of the first equal entry.
  const auto at = std::find(sharing.begin(), sharing.end(), member);
  return name + " " + std::to_string(static_cast<int>(at - sharing.begin()) + first);
}

// Order numbers compare as unsigned 32-bit numbers: 0 to 127 first, then -128 to -1.
bool comesBefore(const P3Value& a, const P3Value& b) {
  return static_cast<std::uint32_t>(a.order) < static_cast<std::uint32_t>(b.order);
}

}  // namespace

std::string p3WbsLevelCodeName(int level) { return "WBS Level " + std::to_string(level); }

std::vector<std::string> splitP3WbsCode(const P3Database& database, std::string_view code) {
  const auto& widths = database.wbsLevelWidths();
  return splitP3WbsCode(std::span<const std::int32_t>(widths.data(), widths.size()), code);
}

bool importP3ActivityCodes(schedule::ProjectManager& project, P3Database& database, const std::string& name,
                           const std::filesystem::path& folder, const P3ImportOptions& options, P3CodeMap& codes,
                           const P3StepProgress& progress) {
  const bool withDescriptions = options.useDescriptions != 0;
  std::map<std::int32_t, P3Code> read;
  std::map<std::string, std::vector<std::int32_t>> codesByDisplayName;

  BtrieveCursor cursor = database.makeCursor();
  P3TitleRecord record;
  while (readNextTTL(name, folder, record, cursor)) {
    const std::int32_t number = record.codeNumber();
    // Records with other numbers make no code, yet still reach progress() below, so the counter
    // keeps pace with the records read.
    if (number >= -1 && number <= 20) {
      P3Code& code = read[number];
      if (record.isCodeTitle()) {
        code.shortName = decodeP3Text(record.codeShortName());
        code.description = titleDescription(record);
        if (withDescriptions) codesByDisplayName[displayName(code.description, code.shortName)].push_back(number);
      } else {
        P3Value value{decodeP3Text(record.valueShortName()), decodeP3Text(record.description()), record.order()};
        if (withDescriptions)
          code.valuesByDisplayName[displayName(value.description, value.shortName)].push_back(value.shortName);
        // The move leaves the strings of `value` unspecified, so the display name map has to be
        // filled before it.
        code.values.push_back(std::move(value));
      }
    }
    progress();
  }

  std::vector<ActivityCode> made;
  // `read` is ordered by number, so codes are made from -1 upwards whatever the order of the
  // records.
  for (auto& [number, code] : read) {
    // Stable, so values with equal order numbers keep their reading order.
    std::stable_sort(code.values.begin(), code.values.end(), comesBefore);
    std::string codeName = code.shortName;
    if (withDescriptions) {
      codeName = displayName(code.description, code.shortName);
      if (const auto sharing = codesByDisplayName.find(codeName); sharing != codesByDisplayName.end())
        codeName = numberedAmong(codeName, sharing->second, number, 1);
    }
    ActivityCode activityCode(codeName, schedule::newUuid());
    P3CodeEntry& entry = codes[number];
    entry.code = activityCode.getUuid();
    for (const P3Value& value : code.values) {
      std::string valueName = value.shortName;
      if (withDescriptions) {
        valueName = displayName(value.description, value.shortName);
        // Values count from 0 where codes count from 1: two values described as "Steel" become
        // "Steel 0" and "Steel 1". The places follow reading order, not the sorted order of this
        // loop.
        valueName = numberedAmong(valueName, code.valuesByDisplayName[valueName], value.shortName, 0);
      }
      const Uuid valueUuid = schedule::newUuid();
      activityCode.addValue({valueName, valueUuid});
      // Keyed by the short name even when the value shows its description, so lookups do not
      // depend on the naming option. A repeated short name leads to the value sorted last.
      entry.values[value.shortName] = valueUuid;
    }
    made.push_back(std::move(activityCode));
  }
  schedule::ActivityManager& manager = *project.getActiveActivityManager();
  // Nothing is added until all records are read and all codes built, so a read error leaves the
  // manager without any of them.
  for (const ActivityCode& code : made) manager.addActivityCode(code);
  return true;
}

bool importP3Wbs(schedule::ProjectManager& project, P3Database& database, const std::string& name,
                 const std::filesystem::path& folder, const P3ImportOptions& options, P3WbsMap& wbs, int& deepest) {
  schedule::ActivityManager& manager = *project.getActiveActivityManager();
  std::set<Uuid> wbsCodes;
  deepest = 0;

  BtrieveCursor cursor = database.makeCursor();
  P3StructureRecord record;
  while (readNextSTR(name, folder, record, cursor)) {
    const std::string code = decodeP3Text(record.elementCode());
    std::string title = decodeP3Text(record.elementTitle());
    const std::vector<std::string> segments = splitP3WbsCode(database, code);
    // back() is valid because splitP3WbsCode gives at least one segment, even for an empty code.
    if (title.empty()) title = segments.back();
    const int levels = static_cast<int>(segments.size());
    for (int level = 1; level <= levels; ++level) {
      const std::string levelName = p3WbsLevelCodeName(level);
      // Each level gets its code once. If the first element has three segments, levels 1 to 3 are
      // made and `deepest` becomes 3; a later element with two segments adds none.
      if (manager.hasActivityCodeNamed(levelName)) continue;
      const ActivityCode levelCode(levelName, schedule::newUuid());
      manager.addActivityCode(levelCode);
      wbsCodes.insert(levelCode.getUuid());
      deepest = std::max(deepest, level);
    }
    ActivityCode* levelCode = manager.findActivityCodeByName(p3WbsLevelCodeName(levels));
    if (levelCode == nullptr) continue;
    const Uuid codeUuid = levelCode->getUuid();
    const Uuid valueUuid = schedule::newUuid();
    if (manager.addActivityCodeValue(codeUuid, {title, valueUuid})) {
      // The key is the whole element code, but the value goes only to the element's own level:
      // with widths {2, 2}, "0102" gets a value under "WBS Level 2" and none under "WBS Level 1".
      wbs[code] = {codeUuid, valueUuid};
    } else if (const ActivityCode::Value* named = levelCode->findValueByName(title)) {
      // Elements of one level that share a title share its value.
      wbs[code] = {codeUuid, named->uuid};
    }
  }

  schedule::Layout* layout = project.getActiveLayout();
  if (layout == nullptr) return true;
  layout->syncCodeOptions(manager.getActivityCodes());
  // This is a copy; the changed flags reach the layout only through setCodeOptions below.
  std::vector<schedule::CodeOption> shown = layout->getCodeOptions();
  for (schedule::CodeOption& option : shown) {
    const bool isWbs = wbsCodes.contains(option.codeUuid);
    option.shown = options.organizeByWbs == 1 ? isWbs : options.organizeByWbs == 0 && !isWbs;
  }
  layout->setCodeOptions(shown);
  return true;
}

}  // namespace prj_convert
