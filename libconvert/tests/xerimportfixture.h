#pragma once
// Test support for the XER import steps: XER text built from tables, staged
// in memory, and a fresh project with one storepoint for a step to fill.
//
//   const std::string text = xerText({xerTable("PROJECT", {"proj_id", "plan_start_date"}, {{"7", "2024-01-02
//   08:00"}})}); XerImportFixture f(text); importXerProjectInfo(*f.project, *f.storepoint, f.database, 7);

#include "activitymanager.h"
#include "native/projectfile.h"
#include "projectmanager.h"
#include "storepoint.h"
#include "windows1252.h"
#include "xer/xerdatabase.h"
#include "xer/xerimportmaps.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace xertest {

// One table: "%T", "%F" and one "%R" line per row; an empty field is NULL once staged.
inline std::string xerTable(const std::string& name, const std::vector<std::string>& fields,
                            const std::vector<std::vector<std::string>>& rows) {
  std::string text = "%T\t" + name + "\n%F";
  for (const auto& field : fields) text += "\t" + field;
  text += "\n";
  for (const auto& row : rows) {
    text += "%R";
    for (const auto& value : row) text += "\t" + value;
    text += "\n";
  }
  return text;
}

inline std::string xerText(const std::vector<std::string>& tables) {
  std::string text = "ERMHDR\t19.12\t2026-12-01\tProject\tadmin\n";
  for (const auto& table : tables) text += table;
  return text + "%E\n";
}

// A fixture of tests/data/xer, windows-1252 as P6 writes it, as UTF-8.
inline std::string xerFixtureText(const std::string& name) {
  std::ifstream in(std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "xer" / name, std::ios::binary);
  return base::windows1252ToUtf8(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

inline prj_convert::SqliteDatabase stageXer(const std::string& text) {
  return prj_convert::loadXerIntoDatabase(text, ":memory:", false, base::silentProgress());
}

// A staged file and a new project with one storepoint and its default layout,
// as the import makes them.
struct XerImportFixture {
  explicit XerImportFixture(const std::string& text) : database(stageXer(text)) {}

  prj_convert::SqliteDatabase database;
  std::unique_ptr<schedule::ProjectManager> project = prj_convert::makeEmptyProject();
  schedule::Storepoint* storepoint = makeStorepoint(*project);
  schedule::ActivityManager& manager = *storepoint->activityManager;
  // The maps a step reads or fills, empty until a step fills them.
  prj_convert::XerImportMaps maps;

 private:
  static schedule::Storepoint* makeStorepoint(schedule::ProjectManager& project) {
    schedule::Storepoint* made = project.createStorepoint("XER import", false);
    project.addDefaultLayout();
    return made;
  }
};

}  // namespace xertest
