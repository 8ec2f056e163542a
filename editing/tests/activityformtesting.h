#pragma once
// The schedule the activity editor's form tests load from, and how they read
// the label marks.

#include "activityform.h"
#include "commandtesting.h"
#include "costaccount.h"
#include "storepoint.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <string>
#include <vector>

namespace activityformtest {

using boost::gregorian::date;
using boost::posix_time::ptime;
using editing::ActivityForm;
using editing::LabelMark;
using schedule::Activity;
using schedule::BaseSpan;
using schedule::BaseUnit;

inline const date kMonday(2025, 3, 3);

// A100 "Task A" 3-7 March (5 days, budget 10.00, charged to the root
// account, data date 3 March), A110 "Task B" 10-14 March, A120 "Handover", a finish milestone on
// 14 March; "5 Day" the default calendar.
class FormProject : public commandtest::CommandTestProject {
 public:
  FormProject() {
    schedule().setDefaultCalendar(schedule().getCalendarByName("5 Day"));
    task("A100", "Task A", kMonday, 5);
    task("A110", "Task B", kMonday + boost::gregorian::days(7), 5);
    Activity* handover = add("A120", Activity::FinishMilestone);
    Activity milestone(*handover);
    milestone.setDescription("Handover");
    milestone.setCurrentPeriod(schedule::Period(ptime(date(2025, 3, 15)), ptime(date(2025, 3, 15))));
    schedule().setActivity(milestone);
    Activity budgeted(*find("A100"));
    budgeted.setTotalCost(10'000);
    budgeted.setNotes("Check the piles");
    schedule().setActivity(budgeted);
    EXPECT_TRUE(schedule().setCostAccountOf(*find("A100"), schedule().getRootCostAccount()->getUuid()));
    edited.getProjectManager().getActiveStorepoint()->dataDate = ptime(kMonday);
  }

  Activity* task(const std::string& id, const std::string& description, date start, std::int32_t days,
                 BaseUnit unit = BaseUnit::Days) {
    Activity activity(id, unit);
    activity.setDescription(description);
    activity.setOriginalDuration(BaseSpan(days, unit));
    activity.setDurationAtCompletion(BaseSpan(days, unit));
    activity.setCurrentPeriod(schedule::Period(ptime(start), ptime(start + boost::gregorian::days(days))));
    Activity* added = schedule().addActivity(activity);
    EXPECT_NE(added, nullptr) << id;
    return added;
  }

  // A form loaded with one activity, as the pane would be.
  ActivityForm loaded(const std::string& id) {
    ActivityForm form(edited.getProjectManager());
    form.fillControls(find(id));
    return form;
  }
};

// "row: red bold italic" for each row whose label is not normal.
// Typing into a field: its text, marked modified.
inline void typeInto(editing::FormText& field, const std::string& text) { field = {text, true}; }

inline std::vector<std::string> markedRows(const std::array<LabelMark, editing::kFormRowCount>& marks) {
  static const char* const names[] = {
      "ID",   "Description", "Original Duration", "Start",   "Finish", "Constraint",  "Remaining Duration",
      "Type", "Calendar",    "Percent Complete",  "Account", "Budget", "Cost To Date"};
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (marks[i] == LabelMark{}) continue;
    std::string text = names[i];
    text += ":";
    if (marks[i].red()) text += " red";
    if (marks[i].bold()) text += " bold";
    if (marks[i].italic()) text += " italic";
    rows.push_back(text);
  }
  return rows;
}

}  // namespace activityformtest
