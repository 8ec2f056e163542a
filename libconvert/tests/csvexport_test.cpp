/*
 * Checks the CSV text made from a project's activities and relationships, and that a failing
 * stream is reported. The fixture puts three activities into the active schedule, the tests add
 * relationships where needed, and the exporters write to string streams whose text is compared.
 * The activities come with a header and quoted values, the relationships without a header and with
 * quotes only around ids that need them.
 */
#include "csv_export/csvexport.h"

#include "activitymanager.h"
#include "projectfiletesting.h"
#include "relationship.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace prj_convert;
using schedule::Activity;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Relationship;

namespace {

// Splits at line feeds only, so a carriage return would stay in the line, where a test looks for
// it. The line feed at the end of the text adds no empty line.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A10, A9 and B1, added in that order; A9's description holds quotes.
class CsvExport : public ::testing::Test {
 protected:
  void SetUp() override {
    project_ = projectfiletest::smallProject();
    manager_ = project_->getActiveActivityManager();
    // Neither the order of adding nor plain text order gives A9, A10, B1, so the export must
    // compare the numbers inside the ids.
    for (const char* id : {"A10", "A9", "B1"}) manager_->addActivity(Activity(id, BaseUnit::Days));
    // The change is made on a copy and takes effect only when setActivity hands it back to the
    // schedule.
    Activity edited(*activity("A9"));
    edited.setDescription("say \"hi\"");
    manager_->setActivity(edited);
  }

  // The lookup result is dereferenced unchecked, so the id must be one that was added.
  Activity* activity(const std::string& id) { return *manager_->getActivity(id); }

  void relate(const std::string& from, const std::string& to, std::int32_t type, BaseSpan lag) {
    Relationship r(activity(from), activity(to));
    r.setType(type);
    r.setLag(lag);
    manager_->addRelationship(r, true);
  }

  std::string activitiesCsv() {
    std::ostringstream out;
    EXPECT_TRUE(exportActivitiesCsv(*project_, out));
    return out.str();
  }

  std::string relationshipsCsv() {
    std::ostringstream out;
    EXPECT_TRUE(writeRelationshipsCsv(*project_, out));
    return out.str();
  }

  std::unique_ptr<schedule::ProjectManager> project_;
  // Points into project_, so it is usable only while that project lives.
  schedule::ActivityManager* manager_ = nullptr;
};

}  // namespace

TEST_F(CsvExport, ActivitiesInIdOrderWithEveryColumnQuotedOrEmpty) {
  const std::vector<std::string> lines = linesOf(activitiesCsv());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind("\"ID\",\"Description\",", 0), 0u) << lines[0];
  // Eight characters are the comma, the five letters and the two quotes.
  EXPECT_EQ(lines[0].substr(lines[0].size() - 8), ",\"Blank\"");
  EXPECT_EQ(lines[1].rfind("\"A9\",\"say \"\"hi\"\"\",", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("\"A10\",\"\",", 0), 0u) << "a value whose text is empty is \"\"";
  EXPECT_EQ(lines[3].rfind("\"B1\",", 0), 0u);
  for (const std::string& line : lines) {
    // The Blank column has no value: nothing after the last comma.
    if (&line != &lines[0]) {
      EXPECT_EQ(line.back(), ',') << line;
    }
    EXPECT_EQ(line.find('\r'), std::string::npos);
  }
  // Variance and topological index columns are left out.
  EXPECT_EQ(lines[0].find("Variance"), std::string::npos);
}

TEST_F(CsvExport, WithoutActivitiesOnlyTheHeader) {
  manager_->clearActivities();
  const std::string csv = activitiesCsv();
  EXPECT_EQ(linesOf(csv).size(), 1u);
  EXPECT_EQ(csv.rfind("\"ID\",\"Description\",", 0), 0u);
  // With no header of its own, an export without relationships is completely empty.
  EXPECT_EQ(relationshipsCsv(), "");
}

TEST_F(CsvExport, RelationshipsByPredecessorIdWithLagCountAndCode) {
  relate("B1", "A10", Relationship::SS, BaseSpan(0, BaseUnit::Days));
  relate("A9", "A10", Relationship::FS, BaseSpan(-2, BaseUnit::Days));
  relate("A9", "B1", Relationship::FF, BaseSpan(2, BaseUnit::Hours));
  // B1 was related first but comes last, as rows follow the predecessor's id. The lag is a bare
  // count: 2 hours gives 2 and -2 days gives -2, with no unit.
  EXPECT_EQ(relationshipsCsv(), "A9,A10,-2,FS\nA9,B1,2,FF\nB1,A10,0,SS\n");
}

TEST(CsvExportIds, IdsThatNeedQuotesAreQuoted) {
  const struct {
    const char* id;
    // A comma, a quote or a line feed calls for quotes, and an inner quote is doubled; a space
    // alone does not.
    const char* written;
  } cases[] = {{"A,1", "\"A,1\""}, {"Q\"1", "\"Q\"\"1\""}, {"L\n1", "\"L\n1\""}, {"Plain 1", "Plain 1"}};
  for (const auto& c : cases) {
    auto project = projectfiletest::smallProject();
    schedule::ActivityManager& manager = *project->getActiveActivityManager();
    Relationship r(manager.addActivity(Activity("A9", BaseUnit::Days)),
                   manager.addActivity(Activity(c.id, BaseUnit::Days)));
    r.setType(Relationship::FS);
    manager.addRelationship(r, true);
    std::ostringstream out;
    EXPECT_TRUE(writeRelationshipsCsv(*project, out));
    EXPECT_EQ(out.str(), std::string("A9,") + c.written + ",0,FS\n") << c.id;
  }
}

TEST(CsvExportStream, AFailingStreamIsReported) {
  auto project = projectfiletest::smallProject();
  project->getActiveActivityManager()->addActivity(Activity("A1", BaseUnit::Days));
  std::ostringstream broken;
  broken.setstate(std::ios::badbit);
  EXPECT_FALSE(exportActivitiesCsv(*project, broken));
  // The project has no relationships and so no rows to write, yet the failed state of the stream
  // must still be returned.
  EXPECT_FALSE(writeRelationshipsCsv(*project, broken));
}
