#include "ground/commandids.h"
#include "view/projectview.h"
#include "view/unservedcommands.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using orvanto::ProjectView;
using orvanto::UnservedCommand;
namespace command = orvanto::command;

// The table is searched for the first row that matches: two rows on one id
// would leave the second dead, and a row on an id the main frame or the
// document framework serves would swallow it.
TEST(ProjectViewCommandTable, EveryIdHasAtMostOneRowAndPassThroughIdsHaveNone) {
  std::map<int, int> rowsOf;
  for (const ProjectView::CommandRow& row : ProjectView::commandTable()) {
    SCOPED_TRACE(row.first);
    EXPECT_LE(row.first, row.last);
    EXPECT_NE(row.handler, nullptr);
    const bool copyCells = row.first >= command::CopyCellsToFirst && row.last <= command::CopyCellsToLast;
    const bool project = row.first >= 1025 && row.last <= 1172;
    const bool about = row.first == command::About && row.last == command::About;
    EXPECT_TRUE(copyCells || project || about) << "outside the project's ids";
    for (int id = row.first; id <= row.last; ++id) ++rowsOf[id];
  }
  for (const auto& [id, rows] : rowsOf) EXPECT_EQ(rows, 1) << id;

  const std::map<std::string, std::set<int>> passThrough = {
      {"submenus",
       {command::CopyCellsToMenu, command::ImportMenu, command::ToolsImportMenu, command::ToolsExportMenu,
        command::LinkMenu, command::UnlinkMenu}},
      {"main frame",
       {command::RecentProjects, command::ImportP3, command::ImportSureTrak, command::ImportMpx,
        command::ImportMsProjectXml, command::ImportCsv, command::ImportXer, command::ForceCrash, command::ShowLog,
        command::StartConversionServer, command::BtrieveAvailable, command::ExperimentalScheduler,
        command::DecompressProject, command::XerToSqlite}},
      {"document framework",
       {wxID_OPEN, wxID_CLOSE, wxID_NEW, wxID_SAVE, wxID_SAVEAS, wxID_EXIT, wxID_UNDO, wxID_REDO}},
  };
  for (const auto& [who, ids] : passThrough) {
    for (const int id : ids) EXPECT_FALSE(ProjectView::servesCommand(id)) << who << " " << id;
  }
  EXPECT_TRUE(ProjectView::servesCommand(command::CopyCellsToFirst));
  EXPECT_TRUE(ProjectView::servesCommand(command::CopyCellsToLast));
  EXPECT_FALSE(ProjectView::servesCommand(command::CopyCellsToLast + 1));
}

// A listed command is one nothing serves yet: the view has no row for it,
// and each is listed once with the work that will serve it.
TEST(UnservedCommands, EachListedIdIsListedOnceWithItsWorkAndTheViewDoesNotServeIt) {
  std::set<int> listed;
  for (const UnservedCommand& row : orvanto::unservedCommands()) {
    SCOPED_TRACE(row.id);
    EXPECT_TRUE(listed.insert(row.id).second) << "listed twice";
    ASSERT_NE(row.work, nullptr);
    EXPECT_FALSE(std::string(row.work).empty());
    EXPECT_FALSE(ProjectView::servesCommand(row.id));
    EXPECT_EQ(orvanto::unservedWork(row.id), row.work);
  }
  EXPECT_EQ(orvanto::unservedWork(command::Cut), nullptr);
  // The chart's relationship editor is served, so its items are enabled.
  EXPECT_EQ(orvanto::unservedWork(command::EditRelationships), nullptr);
  EXPECT_TRUE(ProjectView::servesCommand(command::EditRelationships));
  EXPECT_STREQ(orvanto::unservedWork(command::FindActivity), "activity search");
}
