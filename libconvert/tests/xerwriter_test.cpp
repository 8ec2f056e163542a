/*
 * Checks whole exports of the demo project, once against a stored file byte for byte and once by
 * importing the text again and examining the schedule that comes back. The stored file holds
 * placeholders for the day and the author, which are filled in before comparing.
 */
#include "xerexportfixture.h"

#include "logcapture.h"
#include "systemidentity.h"
#include "xer/xervalues.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <streambuf>

using namespace xerexport;

namespace {

// Binary mode keeps the line endings as stored, which a byte comparison needs. A file that cannot
// be opened gives empty text.
std::string fixtureText(const std::string& name) {
  std::ifstream in(std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "xer" / name, std::ios::binary);
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that contains the placeholder
  // cannot loop forever.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

TEST(XerWriter, WritesTheDemoScheduleByteForByte) {
  const XerExportProject demo = makeDemoProject();
  // The clock is fixed to the day that replaces "<today>" below.
  const base::ClockOverride clock([] { return at(2026, 12, 14, 15, 30); });
  std::string expected = fixtureText("demo-export.xer");
  replaceAll(expected, "<today>", "2026-12-14");
  // The author depends on the machine running the test, so it cannot be stored in the file.
  replaceAll(expected, "<author>", platform::computerName() + "\\" + platform::userName());
  EXPECT_EQ(exportXer(*demo.project, demoOptions()), expected);
}

TEST(XerWriter, OurImportReadsTheDemoExportBack) {
  const XerExportProject demo = makeDemoProject();
  // 40 and 24 hours come back as 5 and 3 days: the import counts the 8
  // working hours of the calendar's written day.
  const auto back = importXerText(exportXer(*demo.project, demoOptions()));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->title, "Demo");
  schedule::ActivityManager& schedule = *back->getActiveStorepoint()->activityManager;
  ASSERT_EQ(schedule.getCalendars().size(), 1u);
  EXPECT_EQ(schedule.getCalendars()[0]->getName(), "Standard");
  EXPECT_EQ(schedule.getCalendars()[0]->getRules().size(), 2u);
  // The export's root WBS node returns as a value of the first level code, named after the
  // project.
  const schedule::ActivityCode* wbs = schedule.findActivityCodeByName("WBS Level 1");
  ASSERT_NE(wbs, nullptr);
  for (const auto& [id, days] : {std::pair{"A10", 5}, std::pair{"A20", 3}}) {
    const schedule::Activity* activity = schedule.findActivityById(id);
    ASSERT_NE(activity, nullptr) << id;
    EXPECT_EQ(activity->getOriginalDuration(), schedule::BaseSpan(days, schedule::BaseUnit::Days)) << id;
    const schedule::ActivityCode::Value* value =
        wbs->findValue(schedule.getAssignedCodeValue(activity->getUuid(), wbs->getUuid()));
    ASSERT_NE(value, nullptr) << id;
    EXPECT_EQ(value->name, "Demo");
  }
  std::vector<schedule::Relationship> relationships;
  schedule.getRelationships(relationships);
  ASSERT_EQ(relationships.size(), 1u);
  EXPECT_EQ(relationships[0].getPredecessor()->getId(), "A10");
  EXPECT_EQ(relationships[0].getSuccessor()->getId(), "A20");
  EXPECT_EQ(relationships[0].getType(), schedule::Relationship::FS);
  EXPECT_EQ(relationships[0].getLag().count, 0);
}
