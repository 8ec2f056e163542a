/*
 * Checks what an import sets on the project as a whole: its information, start, data date,
 * creation time and currency display. A test fills the header, defaults or currency of a record,
 * runs it through importRecord and reads the result from the project, its active storepoint or its
 * active layout. importRecord starts from makeMsImportProject, so the first test, which calls that
 * function alone, shows the state the others build on.
 */
#include "msproject/mpxmlproject.h"

#include "mpxmlimportfixture.h"

#include "clock.h"
#include "costaccount.h"
#include "layout/layout.h"
#include "storepoint.h"

#include <gtest/gtest.h>

using namespace prj_convert;
using namespace prj_convert::testing;

TEST(MpxmlProject, TheNewProjectHasOneStorepointTheDefaultLayoutAndTheTotalAccount) {
  const auto project = makeMsImportProject();
  ASSERT_EQ(project->getStorepoints().size(), 1u);
  EXPECT_EQ(project->getStorepoints().front()->name, "Storepoint 1");
  ASSERT_NE(project->getActiveLayout(), nullptr);
  EXPECT_EQ(project->getActiveLayout()->getName(), "Default Layout");
  EXPECT_FALSE(project->getActiveLayout()->getBars().empty());
  ASSERT_NE(project->getActiveActivityManager(), nullptr);
  // The import fills a project like this one, so a calendar present here would turn up beside
  // those of the record.
  EXPECT_TRUE(project->getActiveActivityManager()->getCalendars().empty());
  ASSERT_TRUE(project->getActiveActivityManager()->getRootCostAccount());
  EXPECT_EQ(project->getActiveActivityManager()->getRootCostAccount()->getName(), "Total Project");
}

TEST(MpxmlProject, TheHeaderBecomesTheProjectsInformation) {
  MsRecord record;
  auto& header = record.data.header;
  // Byte FC is u umlaut in Windows-1252. The literal is split because a hex escape swallows every
  // hex digit after it, and the "c" of "cke" is one.
  header.title =
      "Br\xFC"
      "cke";
  header.company = "Acme";
  header.manager = "Ann";
  header.comments = "Phase two";
  header.subject = "Bridge";
  header.author = "Bob";
  header.keywords = "steel";
  header.revision = 4;
  const MsImported imported = importRecord(record);
  const schedule::ProjectManager& project = *imported.project;
  EXPECT_EQ(project.title,
            "Br\xC3\xBC"
            "cke");
  EXPECT_EQ(project.company, "Acme");
  EXPECT_EQ(project.manager, "Ann");
  EXPECT_EQ(project.comments, "Phase two");
  EXPECT_EQ(project.subject, "Bridge");
  EXPECT_EQ(project.author, "Bob");
  EXPECT_EQ(project.keywords, "steel");
  EXPECT_EQ(project.revision, 4);
  EXPECT_EQ(project.getBaseUnit(), schedule::BaseUnit::Days);
}

TEST(MpxmlProject, TheDataDateIsAProjectXmlStatusDateElseTheStartElseToday) {
  // Fixes the current time at 15:00, so that the last fallback is predictable and has an hour of
  // the day to lose: the expected date is midnight.
  const base::ClockOverride clock([] { return midnight(2025, 6, 2) + boost::posix_time::hours(15); });
  struct Case {
    const char* name;
    MsProjectSource source;
    std::int64_t start;
    std::int64_t status;
    schedule::Instant projectStart;
    schedule::Instant dataDate;
  };
  // A zero date means none. No calendar is added to these records, and the status date of 6 May
  // 17:00 gives 6 May itself, whereas the imported file in mpxmlimportdates_test.cpp, whose Friday
  // ends at 17:00, gives the Saturday after.
  const Case cases[] = {
      {"Project XML status date", MsProjectSource::ProjectXml, recordDate(2024, 3, 4, 8), recordDate(2024, 5, 6, 17),
       midnight(2024, 3, 4), midnight(2024, 5, 6)},
      {"MPX ignores a status date", MsProjectSource::Mpx, recordDate(2024, 3, 4, 8), recordDate(2024, 5, 6, 17),
       midnight(2024, 3, 4), midnight(2024, 3, 4)},
      {"no dates at all", MsProjectSource::ProjectXml, 0, 0, midnight(2025, 6, 2), midnight(2025, 6, 2)},
      {"after 2038", MsProjectSource::Mpx, recordDate(2040, 1, 2, 8), 0, midnight(2040, 1, 2), midnight(2040, 1, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MsRecord record(c.source);
    record.data.header.startDate = c.start;
    record.data.header.statusDate = c.status;
    const MsImported imported = importRecord(record);
    EXPECT_EQ(imported.schedule().getProjectStart(), c.projectStart);
    EXPECT_EQ(imported.project->getActiveStorepoint()->dataDate, c.dataDate);
    EXPECT_EQ(imported.project->getActiveStorepoint()->proposedDataDate, c.dataDate);
  }
}

TEST(MpxmlProject, ProjectXmlKeepsItsCreationDateAndNewTaskSwitch) {
  MsRecord xml(MsProjectSource::ProjectXml);
  xml.data.header.creationDate = recordDate(2023, 11, 20, 9);
  xml.data.defaults.newTaskStartDate = true;
  const MsImported fromXml = importRecord(xml);
  EXPECT_EQ(fromXml.project->getCreationTime(), midnight(2023, 11, 20) + boost::posix_time::hours(9));
  EXPECT_TRUE(fromXml.project->newTaskStartDate);

  MsRecord mpx;
  mpx.data.header.creationDate = recordDate(2023, 11, 20, 9);
  mpx.data.defaults.newTaskStartDate = true;
  const MsImported fromMpx = importRecord(mpx);
  // An MPX record leaves the creation time unset from the file, so the test can only say which
  // value it must not be.
  EXPECT_NE(fromMpx.project->getCreationTime(), midnight(2023, 11, 20) + boost::posix_time::hours(9));
  EXPECT_FALSE(fromMpx.project->newTaskStartDate);
}

TEST(MpxmlProject, TheCurrencySettingsBecomeTheLayoutsCurrencyOptions) {
  MsRecord record;
  // Byte 80 is the euro sign in Windows-1252; the layout holds it as the three UTF-8 bytes E2 82
  // AC.
  record.data.currency.symbol = "\x80";
  record.data.currency.symbolPosition = mpp::kMpxSymbolAfterWithSpace;
  record.data.currency.digits = 3;
  record.data.currency.thousandsSeparator = ".";
  record.data.currency.decimalSeparator = ",";
  const MsImported imported = importRecord(record);
  const schedule::CurrencyOptions& options = imported.project->getActiveLayout()->getCurrencyOptions();
  EXPECT_EQ(options.symbol, "\xE2\x82\xAC");
  EXPECT_EQ(options.position, 2);
  EXPECT_EQ(options.digits, 3);
  EXPECT_EQ(options.thousandsSeparator, ".");
  EXPECT_EQ(options.decimalSeparator, ",");
}
