// The calendar editor over a project window: opened from the Info menu,
// edited through its list, buttons, weekday boxes and month calendar, and
// answered with OK or Cancel, after which the schedule holds the edited
// calendars or exactly the old ones.

#include "dialogs/calendarcreator.h"
#include "activity.h"
#include "calendarrecurrenceanswer.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "embeddedpictures.h"
#include "everydayfrom.h"
#include "ground/commandids.h"
#include "logcapture.h"
#include "menucommands.h"
#include "menufixture.h"
#include "messageanswer.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "scratchfolder.h"
#include "storepoint.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/docmdi.h>
#include <wx/generic/calctrlg.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <boost/date_time/gregorian/gregorian.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using boost::gregorian::Apr;
using boost::gregorian::date;
using boost::gregorian::Mar;
using orvanto::CalendarCreator;
using orvanto::CalendarRecurrence;
using orvanto::DialogSeam;
using orvanto::ProjectDocument;

namespace {

// The end date of a recurrence with no last day, for building the rules that the tests compare
// with.
const date kNoEnd(boost::date_time::pos_infin);

// Shows the program's calendar editor through the seam and lets the test act
// on it in place of the planner.
class HeldCalendarCreator : public DialogSeam {
 public:
  // Takes a reference, not a copy, because the seam is installed while the fixture is built and
  // the function is assigned later, in open().
  explicit HeldCalendarCreator(std::function<int(CalendarCreator&)>& act) : act_(act) {}
  int showCalendarCreator(const orvanto::DialogPlacement& placement, schedule::Storepoint& storepoint,
                          orvanto::CalendarCreatorAnswer& answer) override {
    // This is the program's own dialog with the real storepoint and answer; only the modal loop is
    // replaced, by act_.
    return orvanto::showCalendarCreatorDialog(placement, storepoint, answer, act_);
  }

 private:
  std::function<int(CalendarCreator&)>& act_;
};

// A command that changes nothing, to give the history something to undo.
class MarkCommand : public wxCommand {
 public:
  // The true marks the command as undoable, without which CanUndo() would stay false after it is
  // submitted.
  MarkCommand() : wxCommand(true, "Mark") {}
  bool Do() override { return true; }
  bool Undo() override { return true; }
};

// Sends the button's event straight to the dialog. This does not look at whether the button is
// enabled, so tests check that separately.
void click(CalendarCreator& dialog, int id) {
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(dialog.FindWindow(id));
  dialog.GetEventHandler()->ProcessEvent(event);
}

// Serves for the settings panel as well as for buttons, since both are found by id among the
// dialog's windows.
bool enabled(const CalendarCreator& dialog, int id) { return dialog.FindWindow(id)->IsEnabled(); }

// Unchecks (or checks) the weekday's box as a click does.
void clickWeekday(CalendarCreator& dialog, int weekday) {
  wxCheckBox* box = dialog.getWeekdayBox(weekday);
  // SetValue is silent, so the event below is what makes the dialog add or drop the weekday's
  // rule.
  box->SetValue(!box->GetValue());
  wxtest::fire(*box, wxEVT_CHECKBOX);
}

// "name" of each list row, "*name" for the one with the default picture.
std::vector<std::string> rows(const CalendarCreator& dialog) {
  std::vector<std::string> shown;
  wxListView* list = dialog.getList();
  for (long row = 0; row < list->GetItemCount(); ++row) {
    wxListItem item;
    item.SetId(row);
    // GetItem fills in only what the mask asks for, so both the picture and the text must be named
    // here.
    item.SetMask(wxLIST_MASK_IMAGE | wxLIST_MASK_TEXT);
    list->GetItem(item);
    shown.push_back((item.GetImage() == 1 ? "*" : "") + item.GetText().utf8_string());
  }
  return shown;
}

// "x" for each unchecked weekday box, "." for each checked one, Sunday first.
std::string weekdays(const CalendarCreator& dialog) {
  std::string shown;
  // For "5 Day" this gives "x.....x", Sunday and Saturday off. With no calendar selected all boxes
  // are unchecked, so "xxxxxxx" then says nothing about non-work days.
  for (int weekday = 0; weekday < 7; ++weekday) shown += dialog.getWeekdayBox(weekday)->GetValue() ? "." : "x";
  return shown;
}

void showDay(CalendarCreator& dialog, date day, wxEventType type = wxEVT_CALENDAR_SEL_CHANGED) {
  wxGenericCalendarCtrl* month = dialog.getMonth();
  // wxDateTime counts months from 0 and the date library from 1, hence the minus one.
  month->SetDate(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day.day()),
                            static_cast<wxDateTime::Month>(day.month() - 1), static_cast<int>(day.year())));
  // SetDate tells nobody, so the event is sent by hand. The default type is a change of day; the
  // page type imitates moving to another month.
  wxCalendarEvent event(month, month->GetDate(), type);
  month->HandleWindowEvent(event);
}

// Whether the month calendar marks the day as non-work: red text in bold.
bool markedNonWork(const CalendarCreator& dialog, int day) {
  // Days count from 1, as in the month. Work days are expected to have an attribute too, so a
  // missing one is a failure and not just "not marked".
  const wxCalendarDateAttr* attr = dialog.getMonth()->GetAttr(static_cast<std::size_t>(day));
  if (attr == nullptr) {
    ADD_FAILURE() << "day " << day << " has no attribute";
    return false;
  }
  const bool red = attr->GetTextColour() == CalendarCreator::kNonWorkColour;
  // Red and bold must go together in both directions: a bold day that is not red fails as much as
  // a red one that is not bold.
  EXPECT_EQ(attr->GetFont().GetWeight() == wxFONTWEIGHT_BOLD, red) << "day " << day;
  return red;
}

// The menu fixture's schedule: "5 Day" (the default, weekends off) used by
// A100 by default, "6 Day" (Sundays off) assigned to A110, and "7 Day", in a
// project window whose calendar editor opens the program's dialog held by
// `act`.
class CalendarWindow : public ::testing::Test {
 protected:
  // The order matters: the pictures come first, then the window and the document, then the
  // finished schedule, and the view last, so that it opens on a schedule already in place.
  CalendarWindow() {
    orvanto::initFugueGraphics();
    orvanto::initIconGraphics();
    orvanto::initSilkGraphics();
    orvanto::initTangoGraphics();
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(guitest::RecordingView));
    document = dynamic_cast<ProjectDocument*>(
        manager->CreateDocument((folder.path() / "calendars.ovx").string(), wxDOC_NEW | wxDOC_SILENT));
    auto project = menufixture::project();
    schedule::ActivityManager& plan = *project->getActiveActivityManager();
    // Gives one activity a calendar of its own, which the removal test later takes away from under
    // it.
    EXPECT_TRUE(plan.assignCalendar(plan.findActivityById("A110"), plan.getCalendarByName("6 Day")));
    document->setProjectManager(std::move(project));
    view = dynamic_cast<guitest::RecordingView*>(document->GetDocumentTemplate()->CreateView(document));
    wxtest::pumpPending();
    // Setting up may leave the document modified. Clearing that lets IsModified() speak for the
    // editor alone.
    document->Modify(false);
  }
  ~CalendarWindow() override {
    // The windows and documents are closed while their manager still exists, and only then is the
    // manager destroyed.
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  // Looked up anew on each call, because a test may close the document and open another in its
  // place.
  schedule::ActivityManager& plan() { return *document->getProjectManager().getActiveActivityManager(); }

  // "name[rules]" of each calendar of the schedule, "*" after the default.
  std::vector<std::string> calendars() {
    std::vector<std::string> shown;
    for (const auto& calendar : plan().getCalendars()) {
      // "5 Day[2]*" is the default calendar with two rules, one for each weekend day.
      shown.push_back(calendar->getName() + "[" + std::to_string(calendar->getRules().size()) + "]" +
                      (calendar == plan().getDefaultCalendar() ? "*" : ""));
    }
    return shown;
  }
  std::string calendarOf(const char* id) {
    const schedule::Activity* activity = plan().findActivityById(id);
    // An activity that follows the default is told apart from one assigned a calendar by name,
    // even if both end up with the same calendar.
    return plan().usesDefaultCalendar(activity) ? "default" : plan().getCalendar(activity)->getName();
  }

  // Opens the editor from the Info menu with `answer` acting on it, shown.
  void open(std::function<int(CalendarCreator&)> answer) {
    // Wraps the test's function so that the editor is really on screen, with its pending events
    // handled, while the test works on it, and is hidden again before the result goes back.
    act = [answer = std::move(answer)](CalendarCreator& dialog) {
      dialog.Show();
      wxtest::pumpPending();
      const int result = answer(dialog);
      dialog.Hide();
      return result;
    };
    // The command runs the editor to its end before it returns, so the function may hold
    // references to the test's locals, and the results can be checked right after open().
    EXPECT_TRUE(guitest::sendMenuCommand(*view->GetFrame(), orvanto::command::Calendars));
  }

  filetest::ScratchFolder folder;
  std::function<int(CalendarCreator&)> act;
  // Must stay below act in the class: members are built in order and destroyed in reverse, so the
  // function outlives the seam that refers to it.
  orvanto::ScopedDialogSeam seam{std::make_unique<HeldCalendarCreator>(act)};
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  // The document manager owns the document; this pointer and the view's are borrowed and go stale
  // once the document is closed.
  ProjectDocument* document = nullptr;
  guitest::RecordingView* view = nullptr;
};

}  // namespace

TEST_F(CalendarWindow, InfoMenuOpensTheEditorOverTheFrameWithNothingSelected) {
  // A plain seam, not the held one, is asked here, so this is about the program's own answer.
  EXPECT_TRUE(DialogSeam().isAvailable(orvanto::DialogKind::CalendarCreator));
  wxMenuBar* bar = dynamic_cast<wxFrame*>(view->GetFrame())->GetMenuBar();
  EXPECT_TRUE(bar->FindItem(orvanto::command::Calendars)->IsEnabled());
  LogCapture log;
  // The expectations sit inside a callback and would pass silently if it never ran; this flag
  // catches that.
  bool reached = false;
  open([&](CalendarCreator& dialog) {
    reached = true;
    EXPECT_EQ(dialog.GetTitle(), "Calendar Creator");
    EXPECT_EQ(dialog.GetParent(), view->GetFrame());
    EXPECT_EQ(dialog.GetId(), CalendarCreator::kDialogId);
    EXPECT_EQ(rows(dialog), (std::vector<std::string>{"*5 Day", "6 Day", "7 Day"}));
    EXPECT_EQ(dialog.getSelectedEntry(), nullptr);
    // These act on a selected calendar, so without one they are disabled. Add needs no selection
    // and stays enabled.
    for (const int id : {CalendarCreator::kCopyId, CalendarCreator::kRemoveId, CalendarCreator::kSettingsPanelId}) {
      EXPECT_FALSE(enabled(dialog, id)) << id;
    }
    EXPECT_TRUE(enabled(dialog, CalendarCreator::kAddId));
    EXPECT_EQ(weekdays(dialog), "xxxxxxx");
    EXPECT_EQ(dialog.getNameField()->GetValue(), "");
    // Selecting shows the calendar; the default cannot be removed.
    dialog.selectRow(0);
    EXPECT_EQ(dialog.getNameField()->GetValue(), "5 Day");
    EXPECT_EQ(weekdays(dialog), "x.....x");
    EXPECT_FALSE(enabled(dialog, CalendarCreator::kRemoveId));
    EXPECT_FALSE(enabled(dialog, CalendarCreator::kSetDefaultId));
    EXPECT_TRUE(enabled(dialog, CalendarCreator::kCopyId));
    dialog.selectRow(1);
    EXPECT_EQ(weekdays(dialog), "x......");
    EXPECT_TRUE(enabled(dialog, CalendarCreator::kRemoveId));
    EXPECT_TRUE(enabled(dialog, CalendarCreator::kSetDefaultId));
    return wxID_CANCEL;
  });
  EXPECT_TRUE(reached);
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "User cancelled calendar changes"));
  EXPECT_FALSE(document->IsModified());
  // After Cancel the view has been told of no change at all, not even of one without effect.
  EXPECT_TRUE(view->updates.empty());
}

TEST_F(CalendarWindow, TheSeventhNonWorkWeekdayIsRefusedAndItsBoxCheckedAgain) {
  open([&](CalendarCreator& dialog) {
    dialog.selectRow(0);
    // Monday to Thursday join Sunday and Saturday, which makes six non-work weekdays and leaves
    // Friday as the last working one.
    for (int weekday = 1; weekday <= 4; ++weekday) clickWeekday(dialog, weekday);
    EXPECT_EQ(weekdays(dialog), "xxxxx.x");
    wxString told;
    wxString caption;
    // Friday would be the seventh. The click brings up a message box, which the macro answers
    // while it records text and caption.
    wxTEST_DIALOG(clickWeekday(dialog, 5), MessageAnswer(told, wxID_OK, &caption));
    EXPECT_EQ(caption, "Error Changing Workday");
    EXPECT_EQ(told,
              "Calendars can't have more than 6 of the 7 weekdays set as non-work.\nDoing so would make it impossible "
              "for any activities with this calendar assigned to them to finish.");
    EXPECT_TRUE(dialog.getWeekdayBox(5)->GetValue());
    int weekdayRules = 0;
    // Other kinds of rules may be in the same list, so the cast picks out the weekday ones. Six
    // means the refused Friday left no rule behind.
    for (const auto& rule : dialog.getSelectedEntry()->edited->getRules()) {
      weekdayRules += dynamic_cast<const schedule::InternalWeekly*>(rule.get()) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(weekdayRules, 6);
    // The click runs the dialog's own OK handling; the value returned next tells the caller how
    // the dialog ended.
    click(dialog, wxID_OK);
    return wxID_OK;
  });
  // The default had 2 rules and gained 4, and the refused seventh weekday is not among the 6.
  EXPECT_EQ(calendars(), (std::vector<std::string>{"5 Day[6]*", "6 Day[1]", "7 Day[0]"}));
  EXPECT_TRUE(document->IsModified());
}

TEST_F(CalendarWindow, TwoAddsMakeOkReportTheDuplicateName) {
  open([&](CalendarCreator& dialog) {
    click(dialog, CalendarCreator::kAddId);
    click(dialog, CalendarCreator::kAddId);
    EXPECT_EQ(rows(dialog), (std::vector<std::string>{"*5 Day", "6 Day", "7 Day", "New Calendar", "New Calendar"}));
    // A new calendar becomes the selected one, which is why the name field below renames the
    // second and not the first.
    EXPECT_EQ(dialog.getSelectedEntry(), dialog.edits().entries().back().get());
    wxString told;
    wxString caption;
    bool accepted = true;
    wxTEST_DIALOG(accepted = dialog.tryAccept(), MessageAnswer(told, wxID_OK, &caption));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(caption, "Cannot Modify Calendars");
    EXPECT_EQ(told,
              "Calendar names must be unique.  Please rename calendars with the following names:\n\nNew Calendar is "
              "used by 2 calendars");
    // A refused OK must not have written part of the edits, so the schedule still has its three
    // calendars.
    EXPECT_EQ(plan().getCalendars().size(), 3U);
    // Renamed through the name field, the second one goes through.
    dialog.getNameField()->SetValue("Night Shift");
    EXPECT_EQ(rows(dialog).back(), "Night Shift");
    // Clearing the field is what happens midway through retyping a name. The list keeps the last
    // name that was not empty, and no message appears.
    dialog.getNameField()->SetValue("");
    EXPECT_EQ(rows(dialog).back(), "Night Shift");
    EXPECT_TRUE(dialog.tryAccept());
    return wxID_OK;
  });
  // The added calendars follow the old ones in the order they were added, and both have no rules.
  EXPECT_EQ(calendars(),
            (std::vector<std::string>{"5 Day[2]*", "6 Day[1]", "7 Day[0]", "New Calendar[0]", "Night Shift[0]"}));
}

TEST_F(CalendarWindow, AnEmptyLabelIsRefusedAndTheEditVetoed) {
  open([&](CalendarCreator& dialog) {
    dialog.selectRow(2);
    // The end of an edit in the list is imitated by an event carrying the row and the new text, so
    // no edit box has to be opened.
    wxListEvent event(wxEVT_LIST_END_LABEL_EDIT, CalendarCreator::kListId);
    event.SetEventObject(dialog.getList());
    event.m_item.SetId(2);
    event.m_item.SetText("");
    wxString told;
    wxString caption;
    wxTEST_DIALOG(dialog.getList()->GetEventHandler()->ProcessEvent(event), MessageAnswer(told, wxID_OK, &caption));
    EXPECT_EQ(caption, "Change Calendar Name");
    EXPECT_EQ(told, "Calendars must have a name.");
    // The veto is what makes the list keep the old label.
    EXPECT_FALSE(event.IsAllowed());
    // The event is used again and still carries the veto, so it is allowed first. That it remains
    // allowed shows the handler accepted the second name.
    event.Allow();
    event.m_item.SetText("Every Day");
    dialog.getList()->GetEventHandler()->ProcessEvent(event);
    EXPECT_TRUE(event.IsAllowed());
    EXPECT_EQ(dialog.getNameField()->GetValue(), "Every Day");
    EXPECT_EQ(dialog.getSelectedEntry()->edited->getName(), "Every Day");
    return wxID_CANCEL;
  });
  // The accepted rename was made on the editor's copy, so Cancel leaves "7 Day" in the schedule.
  EXPECT_EQ(calendars(), (std::vector<std::string>{"5 Day[2]*", "6 Day[1]", "7 Day[0]"}));
}

// The month shows the selected calendar's non-work days; the toggle button
// names what it will do to the selected day.
TEST_F(CalendarWindow, TheMonthShowsNonWorkDaysAndTheToggleChangesThem) {
  open([&](CalendarCreator& dialog) {
    // The day is chosen before a calendar is selected, so the selection itself has to mark the
    // month and set the button's label.
    showDay(dialog, date(2024, Mar, 10));  // a Sunday
    dialog.selectRow(0);
    // The 9th is a Saturday, the 10th a Sunday and the 11th a Monday, so "5 Day" marks the first
    // two.
    EXPECT_TRUE(markedNonWork(dialog, 9));
    EXPECT_TRUE(markedNonWork(dialog, 10));
    EXPECT_FALSE(markedNonWork(dialog, 11));
    EXPECT_EQ(dialog.getToggleDay()->GetLabel(), "Set as Workday");
    showDay(dialog, date(2024, Mar, 13));
    EXPECT_EQ(dialog.getToggleDay()->GetLabel(), "Set as Non-Work");
    // Only this Wednesday becomes non-work. The weekday boxes read further down still show
    // Wednesday checked.
    click(dialog, CalendarCreator::kToggleDayId);
    EXPECT_TRUE(markedNonWork(dialog, 13));
    EXPECT_EQ(dialog.getToggleDay()->GetLabel(), "Set as Workday");
    // Making a Sunday working takes every Sunday's rule away.
    showDay(dialog, date(2024, Mar, 17));
    click(dialog, CalendarCreator::kToggleDayId);
    // The Sunday box is checked again and the 24th, another Sunday, has lost its mark, so the
    // change was not limited to the 17th.
    EXPECT_EQ(weekdays(dialog), "......x");
    EXPECT_FALSE(markedNonWork(dialog, 24));
    // Another month, reached as the calendar's arrows reach it.
    showDay(dialog, date(2024, Apr, 14), wxEVT_CALENDAR_PAGE_CHANGED);
    // The marks are worked out again for April: the 13th is a Saturday and still off, the 14th a
    // Sunday and now a workday.
    EXPECT_TRUE(markedNonWork(dialog, 13));
    EXPECT_FALSE(markedNonWork(dialog, 14));
    // Without a selection every day is grey.
    dialog.selectRow(-1);
    const wxCalendarDateAttr* attr = dialog.getMonth()->GetAttr(13);
    EXPECT_NE(attr, nullptr);
    if (attr != nullptr) {
      EXPECT_NE(attr->GetTextColour(), CalendarCreator::kNonWorkColour);
      EXPECT_NE(attr->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    }
    return wxID_CANCEL;
  });
  EXPECT_EQ(calendars(), (std::vector<std::string>{"5 Day[2]*", "6 Day[1]", "7 Day[0]"}));
}

// "Repeat..." on a day of no recurrence starts a monthly rule on that day; on
// a day of a recurrence it edits that rule, and on a day of a rule of another
// kind it starts a new one, leaving that rule alone.
TEST_F(CalendarWindow, RepeatOpensTheRecurrenceOfTheSelectedDay) {
  // Added to the schedule before the editor opens, so it is part of what the editor copies. It
  // starts in 2030 and leaves the days of 2024 used below untouched.
  plan().getCalendarByName("7 Day")->addNonWork(std::make_shared<calendartest::EveryDayFrom>(date(2030, Mar, 1)));
  open([&](CalendarCreator& dialog) {
    dialog.selectRow(2);
    showDay(dialog, date(2024, Mar, 13));
    wxString opened;
    // The recurrence dialog is modal inside the editor, so the macro answers it while the editor
    // stays open behind it.
    wxTEST_DIALOG(dialog.repeat(), RecurrenceAnswer([&](CalendarRecurrence& recurrence) {
                    opened = recurrence.GetTitle() + " " + recurrence.getFrequency()->GetStringSelection();
                    EXPECT_EQ(recurrence.GetParent(), &dialog);
                    EXPECT_TRUE(recurrence.getDayOfMonth()->GetValue());
                    EXPECT_TRUE(recurrence.getSnap()->GetValue());
                    // Choice 1 is the weekly one, as the next opening of the rule confirms.
                    recurrence.getFrequency()->SetSelection(1);
                    return RecurrenceAnswer::pressOk(recurrence);
                  }));
    EXPECT_EQ(opened, "Non-Work Recurrence Monthly");
    // Every Wednesday from the 13th.
    EXPECT_TRUE(markedNonWork(dialog, 20));
    EXPECT_FALSE(markedNonWork(dialog, 12));
    // The 27th belongs to the weekly rule without being its first day. "Weekly" below shows that
    // this rule was opened, since a new one would start as monthly.
    showDay(dialog, date(2024, Mar, 27));
    wxTEST_DIALOG(dialog.repeat(), RecurrenceAnswer([&](CalendarRecurrence& recurrence) {
                    opened = recurrence.getFrequency()->GetStringSelection();
                    recurrence.getAfter()->SetValue(true);
                    // Two occurrences are the 13th and the 20th, so the 27th is free again.
                    recurrence.getOccurrences()->SetValue(2);
                    return RecurrenceAnswer::pressOk(recurrence);
                  }));
    EXPECT_EQ(opened, "Weekly");
    EXPECT_TRUE(markedNonWork(dialog, 20));
    EXPECT_FALSE(markedNonWork(dialog, 27));
    // Cancel changes nothing.
    wxTEST_DIALOG(dialog.repeat(), RecurrenceAnswer([](CalendarRecurrence&) { return wxID_CANCEL; }));
    // One is the rule from 2030 and the other the weekly one: editing replaced the rule instead of
    // adding a second.
    EXPECT_EQ(dialog.getSelectedEntry()->edited->getRules().size(), 2U);
    showDay(dialog, date(2030, Mar, 5));
    wxTEST_DIALOG(
        dialog.repeat(), RecurrenceAnswer([&](CalendarRecurrence& recurrence) {
          opened = recurrence.getFrequency()->GetStringSelection();
          // The proposal begins on the selected 5 March and not on 1 March, where the other rule
          // starts, so nothing is taken over from that rule.
          EXPECT_TRUE(recurrence.getRule()->equals(schedule::Monthly(date(2030, Mar, 5), kNoEnd, 1, 0, true, 0)));
          return wxID_CANCEL;
        }));
    EXPECT_EQ(opened, "Monthly");
    EXPECT_TRUE(dialog.tryAccept());
    return wxID_OK;
  });
  const auto& rules = plan().getCalendarByName("7 Day")->getRules();
  ASSERT_EQ(rules.size(), 2U);
  // The rule still starts on the 13th, although it was last edited from the 27th, and it keeps its
  // second place behind the rule from 2030.
  EXPECT_TRUE(rules.at(1)->equals(schedule::Weekly(date(2024, Mar, 13), kNoEnd, 1, 2)));
}

// Undoing an older command could give an activity a calendar that is gone:
// the history is cleared, and the calendars as left are what is saved.
TEST_F(CalendarWindow, RemovingACalendarClearsTheHistoryAndSaves) {
  wxCommandProcessor* processor = document->GetCommandProcessor();
  // Submit takes ownership of the command. The history needs an entry first, or clearing it could
  // not be seen.
  ASSERT_TRUE(processor->Submit(new MarkCommand));
  ASSERT_TRUE(processor->CanUndo());
  LogCapture log;
  open([&](CalendarCreator& dialog) {
    dialog.selectRow(1);
    click(dialog, CalendarCreator::kRemoveId);
    EXPECT_EQ(rows(dialog), (std::vector<std::string>{"*5 Day", "7 Day"}));
    EXPECT_EQ(dialog.getSelectedEntry(), nullptr);
    // Removing "6 Day" moved the others up, so row 1 is now "7 Day". The removal also left nothing
    // selected, so the row has to be picked again.
    dialog.selectRow(1);
    click(dialog, CalendarCreator::kSetDefaultId);
    EXPECT_EQ(rows(dialog), (std::vector<std::string>{"5 Day", "*7 Day"}));
    EXPECT_TRUE(dialog.tryAccept());
    return wxID_OK;
  });
  EXPECT_FALSE(processor->CanUndo());
  // CanUndo() would also be false for a command that was merely undone; an empty list shows the
  // history is really gone.
  EXPECT_TRUE(processor->GetCommands().IsEmpty());
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "Undo history cleared: calendars were removed"));
  EXPECT_EQ(calendars(), (std::vector<std::string>{"5 Day[2]", "7 Day[0]*"}));
  // The activity lost its assigned calendar and now follows the default, which is "7 Day" since
  // the same editing session.
  EXPECT_EQ(calendarOf("A110"), "default");
  EXPECT_TRUE(document->IsModified());
  ASSERT_FALSE(view->updates.empty());
  EXPECT_EQ(view->updates.back(), "6150 info > calendars");

  // The rest saves, closes and reads the file back, to show that the removal and the new default
  // are in the file and not only in memory.
  const std::string path = (folder.path() / "saved.ovx").string();
  ASSERT_TRUE(document->OnSaveDocument(path));
  ASSERT_TRUE(manager->CloseDocuments(true));
  wxtest::pumpPending();
  // Without wxDOC_NEW the manager opens the existing file. The old document was closed above, so
  // the pointer has to be replaced before plan() and calendars() are used again.
  document = dynamic_cast<ProjectDocument*>(manager->CreateDocument(path, wxDOC_SILENT));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(calendars(), (std::vector<std::string>{"5 Day[2]", "7 Day[0]*"}));
  EXPECT_EQ(calendarOf("A110"), "default");
}

// Without a removal the history stays.
TEST_F(CalendarWindow, EditsWithoutARemovalKeepTheHistory) {
  wxCommandProcessor* processor = document->GetCommandProcessor();
  ASSERT_TRUE(processor->Submit(new MarkCommand));
  LogCapture log;
  open([&](CalendarCreator& dialog) {
    click(dialog, CalendarCreator::kAddId);
    dialog.selectRow(1);
    // The copy becomes the selected calendar, so the Remove that follows acts on it and not on "6
    // Day".
    click(dialog, CalendarCreator::kCopyId);
    click(dialog, CalendarCreator::kRemoveId);  // the copy: never in the schedule
    EXPECT_TRUE(dialog.tryAccept());
    return wxID_OK;
  });
  // Removing a calendar that existed only in the editor cannot strand an older command, so the
  // history survives.
  EXPECT_TRUE(processor->CanUndo());
  EXPECT_FALSE(log.contains(google::GLOG_INFO, "Undo history cleared"));
  EXPECT_EQ(calendars(), (std::vector<std::string>{"5 Day[2]*", "6 Day[1]", "7 Day[0]", "New Calendar[0]"}));
  // A110 keeps its calendar, which proves that the copy was removed and not the original it was
  // made from.
  EXPECT_EQ(calendarOf("A110"), "6 Day");
}

TEST_F(CalendarWindow, RefusedRemovalAndDefaultLeaveTheListAlone) {
  open([&](CalendarCreator& dialog) {
    dialog.selectRow(0);
    wxString told;
    wxString caption;
    // Both methods are called directly because their buttons are disabled for the default
    // calendar, so the refusal inside each is tested on its own.
    wxTEST_DIALOG(dialog.removeCalendar(), MessageAnswer(told, wxID_OK, &caption));
    EXPECT_EQ(caption, "Error Deleting Calendar");
    wxTEST_DIALOG(dialog.setDefault(), MessageAnswer(told, wxID_OK, &caption));
    EXPECT_EQ(caption, "Error Setting Default Calendar");
    EXPECT_EQ(rows(dialog), (std::vector<std::string>{"*5 Day", "6 Day", "7 Day"}));
    // A copy of the default is not the default and clashes by name.
    click(dialog, CalendarCreator::kCopyId);
    // The copy goes to the end of the list under the same name and without the default's picture.
    EXPECT_EQ(rows(dialog), (std::vector<std::string>{"*5 Day", "6 Day", "7 Day", "5 Day"}));
    wxTEST_DIALOG(dialog.tryAccept(), MessageAnswer(told, wxID_OK, &caption));
    EXPECT_EQ(told,
              "Calendar names must be unique.  Please rename calendars with the following names:\n\n5 Day is used by "
              "2 calendars");
    return wxID_CANCEL;
  });
  // The copy made above is dropped by Cancel along with the editor.
  EXPECT_EQ(calendars(), (std::vector<std::string>{"5 Day[2]*", "6 Day[1]", "7 Day[0]"}));
}
