#pragma once
// Definitions of user-defined fields: the extra, planner-named properties that
// activities, activity codes and code values carry. A schedule keeps one library
// of definitions for each of the three; the values themselves live with their
// objects (UserDefinedValues), keyed by the field's uuid.
//
//   UserDefinedFieldLibrary fields;
//   fields.insert({newUuid(), "Room", UserDefinedType::Text});      // true
//   fields.insert({newUuid(), "Room", UserDefinedType::Number});    // false: the name is taken
//   for (const UserDefinedField& field : fields) ...                 // in insertion order
//   userDefinedTypeToString(UserDefinedType::Percent);              // "Percent"

#include "uuid.h"

#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index/tag.hpp>
#include <boost/multi_index_container.hpp>

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace schedule {

// The kind of value a field holds. The numbers are stored in files and equal the
// index of the matching alternative of UserDefinedValue.
enum class UserDefinedType : std::int32_t {
  Text = 0,
  Date = 1,
  Duration = 2,
  Percent = 3,
  Currency = 4,
  Boolean = 5,
  Number = 6,
};

// "Text", "Date", "Duration", "Percent", "Currency", "Boolean", "Number".
// A value outside the enumeration cannot come from a well-formed model: it is
// logged at ERROR and thrown as std::runtime_error with the same text.
std::string userDefinedTypeToString(UserDefinedType type);
// The type whose name equals `text` exactly (case-sensitive); empty otherwise.
std::optional<UserDefinedType> userDefinedTypeFromString(std::string_view text);

// The stream forms, so that boost::lexical_cast converts attributes both ways.
// Output writes the name, and nothing for a value outside the enumeration.
std::ostream& operator<<(std::ostream& out, UserDefinedType type);
// Reads one whitespace-delimited word and compares it case-sensitively with the
// seven names ("number" is not one). Any other word sets the fail state,
// without a log line, and leaves `type` unchanged.
std::istream& parseUserDefinedFieldType(std::istream& in, UserDefinedType& type);
std::istream& operator>>(std::istream& in, UserDefinedType& type);

// One field definition. A plain value: copied and compared as a whole.
struct UserDefinedField {
  Uuid uuid{};
  std::string name;
  UserDefinedType type = UserDefinedType::Text;

  // A copy, so that a caller may keep it past changes to the library.
  std::string getName() const { return name; }
  const Uuid& getUuid() const { return uuid; }
  UserDefinedType getType() const { return type; }

  friend bool operator==(const UserDefinedField&, const UserDefinedField&) = default;
};

// The fields of one library: no two share a uuid, no two share a name (names
// compare exactly). Look-ups by uuid and by name are hashed; iteration follows
// insertion order, which is the order the dialogs and the files show. Inserting
// and erasing take constant time, so rebuilding a large library stays linear.
// Pointers to fields stay valid until that field is erased or the library cleared.
class UserDefinedFieldLibrary {
  struct ByUuid {};
  struct ByName {};
  using Fields = boost::multi_index_container<
      UserDefinedField, boost::multi_index::indexed_by<
                            boost::multi_index::sequenced<>,
                            boost::multi_index::hashed_unique<
                                boost::multi_index::tag<ByUuid>,
                                boost::multi_index::member<UserDefinedField, Uuid, &UserDefinedField::uuid>, UuidHash>,
                            boost::multi_index::hashed_unique<
                                boost::multi_index::tag<ByName>,
                                boost::multi_index::member<UserDefinedField, std::string, &UserDefinedField::name>>>>;

 public:
  using const_iterator = Fields::const_iterator;
  using iterator = const_iterator;  // fields are keys: they are replaced, never edited in place

  // Appends `field`. A field whose uuid or name is already present is refused
  // with a WARNING and the library stays as it was.
  bool insert(const UserDefinedField& field);
  // Removes the field with that uuid, keeping the order of the others. An
  // unknown uuid is logged at ERROR and answers false.
  bool erase(const Uuid& uuid);
  void clear() { fields_.clear(); }

  bool contains(const Uuid& uuid) const;
  bool containsName(std::string_view name) const;
  // Null when no field has that uuid or name.
  const UserDefinedField* find(const Uuid& uuid) const;
  const UserDefinedField* findByName(std::string_view name) const;

  const_iterator begin() const { return fields_.begin(); }
  const_iterator end() const { return fields_.end(); }
  std::size_t size() const { return fields_.size(); }
  bool empty() const { return fields_.empty(); }

 private:
  Fields fields_;
};

}  // namespace schedule
