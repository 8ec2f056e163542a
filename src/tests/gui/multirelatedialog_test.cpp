// The multiple relate dialog made over a project in a real toolkit: its list
// sized to show its widest item as the toolkit itself would size it, although
// it measures only the longest texts of a large schedule.

#include "dialogs/multirelatedialog.h"
#include "activity.h"
#include "activitymanager.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "relationship.h"

#include <gtest/gtest.h>
#include <wx/checklst.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using orvanto::MultiRelateDlg;

namespace {

struct Described {
  std::string id;
  std::string description;
};

std::unique_ptr<schedule::ProjectManager> projectOf(const std::vector<Described>& activities) {
  auto project = projectfiletest::smallProject("Relate");
  schedule::ActivityManager& plan = *project->getActiveActivityManager();
  for (const Described& described : activities) {
    schedule::Activity activity(described.id, schedule::BaseUnit::Days);
    activity.setDescription(described.description);
    EXPECT_NE(plan.addActivity(activity), nullptr) << described.id;
  }
  return project;
}

// `count` activities "N000".."N<count-1>", each described by `letter`
// repeated a number of times that grows with the ID; `wideAt` gets the
// longest.
std::vector<Described> growing(int count, char letter, int wideAt) {
  std::vector<Described> activities;
  for (int n = 0; n < count; ++n) {
    char id[16];
    std::snprintf(id, sizeof id, "N%03d", n);
    activities.push_back({id, std::string(static_cast<std::size_t>(n == wideAt ? 80 : 10 + n % 40), letter)});
  }
  return activities;
}

}  // namespace

TEST(MultiRelateDialog, TheListIsAsWideAsTheToolkitSizesItForItsWidestItem) {
  struct Case {
    const char* name;
    std::vector<Described> activities;
  };
  const Case cases[] = {
      {"a few of mixed letters",
       {{"X", ""}, {"A", "Design"}, {"B", "iiiiiiiiiiiiiiiiiiiiiiiiiiiiii"}, {"C", "WWWWWWWWWWWWWWWWWWWW"}}},
      {"more than are measured, the longest in the middle", growing(500, 'm', 321)},
      {"the only activity, an empty list", {{"X", "Alone"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<schedule::ProjectManager> project = projectOf(c.activities);
    const schedule::Activity* shown = project->getActiveActivityManager()->findActivityById(c.activities[0].id);
    MultiRelateDlg dialog(project.get(), shown, true, schedule::Relationship::FS, nullptr, wxSize(267, 185));
    wxCheckListBox* list = dialog.getActivityList();
    EXPECT_EQ(list->GetCount(), c.activities.size() - 1);
    // The list was given its width; asked now, the toolkit measures every item.
    EXPECT_EQ(list->GetMinSize().GetWidth(), list->GetBestSize().GetWidth());
    EXPECT_GE(list->GetSize().GetWidth(), list->GetMinSize().GetWidth()) << "the widest item is cut";
  }
}
