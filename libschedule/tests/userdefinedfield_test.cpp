#include "userdefinedfield.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using namespace schedule;

namespace {

std::vector<std::string> namesInOrder(const UserDefinedFieldLibrary& library) {
  std::vector<std::string> names;
  for (const UserDefinedField& field : library) names.push_back(field.getName());
  return names;
}

}  // namespace

TEST(UserDefinedType, NamesFollowTheValueAlternativesAndReadBack) {
  const std::vector<std::string> names = {"Text", "Date", "Duration", "Percent", "Currency", "Boolean", "Number"};
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(names.size()); ++i) {
    SCOPED_TRACE(names[i]);
    const auto type = static_cast<UserDefinedType>(i);
    EXPECT_EQ(userDefinedTypeToString(type), names[i]);
    EXPECT_EQ(userDefinedTypeFromString(names[i]), type);
  }
}

TEST(UserDefinedType, UnknownTextReadsAsNothing) {
  for (const char* text : {"", "text", "Text ", "Numeric", "6"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(userDefinedTypeFromString(text).has_value());
  }
}

TEST(UserDefinedType, OutOfRangeValueIsLoggedAndThrown) {
  for (std::int32_t number : {-1, 7}) {
    SCOPED_TRACE(number);
    LogCapture log;
    try {
      userDefinedTypeToString(static_cast<UserDefinedType>(number));
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
      EXPECT_TRUE(log.contains(google::GLOG_ERROR, error.what()));
      EXPECT_NE(std::string(error.what()).find(std::to_string(number)), std::string::npos);
    }
  }
}

TEST(UserDefinedField, EqualityComparesUuidNameAndType) {
  const UserDefinedField room{newUuid(), "Room", UserDefinedType::Text};
  EXPECT_EQ(room, (UserDefinedField{room.uuid, "Room", UserDefinedType::Text}));
  EXPECT_NE(room, (UserDefinedField{newUuid(), "Room", UserDefinedType::Text}));
  EXPECT_NE(room, (UserDefinedField{room.uuid, "room", UserDefinedType::Text}));
  EXPECT_NE(room, (UserDefinedField{room.uuid, "Room", UserDefinedType::Number}));
}

TEST(UserDefinedFieldLibrary, RefusesAFieldWhoseUuidOrNameIsTaken) {
  UserDefinedFieldLibrary library;
  const UserDefinedField room{newUuid(), "Room", UserDefinedType::Text};
  ASSERT_TRUE(library.insert(room));

  LogCapture log;
  EXPECT_FALSE(library.insert({room.uuid, "Floor", UserDefinedType::Number}));
  EXPECT_FALSE(library.insert({newUuid(), "Room", UserDefinedType::Number}));
  EXPECT_EQ(log.count(google::GLOG_WARNING, "Attempt to add user defined field"), 2);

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
  ASSERT_NE(library.findByName("room"), nullptr);
  EXPECT_EQ(library.findByName("room")->getUuid(), lower.uuid);
  EXPECT_EQ(library.findByName("ROOM"), nullptr);
}

TEST(UserDefinedFieldLibrary, EraseKeepsTheInsertionOrderOfTheRest) {
  UserDefinedFieldLibrary library;
  std::vector<UserDefinedField> fields;
  for (const char* name : {"Zone", "Area", "Trade", "Crew"}) {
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
  EXPECT_TRUE(copy.erase(room.uuid));
  EXPECT_TRUE(copy.insert({newUuid(), "Room", UserDefinedType::Boolean}));

  EXPECT_EQ(namesInOrder(original), (std::vector<std::string>{"Room", "Cost"}));
  ASSERT_NE(original.findByName("Room"), nullptr);
  EXPECT_EQ(*original.findByName("Room"), room);
  ASSERT_NE(copy.find(cost.uuid), nullptr);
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
  EXPECT_TRUE(library.insert(room));
}

TEST(UserDefinedFieldLibrary, TenThousandFieldsKeepOrderThroughScatteredErases) {
  UserDefinedFieldLibrary library;
  std::vector<Uuid> uuids;
  for (int i = 0; i < 10'000; ++i) {
    uuids.push_back(newUuid());
    ASSERT_TRUE(library.insert({uuids.back(), "Field " + std::to_string(i), UserDefinedType::Number}));
  }
  for (int i = 0; i < 10'000; i += 2) ASSERT_TRUE(library.erase(uuids[i]));

  ASSERT_EQ(library.size(), 5'000u);
  int expected = 1;
  for (const UserDefinedField& field : library) {
    ASSERT_EQ(field.name, "Field " + std::to_string(expected));
    ASSERT_EQ(field.uuid, uuids[expected]);
    expected += 2;
  }
  EXPECT_TRUE(library.containsName("Field 9999"));
  EXPECT_FALSE(library.containsName("Field 9998"));
}
