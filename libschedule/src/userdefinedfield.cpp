/*
 * Converts user-defined field types to and from their names, and keeps a library of field
 * definitions unique by uuid and by name. Both directions of the conversion share one table, in
 * which a type's number is its index. In the library, insert tests for duplicates through the same
 * hashed look-ups that callers use, and one container holds the insertion order and both indexes,
 * so they cannot drift apart.
 */
#include "userdefinedfield.h"

#include <glog/logging.h>

#include <array>
#include <istream>
#include <ostream>
#include <stdexcept>

namespace schedule {

namespace {

// Reordering entries would rename existing types. Names must stay free of whitespace, because the
// stream reader takes a single word.
constexpr std::array<std::string_view, 7> kTypeNames = {"Text",     "Date",    "Duration", "Percent",
                                                        "Currency", "Boolean", "Number"};

std::optional<std::string_view> typeName(UserDefinedType type) {
  const auto index = static_cast<std::int32_t>(type);
  // The index stays signed for this test, so a negative number is rejected before the cast to
  // size_t could turn it into a huge one.
  if (index < 0 || index >= static_cast<std::int32_t>(kTypeNames.size())) return std::nullopt;
  return kTypeNames[static_cast<std::size_t>(index)];
}

}  // namespace

std::string userDefinedTypeToString(UserDefinedType type) {
  const std::optional<std::string_view> name = typeName(type);
  if (!name) {
    const std::string message = "Invalid user defined field type: " + std::to_string(static_cast<std::int32_t>(type));
    LOG(ERROR) << message;
    throw std::runtime_error(message);
  }
  return std::string(*name);
}

std::optional<UserDefinedType> userDefinedTypeFromString(std::string_view text) {
  for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
    if (kTypeNames[i] == text) return static_cast<UserDefinedType>(i);
  }
  return std::nullopt;
}

std::ostream& operator<<(std::ostream& out, UserDefinedType type) {
  if (const std::optional<std::string_view> name = typeName(type)) out << *name;
  return out;
}

std::istream& parseUserDefinedFieldType(std::istream& in, UserDefinedType& type) {
  std::string word;
  // At the end of the input the extraction itself sets the fail state, and the type keeps its old
  // value.
  if (!(in >> word)) return in;
  if (const std::optional<UserDefinedType> read = userDefinedTypeFromString(word)) {
    type = *read;
  } else {
    in.setstate(std::ios_base::failbit);
  }
  return in;
}

std::istream& operator>>(std::istream& in, UserDefinedType& type) { return parseUserDefinedFieldType(in, type); }

bool UserDefinedFieldLibrary::insert(const UserDefinedField& field) {
  // Both checks run before push_back, whose result would not say in words which key clashed. The
  // uuid goes first, so a field that repeats both is reported for its uuid.
  if (contains(field.uuid)) {
    LOG(WARNING) << "Attempt to add user defined field '" << field.name << "' whose uuid (" << uuidToString(field.uuid)
                 << ") is already in use";
    return false;
  }
  if (containsName(field.name)) {
    LOG(WARNING) << "Attempt to add user defined field '" << field.name << "' (" << uuidToString(field.uuid)
                 << ") whose name is already in use";
    return false;
  }
  return fields_.push_back(field).second;
}

bool UserDefinedFieldLibrary::erase(const Uuid& uuid) {
  auto& byUuid = fields_.get<ByUuid>();
  const auto found = byUuid.find(uuid);
  if (found == byUuid.end()) {
    LOG(ERROR) << "Attempt to remove non-existent user defined field '" << uuidToString(uuid) << "'";
    return false;
  }
  // Erasing through the uuid index removes the field from the sequence and the name index too.
  byUuid.erase(found);
  return true;
}

bool UserDefinedFieldLibrary::contains(const Uuid& uuid) const { return find(uuid) != nullptr; }

bool UserDefinedFieldLibrary::containsName(std::string_view name) const { return findByName(name) != nullptr; }

const UserDefinedField* UserDefinedFieldLibrary::find(const Uuid& uuid) const {
  const auto& byUuid = fields_.get<ByUuid>();
  const auto found = byUuid.find(uuid);
  // Points at the element inside the container, not at a copy, so erasing that field leaves the
  // pointer dangling.
  return found == byUuid.end() ? nullptr : &*found;
}

const UserDefinedField* UserDefinedFieldLibrary::findByName(std::string_view name) const {
  const auto& byName = fields_.get<ByName>();
  // The index hashes std::string; a temporary keeps the look-up within the key type.
  const auto found = byName.find(std::string(name));
  return found == byName.end() ? nullptr : &*found;
}

}  // namespace schedule
