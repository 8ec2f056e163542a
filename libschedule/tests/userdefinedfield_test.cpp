/*
 * Checks the user defined field types, their conversion to and from text, and the library that
 * keeps fields under both a uuid and a name. A type outside the enumeration is treated differently
 * by the two ways into text: the string function logs and throws, while the stream operator writes
 * nothing and stays good. Each library test builds its own library, changes it, and then looks at
 * it through iteration, uuid look-up or name look-up, because these views have to agree after an
 * insert, erase, copy or clear. Where logging matters, a LogCapture is created just before the
 * calls concerned.
 */
#include "userdefinedfield.h"

#include "logcapture.h"

#include <gtest/gtest.h>
#include <boost/lexical_cast.hpp>

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace schedule;

namespace {

// Collects the names by iterating, so a comparison with a literal list checks order and contents
// at once.
std::vector<std::string> namesInOrder(const UserDefinedFieldLibrary& library) {
  std::vector<std::string> names;
  for (const UserDefinedField& field : library) names.push_back(field.getName());
  return names;
}

}  // namespace

TEST(UserDefinedType, NamesFollowTheValueAlternativesAndReadBack) {
  // The position in this list is the enumerator's numeric value, Text being 0 and Number 6, so
  // reordering the enumeration breaks the test.
  const std::vector<std::string> names = {"Text", "Date", "Duration", "Percent", "Currency", "Boolean", "Number"};
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(names.size()); ++i) {
    SCOPED_TRACE(names[i]);
    const auto type = static_cast<UserDefinedType>(i);
    EXPECT_EQ(userDefinedTypeToString(type), names[i]);
    EXPECT_EQ(userDefinedTypeFromString(names[i]), type);
  }
}

TEST(UserDefinedType, UnknownTextReadsAsNothing) {
  // Matching is exact: a different case, a trailing space or the numeric value 6 in place of
  // "Number" gives no result.
  for (const char* text : {"", "text", "Text ", "Numeric", "6"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(userDefinedTypeFromString(text).has_value());
  }
}

TEST(UserDefinedType, OutOfRangeValueIsLoggedAndThrown) {
  // The valid values run from 0 to 6, so -1 and 7 are the nearest ones outside on either side.
  for (std::int32_t number : {-1, 7}) {
    SCOPED_TRACE(number);
    LogCapture log;
    try {
      userDefinedTypeToString(static_cast<UserDefinedType>(number));
      // Reached only when nothing was thrown; without it a call that returns normally would let
      // the test pass.
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
      // The logged error has to carry the exception's own message, and that message has to include
      // the offending number.
      EXPECT_TRUE(log.contains(google::GLOG_ERROR, error.what()));
      EXPECT_NE(std::string(error.what()).find(std::to_string(number)), std::string::npos);
    }
  }
}

TEST(UserDefinedType, StreamFormsRoundTripEveryName) {
  for (std::int32_t i = 0; i <= static_cast<std::int32_t>(UserDefinedType::Number); ++i) {
    const auto type = static_cast<UserDefinedType>(i);
    // lexical_cast goes through the stream operators, so this loop covers them in both directions.
    const std::string name = boost::lexical_cast<std::string>(type);
    SCOPED_TRACE(name);
    EXPECT_EQ(name, userDefinedTypeToString(type));
    EXPECT_EQ(boost::lexical_cast<UserDefinedType>(name), type);
  }
}

TEST(UserDefinedType, StreamOutputWritesNothingOutsideTheEnumeration) {
  for (std::int32_t number : {-1, 7}) {
    SCOPED_TRACE(number);
    LogCapture log;
    std::ostringstream out;
    out << static_cast<UserDefinedType>(number);
    // An invalid type must not put the stream into a failed state, or later output to the same
    // stream would be lost.
    EXPECT_TRUE(out.good());
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST(UserDefinedType, ParsingReadsOneWordCaseSensitively) {
  UserDefinedType type = UserDefinedType::Text;
  // Leading blanks are skipped and each call takes one word. The third call finds the stream used
  // up, fails, and leaves the Number from the second call in place.
  std::istringstream words("  Currency Number");
  ASSERT_FALSE(parseUserDefinedFieldType(words, type).fail());
  EXPECT_EQ(type, UserDefinedType::Currency);
  ASSERT_FALSE(parseUserDefinedFieldType(words, type).fail());
  EXPECT_EQ(type, UserDefinedType::Number);
  EXPECT_TRUE(parseUserDefinedFieldType(words, type).fail());
  EXPECT_EQ(type, UserDefinedType::Number);
}

TEST(UserDefinedType, UnknownWordFailsTheStreamSilently) {
  // A word ends at white space and not at punctuation, so "Number," is read with its comma and
  // matches no name.
  for (const char* text : {"number", "NUMBER", "Numeric", "6", "Number,"}) {
    SCOPED_TRACE(text);
    LogCapture log;
    UserDefinedType type = UserDefinedType::Date;
    std::istringstream in(text);
    EXPECT_TRUE(parseUserDefinedFieldType(in, type).fail());
    // The target keeps its earlier value on failure; callers therefore have to test the stream,
    // not the type.
    EXPECT_EQ(type, UserDefinedType::Date);
    EXPECT_THROW(boost::lexical_cast<UserDefinedType>(std::string(text)), boost::bad_lexical_cast);
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST(UserDefinedField, EqualityComparesUuidNameAndType) {
  const UserDefinedField room{newUuid(), "Room", UserDefinedType::Text};
  // Each comparison below changes one member at most, so a member left out of the equality shows
  // up as its own failure.
  EXPECT_EQ(room, (UserDefinedField{room.uuid, "Room", UserDefinedType::Text}));
  EXPECT_NE(room, (UserDefinedField{newUuid(), "Room", UserDefinedType::Text}));
  EXPECT_NE(room, (UserDefinedField{room.uuid, "room", UserDefinedType::Text}));
  EXPECT_NE(room, (UserDefinedField{room.uuid, "Room", UserDefinedType::Number}));
}

TEST(UserDefinedFieldLibrary, RefusesAFieldWhoseUuidOrNameIsTaken) {
  UserDefinedFieldLibrary library;
  const UserDefinedField room{newUuid(), "Room", UserDefinedType::Text};
  ASSERT_TRUE(library.insert(room));

  // Capturing starts after the successful insert, so the two warnings counted belong to the two
  // refusals.
  LogCapture log;
  EXPECT_FALSE(library.insert({room.uuid, "Floor", UserDefinedType::Number}));
  EXPECT_FALSE(library.insert({newUuid(), "Room", UserDefinedType::Number}));
  EXPECT_EQ(log.count(google::GLOG_WARNING, "Attempt to add user defined field"), 2);

  // A refused insert must leave no trace, not even in one of the look-ups: "Floor" came with a
  // taken uuid and must not be findable by name.
  EXPECT_EQ(library.size(), 1u);
  ASSERT_NE(library.find(room.uuid), nullptr);
  EXPECT_EQ(*library.find(room.uuid), room);
  EXPECT_FALSE(library.containsName("Floor"));
}

TEST(UserDefinedFieldLibrary, NamesCompareExactly) {
  UserDefinedFieldLibrary library;
  const UserDefinedField upper{newUuid(), "Room", UserDefinedType::Text};
  const UserDefinedField lower{newUuid(), "room", UserDefinedType::Date};
  EXPECT_TRUE(library.insert(upper));
  EXPECT_TRUE(library.insert(lower));
  // The null check uses ASSERT because the next line dereferences the result.
  ASSERT_NE(library.findByName("room"), nullptr);
  EXPECT_EQ(library.findByName("room")->getUuid(), lower.uuid);
  EXPECT_EQ(library.findByName("ROOM"), nullptr);
}

TEST(UserDefinedFieldLibrary, EraseKeepsTheInsertionOrderOfTheRest) {
  UserDefinedFieldLibrary library;
  std::vector<UserDefinedField> fields;
  for (const char* name : {"Zone", "Area", "Trade", "Crew"}) {
    // The fields are kept here too, so that the erased one can be put back later with its original
    // uuid.
    fields.push_back({newUuid(), name, UserDefinedType::Text});
    ASSERT_TRUE(library.insert(fields.back()));
  }
  EXPECT_EQ(namesInOrder(library), (std::vector<std::string>{"Zone", "Area", "Trade", "Crew"}));

  EXPECT_TRUE(library.erase(fields[1].uuid));
  EXPECT_EQ(namesInOrder(library), (std::vector<std::string>{"Zone", "Trade", "Crew"}));
  EXPECT_FALSE(library.contains(fields[1].uuid));
  EXPECT_EQ(library.findByName("Area"), nullptr);

  // The name and uuid are free again; the field comes back at the end.
  EXPECT_TRUE(library.insert(fields[1]));
  EXPECT_EQ(namesInOrder(library), (std::vector<std::string>{"Zone", "Trade", "Crew", "Area"}));
}

TEST(UserDefinedFieldLibrary, ErasingAnUnknownFieldIsRefused) {
  UserDefinedFieldLibrary library;
  ASSERT_TRUE(library.insert({newUuid(), "Room", UserDefinedType::Text}));
  // Created before the capture and never inserted; the error has to name this uuid so that the log
  // tells which field was missing.
  const Uuid unknown = newUuid();
  LogCapture log;
  EXPECT_FALSE(library.erase(unknown));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, schedule::uuidToString(unknown)));
  EXPECT_EQ(library.size(), 1u);
}

TEST(UserDefinedFieldLibrary, CopiesAreIndependentAndKeepTheirLookups) {
  UserDefinedFieldLibrary original;
  const UserDefinedField room{newUuid(), "Room", UserDefinedType::Text};
  const UserDefinedField cost{newUuid(), "Cost", UserDefinedType::Currency};
  ASSERT_TRUE(original.insert(room));
  ASSERT_TRUE(original.insert(cost));

  UserDefinedFieldLibrary copy = original;
  // The copy loses its "Room" and gains another with a new uuid and type. If the look-ups were
  // shared with the original or pointed into it, the checks below would see the wrong field.
  EXPECT_TRUE(copy.erase(room.uuid));
  EXPECT_TRUE(copy.insert({newUuid(), "Room", UserDefinedType::Boolean}));

  EXPECT_EQ(namesInOrder(original), (std::vector<std::string>{"Room", "Cost"}));
  ASSERT_NE(original.findByName("Room"), nullptr);
  EXPECT_EQ(*original.findByName("Room"), room);
  ASSERT_NE(copy.find(cost.uuid), nullptr);
  // Equal fields at different addresses: each library owns its own objects.
  EXPECT_NE(copy.find(cost.uuid), original.find(cost.uuid));
  EXPECT_EQ(copy.findByName("Room")->getType(), UserDefinedType::Boolean);
}

TEST(UserDefinedFieldLibrary, ClearEmptiesEveryLookup) {
  UserDefinedFieldLibrary library;
  const UserDefinedField room{newUuid(), "Room", UserDefinedType::Text};
  ASSERT_TRUE(library.insert(room));
  library.clear();
  EXPECT_TRUE(library.empty());
  EXPECT_EQ(library.begin(), library.end());
  EXPECT_FALSE(library.contains(room.uuid));
  EXPECT_FALSE(library.containsName("Room"));
  // Inserting the same field again succeeds only if both its uuid and its name were released.
  EXPECT_TRUE(library.insert(room));
}

TEST(UserDefinedFieldLibrary, TenThousandFieldsKeepOrderThroughScatteredErases) {
  UserDefinedFieldLibrary library;
  std::vector<Uuid> uuids;
  for (int i = 0; i < 10'000; ++i) {
    uuids.push_back(newUuid());
    ASSERT_TRUE(library.insert({uuids.back(), "Field " + std::to_string(i), UserDefinedType::Number}));
  }
  // Erases the even positions, which leaves gaps all through the order instead of at one end.
  for (int i = 0; i < 10'000; i += 2) ASSERT_TRUE(library.erase(uuids[i]));

  ASSERT_EQ(library.size(), 5'000u);
  // The survivors are the odd numbers 1, 3, 5 up to 9999, so the expected index starts at 1 and
  // moves by 2. Matching both name and uuid shows that no entry was mixed up with a neighbour.
  int expected = 1;
  for (const UserDefinedField& field : library) {
    ASSERT_EQ(field.name, "Field " + std::to_string(expected));
    ASSERT_EQ(field.uuid, uuids[expected]);
    expected += 2;
  }
  EXPECT_TRUE(library.containsName("Field 9999"));
  EXPECT_FALSE(library.containsName("Field 9998"));
}
