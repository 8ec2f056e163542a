// The calendar editor and its recurrence dialog, for a person to look at: run
// it under a virtual display and take a screenshot of the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'calendars_picture editor 3 & sleep 2; import -window root calendars.png; wait'
//
// The first argument picks the window: "editor" (a project with four
// calendars, the night shift's March selected), "daily" (a single non-work
// day) or "monthly" (the last Friday of every other month until a date); the
// second is how many seconds it stays up (5 by default).
#include "activitymanager.h"
#include "calendar.h"
#include "dialogs/calendarcreator.h"
#include "dialogs/calendarrecurrence.h"
#include "embeddedpictures.h"
#include "nonwork.h"
#include "picturewindowapp.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <boost/date_time/gregorian/gregorian.hpp>

#include <memory>

namespace {

using boost::gregorian::date;
using boost::gregorian::Mar;

const date kNoEnd(boost::date_time::pos_infin);

// The editor keeps the project it edits.
class EditorPicture : public picturetest::Picture {
 public:
  EditorPicture() : project_(projectfiletest::smallProject("Calendars")) {
    orvanto::initFugueGraphics();
    orvanto::initIconGraphics();
    schedule::ActivityManager& plan = *project_->getActiveActivityManager();
    plan.setDefaultCalendar(plan.getCalendars().front());
    auto night = std::make_shared<schedule::Calendar>("Night Shift");
    night->addNonWork(std::make_shared<schedule::InternalWeekly>(0));
    night->addNonWork(std::make_shared<schedule::InternalWeekly>(1));
    night->addNonWork(std::make_shared<schedule::Daily>(date(2024, Mar, 29), kNoEnd, 1, 1));
    night->addNonWork(std::make_shared<schedule::Monthly>(date(2024, Mar, 15), kNoEnd, 1, 0, true, 0));
    plan.addCalendar(night);
    auto* editor =
        new orvanto::CalendarCreator(*project_->getActiveStorepoint(), nullptr, "Calendar Creator", wxSize(267, 185));
    editor->getMonth()->SetDate(wxDateTime(13, wxDateTime::Mar, 2024));
    editor->selectRow(3);
    setWindow(editor);
  }

 private:
  std::unique_ptr<schedule::ProjectManager> project_;
};

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  const wxString which = arguments.empty() ? wxString("editor") : arguments[0];
  if (which == "editor") return std::make_unique<EditorPicture>();
  std::shared_ptr<schedule::NonWork> rule;
  if (which == "daily") {
    rule = std::make_shared<schedule::Daily>(date(2024, Mar, 12), kNoEnd, 1, 1);
  } else if (which == "monthly") {
    rule = std::make_shared<schedule::Monthly>(date(2024, Mar, 29), date(2025, Mar, 1), 2, 0, false, 5);
  } else {
    return nullptr;
  }
  return std::make_unique<picturetest::Picture>(new orvanto::CalendarRecurrence(
      rule, nullptr, 10000, "Non-Work Recurrence", wxDefaultPosition, wxSize(267, 185)));
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 1, .seconds = 5, .make = &makePicture};
}
