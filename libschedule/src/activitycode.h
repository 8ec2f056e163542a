#pragma once
// The definition of one activity code: a named classification (Phase, Area,
// Responsibility...) with an ordered list of values. Each activity holds at most
// one value of each code; the schedule keeps those assignments, not the code.
//
//   ActivityCode phase("Phase", newUuid());
//   phase.addValue({"Design", newUuid()});     // true
//   phase.addValue({"Design", newUuid()});     // false: the name is taken
//   phase.addValue({"<none>", newUuid()});     // false: reserved
//   phase.indexOfValue(phase.getNoneValue().uuid);   // 1: after every value and after "no value"
//
// Besides its values a code has a "<none>" value of its own, outside the list,
// that stands for "no value" where a value record is needed, and user-defined
// field data both for the code and for each of its values.

#include "userdefinedvalue.h"
#include "uuid.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace schedule {

class ActivityCode {
 public:
  struct Value {
    std::string name;
    Uuid uuid{};

    // Whether the two would clash in one code: the same uuid or the same name.
    // Looser than ==, which requires both to match.
    bool isSameValue(const Value& other) const { return uuid == other.uuid || name == other.name; }

    friend bool operator==(const Value&, const Value&) = default;
  };

  // The user-defined data of every value of the code, by value uuid.
  using ValueUserDefinedData = std::unordered_map<Uuid, UserDefinedValues, UuidHash>;

  // The name of the code's own "no value" record.
  static constexpr std::string_view kNoneValueName = "<none>";
  // Shown where an activity has no value of a code; never a value's name either.
  static constexpr std::string_view kUnassignedValueName = "<unassigned>";

  // A code without values whose "<none>" value gets a new random uuid.
  ActivityCode(std::string name, const Uuid& uuid);
  // Keeps a known "<none>" uuid, so that a code read back from a file still
  // recognises the assignments of its "<none>" value. A nil none uuid would read
  // as "no value at all": it is logged at ERROR and replaced by a random uuid.
  ActivityCode(std::string name, const Uuid& uuid, const Uuid& noneUuid);

  const Uuid& getUuid() const { return uuid_; }
  const std::string& getName() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // In the order the values were added.
  const std::vector<Value>& getValues() const { return values_; }
  const Value& getNoneValue() const { return noneValue_; }

  // Appends `value` with empty user-defined data. Refused (false, nothing
  // changed, logged): an empty name, "<none>" or "<unassigned>"; the nil uuid or
  // the "<none>" value's uuid, which could never be told apart from "no value"
  // or from "<none>"; and a value that isSameValue as a present one.
  bool addValue(const Value& value);
  // Removes the value and its user-defined data; later values move up one
  // place. An unknown uuid is logged at ERROR and answers false.
  bool removeValue(const Uuid& valueUuid);
  // Removes every value and the data of every value.
  void clearValues();

  // Exact, case-sensitive comparisons; "<none>" is never found among the values.
  bool hasValueNamed(std::string_view name) const;
  const Value* findValueByName(std::string_view name) const;
  // The "<none>" value for its uuid, else the value with that uuid, else null.
  const Value* findValue(const Uuid& valueUuid) const;
  // Whether findValue finds the uuid, in constant time: every code assignment
  // asks it, and a WBS code of an imported schedule has thousands of values.
  bool hasValue(const Uuid& valueUuid) const {
    return valueUuid == noneValue_.uuid || valueUserDefinedData_.contains(valueUuid);
  }

  // The order of grouping by this code: the values' positions (from 0), then
  // "no value" (the nil uuid, and any unknown uuid) at the number of values, then
  // "<none>" at the number of values plus one.
  std::size_t indexOfValue(const Uuid& valueUuid) const;

  // The code's own data, by field uuid; empty when the field is unset.
  std::optional<UserDefinedValue> getUserDefinedData(const Uuid& fieldUuid) const;
  void setUserDefinedData(const Uuid& fieldUuid, const UserDefinedValue& value);
  const UserDefinedValues& getUserDefinedValues() const { return userDefinedData_; }

  // Data of the code's values. Only values in the list carry data ("<none>"
  // has none): for any other uuid the getters answer empty or null, and the
  // setters log at ERROR and answer false.
  std::optional<UserDefinedValue> getValueUserDefinedData(const Uuid& valueUuid, const Uuid& fieldUuid) const;
  bool setValueUserDefinedData(const Uuid& valueUuid, const Uuid& fieldUuid, const UserDefinedValue& value);
  // Removes every field's data of the value.
  bool clearValueUserDefinedData(const Uuid& valueUuid);
  // Every field's data of the value; null when the uuid is not one of the values.
  const UserDefinedValues* getValueUserDefinedValues(const Uuid& valueUuid) const;

 private:
  UserDefinedValues* valueDataForEdit(const Uuid& valueUuid, std::string_view operation);
  void reindexValues();

  // Lets the name index be searched with a string_view without making a string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  Uuid uuid_;
  std::string name_;
  std::vector<Value> values_;
  Value noneValue_;
  UserDefinedValues userDefinedData_;
  // Keyed by exactly the uuids in values_: membership here is what tells a value
  // of this code from any other uuid.
  ValueUserDefinedData valueUserDefinedData_;
  // Positions in values_ by name and by uuid: an imported WBS or summary-task
  // code has thousands of values, added one by one and looked up per activity.
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> positionByName_;
  std::unordered_map<Uuid, std::size_t, UuidHash> positionByUuid_;
};

}  // namespace schedule
