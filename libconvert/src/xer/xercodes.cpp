/*
 * Brings one project's activity codes into the schedule through three nested queries: ACTVTYPE
 * rows become codes, the ACTVCODE rows of each type become its values, and TASKACTV rows tie those
 * values to activities. Activities are reached through the task id map, so they must have been
 * imported before this step runs. Codes and custom fields are found by name before new ones are
 * made, which lets a later project share those of an earlier one. An error while stepping a query
 * passes up as false through all levels, and what was added by then stays.
 */
#include "xer/xercodes.h"

#include "activitycode.h"
#include "activitymanager.h"
#include "storepoint.h"
#include "userdefinedfield.h"
#include "uuid.h"
#include "xer/xerstepfailure.h"

#include <glog/logging.h>
#include <sqlite3.h>

#include <algorithm>
#include <string_view>

namespace prj_convert {

namespace {

using schedule::ActivityCode;
using schedule::ActivityManager;
using schedule::UserDefinedField;
using schedule::UserDefinedType;
using schedule::Uuid;

// These names are also the lookup keys for the fields. With a changed string, a storepoint filled
// earlier would get a second field beside the old one.
const char* const kShortLengthField = "XER: Short Length";
const char* const kOriginalNameField = "XER meta: Original Name";
const char* const kShortNameField = "XER: Short Name";

// The first code whose name matches exactly, or null.
const ActivityCode* codeNamed(const ActivityManager& manager, std::string_view name) {
  const auto& codes = manager.getActivityCodes();
  const auto found =
      std::find_if(codes.begin(), codes.end(), [&](const ActivityCode& c) { return c.getName() == name; });
  return found == codes.end() ? nullptr : &*found;
}

// The type counts only when the field is made; a field already present under the name is used with
// the type it has.
Uuid codeFieldNamed(ActivityManager& manager, const std::string& name, UserDefinedType type) {
  if (const UserDefinedField* present = manager.getCodeUserDefinedFields().findByName(name)) return present->uuid;
  const UserDefinedField added{schedule::newUuid(), name, type};
  manager.addCodeUserDefinedField(added);
  return added.uuid;
}

// Fields of code values are kept apart from fields of codes, so one name may exist in both sets.
Uuid valueFieldNamed(ActivityManager& manager, const std::string& name) {
  if (const UserDefinedField* present = manager.getCodeValueUserDefinedFields().findByName(name)) return present->uuid;
  const UserDefinedField added{schedule::newUuid(), name, UserDefinedType::Text};
  manager.addCodeValueUserDefinedField(added);
  return added.uuid;
}

// The stored code is edited in place: a copy stored back over it, value by
// value, would make a code's import quadratic in its values.
void setValueText(ActivityManager& manager, const Uuid& code, const Uuid& value, const std::string& field,
                  const std::string& text) {
  // The code must already be in the manager, which codeForType sees to before any value is read.
  const Uuid fieldUuid = valueFieldNamed(manager, field);
  manager.getActivityCode(code)->setValueUserDefinedData(value, fieldUuid, text);
}

// The code of the type's name, made when missing; its uuid.
Uuid codeForType(ActivityManager& manager, const std::string& name, const SqliteStatement& type) {
  // Two ACTVTYPE rows with the same name end up in one code, and their values gather there.
  Uuid uuid;
  if (const ActivityCode* present = manager.findActivityCodeByName(name)) {
    uuid = present->getUuid();
  } else {
    uuid = schedule::newUuid();
    manager.addActivityCode(ActivityCode(name, uuid));
  }
  // A null length writes nothing, so a code found by name keeps the length it had. Otherwise the
  // newer row's length replaces it.
  if (!type.isNull(2)) {
    const Uuid field = codeFieldNamed(manager, kShortLengthField, UserDefinedType::Number);
    manager.getActivityCode(uuid)->setUserDefinedData(field, type.columnDouble(2));
  }
  return uuid;
}

// Stores the value under the first name the code accepts: its own, its short
// name, then its own (or the short name when its own is empty) followed by
// nothing, 1, 2 ... A stored name that is not the given one keeps the given
// one in the original-name field. The name stored.
std::string addValue(ActivityManager& manager, const Uuid& code, const std::string& given, const std::string& shortName,
                     const Uuid& value) {
  // The model refuses an empty name anyway; asking would only log an error.
  const auto accepted = [&](const std::string& name) {
    // The test is also the insertion: true means the value is now stored under this uuid, so the
    // attempts must end at the first success.
    return !name.empty() && manager.addActivityCodeValue(code, {name, value});
  };
  if (accepted(given)) return given;
  std::string stored = shortName;
  // With given name "Design" and short name "D" both refused, the loop tries "Design" once more,
  // then "Design1", "Design2" and so on. With an empty given name it goes on from "D" to "D1".
  if (!accepted(stored)) {
    const std::string& base = given.empty() ? shortName : given;
    stored = base;
    for (std::int64_t suffix = 1; !accepted(stored); ++suffix) stored = base + std::to_string(suffix);
  }
  setValueText(manager, code, value, kOriginalNameField, given);
  return stored;
}

// Assigns the value to the activities TASKACTV names for it. False on a
// database error.
bool assignValue(ActivityManager& manager, SqliteStatement& rows, const std::string& codeName,
                 const std::string& valueName, const XerActivityByTaskId& activityByTaskId) {
  const ActivityCode* code = codeNamed(manager, codeName);
  int result;
  while ((result = rows.step()) == SQLITE_ROW) {
    const auto activity = activityByTaskId.find(rows.columnInt(0));
    // Tasks that did not become activities are passed over without a warning.
    if (activity == activityByTaskId.end()) continue;
    if (!manager.getActivityByUuid(activity->second)) {
      LOG(WARNING) << "Could not look up activity \"" << schedule::uuidToString(activity->second)
                   << "\" for code assignment in XER Import";
      continue;
    }
    if (code == nullptr) continue;
    if (valueName.empty()) {
      manager.unassignActivityCode(activity->second, code->getUuid());
    } else if (const ActivityCode::Value* value = code->findValueByName(valueName)) {
      manager.assignActivityCode(activity->second, code->getUuid(), value->uuid);
    }
  }
  return !failedStep(result, rows);
}

// Narrows TASKACTV to one code type within one project; the value's own id is bound row by row.
struct TypeIds {
  std::int32_t project = 0;
  std::int32_t type = 0;
};

// The values of one code type. False on a database error.
bool importValues(ActivityManager& manager, const SqliteDatabase& database, SqliteStatement& values, const TypeIds& ids,
                  const std::string& codeName, const Uuid& code, const XerActivityByTaskId& activityByTaskId) {
  // Prepared once and run again for each value of the type.
  SqliteStatement assignments =
      database.prepare("SELECT task_id FROM TASKACTV WHERE actv_code_type_id=? AND actv_code_id=? AND proj_id=?;");
  int result;
  while ((result = values.step()) == SQLITE_ROW) {
    const auto givenText = values.columnText(1);
    // Only a null name gets a blank one. An empty name stays empty, is refused by addValue and
    // gives way to the short name.
    const std::string given = givenText ? std::string(*givenText) : blankCodeValueName(manager, codeName);
    const std::int32_t valueId = values.columnInt(0);
    const std::string shortName(values.columnText(2).value_or(""));
    const Uuid value = schedule::newUuid();
    const std::string stored = addValue(manager, code, given, shortName, value);
    if (!shortName.empty()) setValueText(manager, code, value, kShortNameField, shortName);
    // Without a readable TASKACTV table the values are still imported, just not assigned.
    if (!assignments) continue;
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so this must
    // come before the binds.
    assignments.reset();
    assignments.bindInt(1, ids.type);
    assignments.bindInt(2, valueId);
    assignments.bindInt(3, ids.project);
    if (!assignValue(manager, assignments, codeName, stored, activityByTaskId)) {
      values.finalize();
      return false;
    }
  }
  return !failedStep(result, values);
}

}  // namespace

// One space, lengthened until no value of the code has that name: when " " and "  " are taken, the
// result is three spaces. Several unnamed values of a code thus stay distinct.
std::string blankCodeValueName(const ActivityManager& manager, const std::string& codeName) {
  std::string name = " ";
  const ActivityCode* code = codeNamed(manager, codeName);
  if (code == nullptr) return name;
  while (code->hasValueNamed(name)) name += ' ';
  return name;
}

bool importXerActivityCodes(schedule::Storepoint& storepoint, const SqliteDatabase& database, std::int32_t projectId,
                            const XerActivityByTaskId& activityByTaskId) {
  ActivityManager& manager = *storepoint.activityManager;
  SqliteStatement types = database.prepare(
      "SELECT actv_code_type_id, actv_code_type, actv_short_len FROM ACTVTYPE WHERE proj_id=? ORDER BY seq_num ASC;");
  // A table that cannot be queried is logged but does not fail the import; false is kept for
  // errors while stepping.
  if (!types) {
    LOG(ERROR) << "Could not select activity codes: " << database.errorMessage();
    return true;
  }
  types.bindInt(1, projectId);
  int result;
  while ((result = types.step()) == SQLITE_ROW) {
    const std::string codeName(types.columnText(1).value_or(""));
    const TypeIds ids{projectId, types.columnInt(0)};
    const Uuid code = codeForType(manager, codeName, types);
    SqliteStatement values = database.prepare(
        "SELECT actv_code_id, actv_code_name, short_name FROM ACTVCODE WHERE actv_code_type_id=? ORDER BY seq_num "
        "ASC;");
    // The code itself stays in the schedule, without values from this type, and the next type is
    // tried.
    if (!values) {
      LOG(ERROR) << "Could not select activity code assignments. Skipping: " << database.errorMessage();
      continue;
    }
    values.bindInt(1, ids.type);
    if (!importValues(manager, database, values, ids, codeName, code, activityByTaskId)) {
      types.finalize();
      return false;
    }
  }
  return !failedStep(result, types);
}

}  // namespace prj_convert
