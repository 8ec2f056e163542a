// The cost account dialogs over a small tree, for a person to look at: run it
// under a virtual display and take a screenshot of the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'costaccounts_picture editor 3 & sleep 2; import -window root accounts.png; wait'
//
// The first argument names the window: "editor" (the default), "picker" or
// "prompt" (the question the editor asks before a delete); then how many
// seconds it stays up (5 by default).
#include "activity.h"
#include "activitymanager.h"
#include "costaccount.h"
#include "dialogs/costaccountassigndialog.h"
#include "dialogs/costaccountdialog.h"
#include "dialogs/promptradio.h"
#include "embeddedpictures.h"
#include "picturewindowapp.h"
#include "projectfiletesting.h"
#include "projectmanager.h"

#include <memory>
#include <string>

namespace {

// Total Project > Civil (Drains > Pipes, Roads), Buildings; activities with
// costs, some half done, in most of the accounts.
std::unique_ptr<schedule::ProjectManager> accountProject() {
  auto project = projectfiletest::smallProject("Harbour");
  schedule::ActivityManager& plan = *project->getActiveActivityManager();
  auto root = std::make_shared<schedule::CostAccount>("Total Project", &plan);
  auto civil = std::make_shared<schedule::CostAccount>("Civil", &plan);
  auto drains = std::make_shared<schedule::CostAccount>("Drains", &plan);
  auto pipes = std::make_shared<schedule::CostAccount>("Pipes", &plan);
  auto roads = std::make_shared<schedule::CostAccount>("Roads", &plan);
  auto buildings = std::make_shared<schedule::CostAccount>("Buildings", &plan);
  drains->addChild(pipes);
  civil->addChild(drains);
  civil->addChild(roads);
  root->addChild(civil);
  root->addChild(buildings);
  plan.setRootCostAccount(root);
  const struct {
    const char* id;
    std::shared_ptr<schedule::CostAccount> account;
    std::int64_t cost;
    double done;
  } charged[] = {{"A100", pipes, 12'500'000, 0.5},
                 {"A110", pipes, 8'000'000, 0.0},
                 {"A120", civil, 3'250'000, 1.0},
                 {"A130", roads, 41'000'000, 0.25},
                 {"A140", buildings, 96'400'000, 0.1}};
  for (const auto& c : charged) {
    schedule::Activity activity(c.id, schedule::BaseUnit::Days);
    schedule::Activity* added = plan.addActivity(activity);
    added->setTotalCost(schedule::currency_t(c.cost));
    added->setPhysicalPercentComplete(schedule::percent_t(c.done));
    plan.setCostAccountOf(*added, c.account->getUuid());
  }
  project->costToDateCalculation = schedule::CostToDateMethod::PhysicalPercentComplete;
  return project;
}

class AccountPicture : public picturetest::Picture {
 public:
  explicit AccountPicture(const wxString& which) : project_(accountProject()) {
    // The rows' money icon, as the program registers it at start-up.
    orvanto::initSilkGraphics();
    if (which == "picker") {
      setWindow(
          new orvanto::CostAccountAssignDialog(*project_, nullptr, "", "Assign to Cost Account", wxSize(267, 185)));
    } else if (which == "prompt") {
      wxArrayString choices;
      choices.Add("Assign activities to the default root account.");
      choices.Add("Assign activities to the parent cost account.");
      setWindow(new orvanto::PromptRadio(choices, nullptr,
                                         "There are activities assigned to the cost account(s) being deleted.\nWhat "
                                         "do you want to do with these activities?",
                                         wxID_ANY, "Delete Cost Account", wxDefaultPosition, wxSize(267, 185)));
    } else {
      setWindow(new orvanto::CostAccountDialog(*project_, {}, nullptr, nullptr, "Cost Accounts", wxSize(267, 185)));
    }
  }

 private:
  std::unique_ptr<schedule::ProjectManager> project_;
};

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  return std::make_unique<AccountPicture>(arguments.empty() ? wxString("editor") : arguments.front());
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 1, .seconds = 5, .make = &makePicture};
}
