/*
 * Checks that the settings and results of a project's checker survive being written and read, and
 * that older layouts and date forms are still understood. A small project is given settings or
 * results in memory, written, in some tests changed as XML through a callback, and read into a
 * second project for comparison. One test calls the reader directly on handwritten XML, because it
 * has to choose the format version itself.
 */
#include "native/cpmcheckerxml.h"

#include "checker/checkerresultsxml.h"
#include "clock.h"
#include "editedfile.h"
#include "logcapture.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <string>
#include <vector>

namespace {

using converttest::readBack;
using converttest::readEdited;
using projectfiletest::fileBytes;
using projectfiletest::smallProject;
using schedule::CheckStatus;
using schedule::Instant;
using tinyxml2::XMLElement;

Instant at(int year, int month, int day, int hour, int minute, int second) {
  return Instant(boost::gregorian::date(year, month, day), boost::posix_time::time_duration(hour, minute, second));
}

// Midnight of the current date. The reader's fallback date must also carry no time of day to equal
// it.
Instant today() { return Instant(base::currentTime().date()); }

// Only two statuses are set; the others keep their default, which the file shows as "Failed". The
// excess duration of 60 belongs to the settings stored with the results, which are separate from
// the project's own settings.
std::unique_ptr<schedule::ProjectManager> projectWithResults(const Instant& date) {
  auto project = smallProject();
  schedule::CheckerResults results;
  results.date = date;
  results.settings.excessDuration = 60;
  results.openStarts = CheckStatus::Passed;
  results.excessLag = CheckStatus::Explained;
  project->setCheckerResults(results);
  return project;
}

// Neither step checks for null, so the document must come from a project that holds results.
XMLElement* resultsOf(XMLElement* root) { return root->FirstChildElement("cpm_checker")->FirstChildElement("results"); }

TEST(CpmCheckerXml, RoundTripsTheSettingsAndResults) {
  auto project = smallProject();
  schedule::CheckerSettings settings;
  settings.openStarts = 3;
  settings.maximumPercentCritical = 30;
  settings.excessLag = -2;
  project->setCheckerSettings(settings);
  // Settings alone must not bring results into being: a checker that never ran has to read back as
  // never run.
  const auto neverRan = readBack(*project);
  EXPECT_EQ(neverRan->getCheckerSettings(), settings);
  EXPECT_FALSE(neverRan->hasCheckerResults());

  // The extra 250 microseconds show that a fraction of a second is kept through the file, since
  // the results are compared for equality below.
  const auto ran = projectWithResults(at(2024, 5, 6, 7, 8, 9) + boost::posix_time::microseconds(250));
  ran->setCheckerSettings(settings);
  const auto back = readBack(*ran);
  EXPECT_EQ(back->getCheckerSettings(), settings);
  ASSERT_TRUE(back->hasCheckerResults());
  EXPECT_EQ(back->getCheckerResults(), ran->getCheckerResults());
  EXPECT_FALSE(back->getCheckerResults().checkerPassed);
  // Comparing the complete files also catches differences that the comparisons of settings and
  // results do not look at.
  EXPECT_EQ(fileBytes(*back, false), fileBytes(*ran, false));
}

TEST(CpmCheckerXml, WritesTheRunDateAndStatusesInTheFilesForms) {
  const auto project = projectWithResults(at(2024, 5, 6, 7, 8, 9));
  tinyxml2::XMLDocument document;
  ASSERT_EQ(document.Parse(fileBytes(*project, false).c_str()), tinyxml2::XML_SUCCESS);
  const XMLElement* checker = document.RootElement()->LastChildElement("cpm_checker");
  ASSERT_NE(checker, nullptr);
  // Fixes the place of the section as well as its content: last under the root, directly after the
  // graphs.
  EXPECT_STREQ(checker->PreviousSiblingElement()->Name(), "graphs");
  const XMLElement* results = checker->FirstChildElement("results");
  ASSERT_NE(results, nullptr);
  EXPECT_STREQ(results->Attribute("date"), "2024-05-06T07:08:09");
  EXPECT_STREQ(results->Attribute("open_starts"), "Passed");
  EXPECT_STREQ(results->Attribute("excess_lag"), "Explained");
  // This status was never set on the results, so the default is written out rather than left off.
  EXPECT_STREQ(results->Attribute("constraints"), "Failed");
  // The settings used for the run are written inside the results, apart from the project's current
  // ones.
  EXPECT_STREQ(results->FirstChildElement("parameters")->Attribute("excess_duration"), "60");
}

TEST(CpmCheckerXml, ReadsTheRunDateByVersionAndForm) {
  const auto project = projectWithResults(at(2024, 5, 6, 7, 8, 9));
  struct Case {
    const char* name;
    const char* version;
    const char* date;
    Instant expected;
  };
  // The first two forms spell the same instant. A date that is explicitly not a date falls back to
  // today and does not fail the load.
  const std::vector<Case> cases = {
      {"the file's form", "4.6", "2015-03-02T08:00:00", at(2015, 3, 2, 8, 0, 0)},
      {"the checker's compact form", "4.6", "20150302T080000", at(2015, 3, 2, 8, 0, 0)},
      {"no date", "4.6", "not-a-date-time", today()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The project was written with a date in 2024, so an expected date in 2015 can only come from
    // the edited attribute.
    const auto read = readEdited(*project, [&c](XMLElement* root) {
      root->SetAttribute("version", c.version);
      resultsOf(root)->SetAttribute("date", c.date);
    });
    ASSERT_TRUE(read->hasCheckerResults());
    EXPECT_EQ(read->getCheckerResults().date, c.expected);
  }
}

TEST(CpmCheckerXml, FilesBeforeIsoDatesGetTodayAsTheRunDate) {
  tinyxml2::XMLDocument document;
  // Both date attributes hold readable values, so getting today shows that the version decides and
  // that neither is used.
  ASSERT_EQ(document.Parse("<project><cpm_checker><parameters/><results date=\"2015-03-02T08:00:00\" "
                           "dateran=\"20150302T080000\"/></cpm_checker></project>"),
            tinyxml2::XML_SUCCESS);
  auto project = smallProject();
  // Called directly so that version 0.52 can be passed without a complete file of that age.
  EXPECT_TRUE(prj_convert::deserializeCpmChecker(document.RootElement(), *project, prj_convert::FormatVersion{0, 52}));
  ASSERT_TRUE(project->hasCheckerResults());
  EXPECT_EQ(project->getCheckerResults().date, today());
}

TEST(CpmCheckerXml, ReadsTheOlderLayoutDirectlyUnderTheRoot) {
  const auto project = smallProject();
  const auto older = readEdited(*project, [](XMLElement* root) {
    // The current section has to go first, so that the values checked below can only come from the
    // older elements.
    root->DeleteChild(root->FirstChildElement("cpm_checker"));
    XMLElement* parameters = root->InsertNewChildElement("cpmparams");
    parameters->SetAttribute("openstart", "3");
    parameters->SetAttribute("perchigh", "30");
    XMLElement* results = root->InsertNewChildElement("cpmresults");
    for (const char* status :
         {"openstart", "openfinish", "duration", "lag", "freefloat", "totalfloat", "constraints", "percentcritical"})
      results->SetAttribute(status, "Passed");
    // Overrides one of the eight statuses just set. The run still reads as passed below, so an
    // explained finding counts in its favour.
    results->SetAttribute("lag", "Explained");
    results->SetAttribute("dateran", "2015-03-02T08:00:00");
  });
  EXPECT_EQ(older->getCheckerSettings().openStarts, 3);
  EXPECT_EQ(older->getCheckerSettings().maximumPercentCritical, 30);
  ASSERT_TRUE(older->hasCheckerResults());
  EXPECT_TRUE(older->getCheckerResults().checkerPassed);
  EXPECT_EQ(older->getCheckerResults().excessLag, CheckStatus::Explained);
  EXPECT_EQ(older->getCheckerResults().date, at(2015, 3, 2, 8, 0, 0));

  const auto flagged = readEdited(*projectWithResults(at(2024, 5, 6, 7, 8, 9)),
                                  [](XMLElement* root) { resultsOf(root)->SetAttribute("checkerPassed", "false"); });
  EXPECT_FALSE(flagged->getCheckerResults().checkerPassed);
}

TEST(CpmCheckerXml, ALimitThatDoesNotConvertEndsTheLoad) {
  const auto project = smallProject();
  EXPECT_ANY_THROW(readEdited(*project, [](XMLElement* root) {
    // The text begins with a valid number, so this also shows that 12 is not accepted with the
    // rest ignored.
    root->FirstChildElement("cpm_checker")->FirstChildElement("parameters")->SetAttribute("open_starts", "12a");
  }));
}

}  // namespace
