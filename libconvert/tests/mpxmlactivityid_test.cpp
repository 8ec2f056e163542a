/*
 * Checks how a task from a Microsoft Project file gets its activity ID. An "Orvanto ID: " marker
 * in the notes is looked for first and cut out; without one, the task's own ID is used. If the
 * schedule already holds the ID, its trailing number is raised until it is free. When the final ID
 * differs from the task's, the task ID is added to the notes.
 */
#include "msproject/mpxmlactivityid.h"

#include "activity.h"
#include "activitymanager.h"

#include <gtest/gtest.h>

using namespace prj_convert;

TEST(FindOrvantoIdMarker, TakesTheLastMarkerThatNamesAnId) {
  struct Case {
    const char* name;
    std::string notes;
    bool found;
    std::string id;
    // The notes after the marker and its ID are cut out. The line break stays, so a marker on a
    // middle line leaves an empty line: "Phase 1\n\nChecked".
    std::string rest;
  };
  // Searching from the end is not enough by itself: if the last marker has no ID on its line, the
  // one before it is used and the empty one stays in the notes.
  const Case cases[] = {
      {"no marker", "Pour the slab", false, "", ""},
      {"marker alone", "Orvanto ID: A100", true, "A100", ""},
      {"middle line", "Phase 1\nOrvanto ID: A100\nChecked", true, "A100", "Phase 1\n\nChecked"},
      {"the last of two", "Orvanto ID: A1\nOrvanto ID: A2", true, "A2", "Orvanto ID: A1\n"},
      {"a marker ending its line names nothing", "Orvanto ID: A1\nOrvanto ID: \nmore", true, "A1",
       "\nOrvanto ID: \nmore"},
      {"trailing CR and blanks", "Orvanto ID: A100 \t\r\nnext", true, "A100", "\nnext"},
      {"marker at the very end", "notes Orvanto ID: ", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto marker = findOrvantoIdMarker(c.notes);
    ASSERT_EQ(marker.has_value(), c.found);
    // Cases without a marker end here, as there is nothing to compare.
    if (!marker) continue;
    EXPECT_EQ(marker->id, c.id);
    EXPECT_EQ(marker->notes, c.rest);
  }
}

TEST(ActivityIdentityOf, UsesTheMarkerAndNotesTheTaskIdWhenTheyDiffer) {
  schedule::ActivityManager manager(schedule::BaseUnit::Days);
  struct Case {
    const char* name;
    std::string notes;
    MsProjectSource source;
    std::string id;
    std::string notesAfter;
  };
  // The label of the added line depends on the source, "MPX ID" or "XML ID". A blank line
  // separates it from remaining notes, but it stands alone when the marker was all there was.
  const Case cases[] = {
      {"no marker: the task ID, notes unchanged", "Pour", MsProjectSource::Mpx, "7", "Pour"},
      {"marker from MPX", "Phase 1\nOrvanto ID: A100\nChecked", MsProjectSource::Mpx, "A100",
       "Phase 1\n\nChecked\n\nMPX ID: 7"},
      {"marker from Project XML", "Orvanto ID: A100", MsProjectSource::ProjectXml, "A100", "XML ID: 7"},
      {"marker naming the task ID adds nothing", "Orvanto ID: 7", MsProjectSource::Mpx, "7", ""},
      {"blank marker keeps the task ID", "Orvanto ID:  \r", MsProjectSource::Mpx, "7", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TaskIdentity identity = activityIdentityOf(7, c.notes, manager, c.source);
    EXPECT_EQ(identity.id, c.id);
    EXPECT_EQ(identity.notes, c.notesAfter);
  }
}

TEST(ActivityIdentityOf, StepsTheTrailingNumberPastIdsTheScheduleHolds) {
  schedule::ActivityManager manager(schedule::BaseUnit::Days);
  // Fills the IDs that the calls below would choose first, together with their direct successors,
  // so that one step is not enough.
  for (const char* id : {"A100", "A101", "7", "8"})
    ASSERT_NE(manager.addActivity(schedule::Activity(id, schedule::BaseUnit::Days)), nullptr);
  // A100 and A101 are taken, which leads to A102. The ID is only worked out and not added to the
  // manager.
  EXPECT_EQ(activityIdentityOf(7, "Orvanto ID: A100", manager, MsProjectSource::Mpx).id, "A102");
  const TaskIdentity plain = activityIdentityOf(7, "", manager, MsProjectSource::Mpx);
  EXPECT_EQ(plain.id, "9");
  // Even without a marker the task ID is noted, because 7 and 8 were taken and the activity became
  // 9.
  EXPECT_EQ(plain.notes, "MPX ID: 7");
}
