#include "activitycode.h"

#include <glog/logging.h>

#include <algorithm>
#include <utility>

namespace schedule {

namespace {

Uuid usableNoneUuid(const Uuid& noneUuid, const std::string& codeName) {
  if (!noneUuid.is_nil()) return noneUuid;
  LOG(ERROR) << "Activity code '" << codeName << "' was given the nil uuid for its \"<none>\" value; using a new uuid";
  return newUuid();
}

}  // namespace

ActivityCode::ActivityCode(std::string name, const Uuid& uuid) : ActivityCode(std::move(name), uuid, newUuid()) {}

ActivityCode::ActivityCode(std::string name, const Uuid& uuid, const Uuid& noneUuid)
    : uuid_(uuid), name_(std::move(name)) {
  // The log message inside reads name_, because the parameter has already been moved from by now.
  noneValue_ = Value{std::string(kNoneValueName), usableNoneUuid(noneUuid, name_)};
}

bool ActivityCode::addValue(const Value& value) {
  if (value.name.empty() || value.name == kNoneValueName || value.name == kUnassignedValueName) {
    LOG(ERROR) << "Attempt to add value with reserved name '" << value.name << "' to activity code '" << name_ << "'";
    return false;
  }
  if (value.uuid.is_nil() || value.uuid == noneValue_.uuid) {
    LOG(ERROR) << "Attempt to add value '" << value.name << "' with reserved uuid '" << uuidToString(value.uuid)
               << "' to activity code '" << name_ << "'";
    return false;
  }
  const Value* clash = findValue(value.uuid);
  if (clash == nullptr) clash = findValueByName(value.name);
  if (clash != nullptr) {
    LOG(WARNING) << "Attempt to add value '" << value.name << "' (" << uuidToString(value.uuid)
                 << ") to activity code '" << name_ << "', which already has value '" << clash->name << "' ("
                 << uuidToString(clash->uuid) << ")";
    return false;
  }
  // The size before push_back is the position the new value is about to take: with two values
  // present, the third is indexed at 2.
  positionByName_.emplace(value.name, values_.size());
  positionByUuid_.emplace(value.uuid, values_.size());
  values_.push_back(value);
  // Even without data the entry is needed, since hasValue and the value data setters take its
  // presence as proof that the uuid belongs to this code.
  valueUserDefinedData_[value.uuid] = UserDefinedValues{};
  return true;
}

bool ActivityCode::removeValue(const Uuid& valueUuid) {
  const auto found = std::find_if(values_.begin(), values_.end(),
                                  [&valueUuid](const Value& value) { return value.uuid == valueUuid; });
  if (found == values_.end()) {
    LOG(ERROR) << "Attempt to remove non-existent value '" << uuidToString(valueUuid) << "' from activity code '"
               << name_ << "'";
    return false;
  }
  values_.erase(found);
  valueUserDefinedData_.erase(valueUuid);
  reindexValues();
  return true;
}

void ActivityCode::clearValues() {
  values_.clear();
  valueUserDefinedData_.clear();
  reindexValues();
}

bool ActivityCode::hasValueNamed(std::string_view name) const { return findValueByName(name) != nullptr; }

// The pointer leads into values_, so adding, removing or clearing values can invalidate it; don't
// keep it across such an edit.
const ActivityCode::Value* ActivityCode::findValueByName(std::string_view name) const {
  const auto found = positionByName_.find(name);
  return found == positionByName_.end() ? nullptr : &values_[found->second];
}

const ActivityCode::Value* ActivityCode::findValue(const Uuid& valueUuid) const {
  if (valueUuid == noneValue_.uuid) return &noneValue_;
  const auto found = positionByUuid_.find(valueUuid);
  return found == positionByUuid_.end() ? nullptr : &values_[found->second];
}

std::size_t ActivityCode::indexOfValue(const Uuid& valueUuid) const {
  if (valueUuid == noneValue_.uuid) return values_.size() + 1;
  const auto found = positionByUuid_.find(valueUuid);
  return found == positionByUuid_.end() ? values_.size() : found->second;
}

// Removing a value moves every later one up a place, so the positions are
// counted again; removal is a user's edit, never a loop over a schedule.
void ActivityCode::reindexValues() {
  positionByName_.clear();
  positionByUuid_.clear();
  for (std::size_t position = 0; position < values_.size(); ++position) {
    positionByName_.emplace(values_[position].name, position);
    positionByUuid_.emplace(values_[position].uuid, position);
  }
}

std::optional<UserDefinedValue> ActivityCode::getUserDefinedData(const Uuid& fieldUuid) const {
  const auto found = userDefinedData_.find(fieldUuid);
  if (found == userDefinedData_.end()) return std::nullopt;
  return found->second;
}

void ActivityCode::setUserDefinedData(const Uuid& fieldUuid, const UserDefinedValue& value) {
  userDefinedData_[fieldUuid] = value;
}

std::optional<UserDefinedValue> ActivityCode::getValueUserDefinedData(const Uuid& valueUuid,
                                                                      const Uuid& fieldUuid) const {
  const UserDefinedValues* data = getValueUserDefinedValues(valueUuid);
  if (data == nullptr) return std::nullopt;
  const auto found = data->find(fieldUuid);
  if (found == data->end()) return std::nullopt;
  return found->second;
}

bool ActivityCode::setValueUserDefinedData(const Uuid& valueUuid, const Uuid& fieldUuid,
                                           const UserDefinedValue& value) {
  UserDefinedValues* data = valueDataForEdit(valueUuid, "set user defined data of");
  if (data == nullptr) return false;
  (*data)[fieldUuid] = value;
  return true;
}

bool ActivityCode::clearValueUserDefinedData(const Uuid& valueUuid) {
  UserDefinedValues* data = valueDataForEdit(valueUuid, "clear user defined data of");
  if (data == nullptr) return false;
  // Empties the inner map but keeps the value's entry, without which the uuid would no longer
  // count as one of the code's values.
  data->clear();
  return true;
}

const UserDefinedValues* ActivityCode::getValueUserDefinedValues(const Uuid& valueUuid) const {
  const auto found = valueUserDefinedData_.find(valueUuid);
  return found == valueUserDefinedData_.end() ? nullptr : &found->second;
}

// Looks the value up without inserting, as operator[] would add an entry for a foreign uuid and
// make hasValue accept it. The operation text completes the logged sentence.
UserDefinedValues* ActivityCode::valueDataForEdit(const Uuid& valueUuid, std::string_view operation) {
  const auto found = valueUserDefinedData_.find(valueUuid);
  if (found == valueUserDefinedData_.end()) {
    LOG(ERROR) << "Attempt to " << operation << " value '" << uuidToString(valueUuid)
               << "', which is not a value of activity code '" << name_ << "'";
    return nullptr;
  }
  return &found->second;
}

}  // namespace schedule
