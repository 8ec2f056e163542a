/*
 * Checks the task and resource field tables in two ways: a walk over both tables that looks up
 * what it has just read, and a list of fixed queries that must hit or miss. Both tests rely on the
 * two overloads of findMpxField, one by name and one by number, which return a pointer into the
 * table or null. The entry counts are pinned, so adding or removing a field means changing the
 * numbers here too.
 */
#include "mpxfieldtables.h"

#include <gtest/gtest.h>

#include <bitset>
#include <set>
#include <string>

using namespace mpp;

TEST(MpxFieldTables, HoldEveryKnownFieldOnce) {
  struct Case {
    const char* name;
    std::span<const MpxFieldTableEntry> table;
    std::size_t entries;
    std::size_t supportedEntries;
  };
  for (const Case& c : {Case{"task", mpxTaskFields(), 113, 58}, Case{"resource", mpxResourceFields(), 35, 28}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.table.size(), c.entries);
    std::set<std::string_view> names;
    std::bitset<256> numbers;
    std::size_t supportedEntries = 0;
    for (const MpxFieldTableEntry& entry : c.table) {
      EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
      // This has to be an ASSERT: std::bitset::test throws std::out_of_range for a position of 256
      // or more, so the body must be left before the next line.
      ASSERT_LT(entry.number, 256);
      EXPECT_FALSE(numbers.test(static_cast<std::size_t>(entry.number))) << entry.number;
      numbers.set(static_cast<std::size_t>(entry.number));
      if (entry.supported) ++supportedEntries;
      // Comparing addresses rather than contents shows that the lookup finds this very entry and
      // not an equal one elsewhere.
      EXPECT_EQ(findMpxField(c.table, entry.name), &entry);
      EXPECT_EQ(findMpxField(c.table, static_cast<int>(entry.number)), &entry);
    }
    EXPECT_EQ(supportedEntries, c.supportedEntries);
  }
}

TEST(MpxFieldTables, FindFieldsByExactNameOrNumber) {
  struct Case {
    const char* name;
    std::span<const MpxFieldTableEntry> table;
    std::string_view fieldName;
    int number;  // 0: not found
    bool supported;
  };
  const Case cases[] = {
      {"task start", mpxTaskFields(), "Start", 50, true},
      {"task text held as text", mpxTaskFields(), "Text10", 13, false},
      {"task unique ID predecessors", mpxTaskFields(), "Unique ID Predecessors", 74, true},
      {"task last entry", mpxTaskFields(), "Resume No Earlier Than", 152, false},
      {"names are matched exactly", mpxTaskFields(), "start", 0, false},
      {"no blanks are trimmed", mpxTaskFields(), "Start ", 0, false},
      {"a German name is not known", mpxTaskFields(), "Anfang", 0, false},
      {"resource peak", mpxResourceFields(), "Peak", 47, true},
      {"resource linked fields", mpxResourceFields(), "Linked Fields", 51, false},
      {"a task name unknown among resources", mpxResourceFields(), "Duration", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MpxFieldTableEntry* entry = findMpxField(c.table, c.fieldName);
    if (c.number == 0) {
      EXPECT_EQ(entry, nullptr);
      continue;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->number, c.number);
    EXPECT_EQ(entry->supported, c.supported);
  }
  // The values -1 and 70000 must miss without being narrowed first; cut to eight bits, 70000 would
  // become 112.
  for (const int unknown : {0, 17, 89, 153, 255, -1, 70000}) {
    SCOPED_TRACE(unknown);
    EXPECT_EQ(findMpxField(mpxTaskFields(), unknown), nullptr);
  }
  EXPECT_EQ(findMpxField(mpxResourceFields(), 12), nullptr);
}
