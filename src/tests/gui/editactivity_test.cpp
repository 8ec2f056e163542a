// The activity editor pane in a real project window: what it shows for the
// selection, the fields that follow as the planner types, the commit as one
// "Activity Change", and the rows, choices and enables of each selection.

#include "activityeditorwindow.h"
#include "calendar.h"
#include "view/dockmanager.h"

#include <boost/date_time/posix_time/posix_time.hpp>

namespace {

using editing::FormRow;
using orvanto::EditActivity;

class EditActivityTest : public ActivityEditorWindow {};

// All the dates in this suite lie in March 2025, where the 3rd is a Monday and the 8th and 9th are
// a weekend.
boost::gregorian::date march(int dayOfMonth) { return boost::gregorian::date(2025, 3, dayOfMonth); }

boost::gregorian::date shownDay(wxDatePickerCtrl* picker) {
  const wxDateTime value = picker->GetValue();
  // An empty picker gives the default date, which is not a date at all and so equals no day of
  // March.
  if (!value.IsValid()) return boost::gregorian::date();
  // wxDateTime counts months from zero and the Gregorian date from one.
  return boost::gregorian::date(value.GetYear(), value.GetMonth() + 1, value.GetDay());
}

TEST_F(EditActivityTest, TypingTheOriginalDurationMovesTheFinishAndMarksTheRows) {
  open();
  select({"A100"});
  EXPECT_EQ(text(EditActivity::IdField), "A100");
  EXPECT_EQ(text(EditActivity::DescriptionField), "Task A");
  EXPECT_EQ(text(EditActivity::BudgetField), "10.00");
  EXPECT_EQ(text(EditActivity::AccountField), "Total Project");
  EXPECT_EQ(shownDay(control<wxDatePickerCtrl>(EditActivity::FinishDate)), march(7));
  EXPECT_EQ(view->getTaskNotes()->getNotes(), "Check the piles");
  wxButton* enter = control<wxButton>(EditActivity::EnterButton);
  wxButton* cancel = control<wxButton>(EditActivity::CancelButton);
  // IsThisEnabled reads the button's own state, whatever its parents' state is.
  EXPECT_FALSE(enter->IsThisEnabled());

  typeInto(field(EditActivity::OriginalDurationField), "7");
  // Five working days from Monday the 3rd end on Friday the 7th. Seven skip the weekend and end on
  // Tuesday the 11th.
  EXPECT_EQ(shownDay(control<wxDatePickerCtrl>(EditActivity::FinishDate)), march(11));
  EXPECT_EQ(text(EditActivity::RemainingDurationField), "7");
  // Bold marks the field that was typed into and italic the fields that followed from it; an
  // untouched field stays normal.
  EXPECT_EQ(mark(FormRow::OriginalDuration), "bold");
  EXPECT_EQ(mark(FormRow::Finish), "italic");
  EXPECT_EQ(mark(FormRow::RemainingDuration), "italic");
  EXPECT_EQ(mark(FormRow::Start), "normal");
  EXPECT_TRUE(enter->IsThisEnabled());
  EXPECT_TRUE(cancel->IsThisEnabled());
  // Until the commit, the edit lives in the pane alone: there is no command to undo and the stored
  // duration is still 5.
  EXPECT_EQ(commandCount(), 0u);
  EXPECT_EQ(activity("A100").getOriginalDuration().count, 5);

  // Typing the old value back clears the marks and disables the buttons, because an edit counts by
  // its difference from what was loaded, not by the typing.
  typeInto(field(EditActivity::OriginalDurationField), "5");
  for (FormRow row : {FormRow::OriginalDuration, FormRow::Finish, FormRow::RemainingDuration, FormRow::Start}) {
    EXPECT_EQ(mark(row), "normal") << static_cast<int>(row);
  }
  EXPECT_FALSE(enter->IsThisEnabled());
  EXPECT_FALSE(cancel->IsThisEnabled());
}

TEST_F(EditActivityTest, TheEnterKeyCommitsOneUndoableChangeAndWalksOn) {
  open();
  select({"A100"});
  typeInto(field(EditActivity::OriginalDurationField), "7");
  press(field(EditActivity::OriginalDurationField), WXK_RETURN);

  ASSERT_EQ(commandCount(), 1u);
  EXPECT_EQ(lastCommandLabel(), "Activity Change");
  EXPECT_EQ(activity("A100").getOriginalDuration().count, 7);
  // The stored finish is the day after the last working day: the picker shows the 11th and the
  // plan holds the 12th. The successor can therefore start on that same 12th, and its five working
  // days, 12 to 14 and 17 to 18, end as the 19th.
  EXPECT_EQ(activity("A100").getCurrentFinish(), day(12));
  EXPECT_EQ(activity("A110").getCurrentStart(), day(12));
  EXPECT_EQ(activity("A110").getCurrentFinish(), day(19));
  // After the commit, the key moves the selection to the next row and gives the focus back to the
  // list, so a planner can go on by keyboard.
  EXPECT_EQ(selectedIds(), std::vector<std::string>{"A110"});
  EXPECT_EQ(text(EditActivity::IdField), "A110");
  EXPECT_EQ(wxWindow::FindFocus(), view->getListControlView());

  // One undo has to take back both the duration and the successor's dates, as they were committed
  // as one command.
  document->GetCommandProcessor()->Undo();
  wxtest::pumpPending();
  EXPECT_EQ(activity("A100").getOriginalDuration().count, 5);
  // The original finish is stored as Saturday the 8th, so the successor starts on Monday the 10th.
  EXPECT_EQ(activity("A110").getCurrentStart(), day(10));
}

// An activity nobody edited never commits: the controls cannot always show a
// stored value exactly, and what they showed is what the edits are compared
// with.
TEST_F(EditActivityTest, LoadingAnActivityChangesNothing) {
  using Adjust = std::function<void(schedule::ProjectManager&)>;
  // Turns a change to one activity into a change to the project: the activity is built, shaped and
  // only then added, so the plan stores it in its final form. The shape is captured by copy,
  // because the returned function outlives this call.
  const auto added = [](std::function<void(schedule::ActivityManager&, schedule::Activity&)> shape) {
    return Adjust([shape](schedule::ProjectManager& project) {
      schedule::ActivityManager& plan = *project.getActiveActivityManager();
      schedule::Activity x = task("X", "Extra", 3, 8, 5);
      shape(plan, x);
      const schedule::Activity* stored = plan.addActivity(x);
      // A failed assertion returns from this inner function only, and the test body goes on from
      // there.
      ASSERT_NE(stored, nullptr);
    });
  };
  struct Case {
    const char* name;
    const char* id;
    Adjust adjust;
  };
  const Case cases[] = {
      {"a task", "A100", {}},
      {"a successor", "A110", {}},
      {"a finish milestone", "A120", {}},
      {"hours", "X", added([](schedule::ActivityManager&, schedule::Activity& x) {
         // The assignment replaces the whole activity to change its base unit, so the dates and
         // durations have to be set again afterwards.
         x = schedule::Activity("X", schedule::BaseUnit::Hours);
         const schedule::Instant start = day(3) + boost::posix_time::hours(8);
         x.setCurrentStart(start);
         // From 08:00 to 17:00 on each of two days makes the 18 hours given below.
         x.setCurrentFinish(day(4) + boost::posix_time::hours(17));
         x.setOriginalDuration(schedule::BaseSpan(18, schedule::BaseUnit::Hours));
         x.setRemainingDuration(schedule::BaseSpan(18, schedule::BaseUnit::Hours));
       })},
      {"a budget of a fraction of a cent", "X",
       added([](schedule::ActivityManager&, schedule::Activity& x) { x.setTotalCost(schedule::currency_t(12'345)); })},
      {"an explicit billed cost", "X", added([](schedule::ActivityManager&, schedule::Activity& x) {
         x.setBilled(schedule::currency_t(3'333), true);
       })},
      {"notes with CR LF", "X",
       added([](schedule::ActivityManager&, schedule::Activity& x) { x.setNotes("one\r\ntwo"); })},
      {"a description that is not UTF-8", "X", added([](schedule::ActivityManager&, schedule::Activity& x) {
         // The text is split because a hex escape takes in every hex digit after it, and "e" is
         // one. The byte DF opens a two-byte UTF-8 sequence, which an "e" cannot complete, so the
         // text is not valid UTF-8.
         x.setDescription(
             "Stra\xDF"
             "e");
       })},
      {"on 7 Day", "X",
       [](schedule::ProjectManager& project) {
         schedule::ActivityManager& plan = *project.getActiveActivityManager();
         // The calendar is assigned to the stored activity that addActivity returns, not to the
         // one passed in. Seven days from the 3rd run through the weekend to the 9th, stored as
         // the 10th.
         const schedule::Activity* x = plan.addActivity(task("X", "Extra", 3, 10, 7));
         plan.assignCalendar(x, plan.getCalendarByName("7 Day"));
       }},
      {"on the second of two calendars of one name", "X",
       [](schedule::ProjectManager& project) {
         schedule::ActivityManager& plan = *project.getActiveActivityManager();
         auto first = std::make_shared<schedule::Calendar>(*plan.getCalendarByName("5 Day"));
         first->setName("Crew");
         // Two calendars share the name "Crew" and the activity uses the second. Matching by name
         // could pick the first, and the pane would then see a change that nobody made.
         auto second = std::make_shared<schedule::Calendar>(*plan.getCalendarByName("5 Day"));
         second->setName("Crew");
         plan.addCalendar(first);
         plan.addCalendar(second);
         plan.assignCalendar(plan.addActivity(task("X", "Extra", 3, 8, 5)), second);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // For the first three cases the function is empty and the project opens as the fixture builds
    // it.
    open(c.adjust);
    select({c.id});
    ASSERT_EQ(text(EditActivity::IdField), c.id);
    // All rows are checked, since a value that loses something on its way into a control would
    // show up as an edit in its own row.
    for (std::size_t row = 0; row < editing::kFormRowCount; ++row) {
      EXPECT_EQ(mark(static_cast<FormRow>(row)), "normal") << row;
    }
    EXPECT_FALSE(control<wxButton>(EditActivity::EnterButton)->IsThisEnabled());
    EXPECT_FALSE(control<wxButton>(EditActivity::CancelButton)->IsThisEnabled());
    // A false result means that there was nothing to commit.
    EXPECT_FALSE(editor->enter());
    // Up, since Down from the last row inserts an activity.
    press(field(EditActivity::DescriptionField), WXK_UP);
    EXPECT_EQ(commandCount(), 0u);
    EXPECT_FALSE(document->IsModified());
    // Each case opens its own window, so the last one is closed by hand. The framework calls
    // TearDown once more after the test, so it must also work when the window is already closed.
    TearDown();
  }
}

TEST_F(EditActivityTest, AFinishMilestoneShowsOnlyItsFinishRows) {
  open();
  select({"A120"});
  // A finish milestone has no start and no duration, so the controls that depend on them are
  // hidden, and their labels with them.
  for (int id : {EditActivity::StartDate, EditActivity::StartActual, EditActivity::OriginalDurationField,
                 EditActivity::RemainingDurationField, EditActivity::OnSchedule, EditActivity::PercentCompleteField,
                 EditActivity::PercentKind}) {
    EXPECT_FALSE(control(id)->IsShown()) << id;
  }
  for (FormRow row :
       {FormRow::Start, FormRow::OriginalDuration, FormRow::RemainingDuration, FormRow::PercentComplete}) {
    EXPECT_FALSE(editor->getLabel(row)->IsShown()) << static_cast<int>(row);
  }
  EXPECT_TRUE(control(EditActivity::FinishDate)->IsShown());
  // The constraints on the start are left out of the list, not just disabled.
  EXPECT_EQ(items(choice(EditActivity::ConstraintChoice)),
            (std::vector<std::string>{"None", "As late as possible", "Finish no earlier", "Finish no later",
                                      "Must finish on"}));
}

TEST_F(EditActivityTest, SeveralSelectedActivitiesLeaveThePaneEmptyAndDisabled) {
  open();
  // One activity is loaded first, so the empty fields below show that its values were cleared and
  // not merely never filled.
  select({"A100"});
  select({"A100", "A110"});
  EXPECT_FALSE(editor->IsThisEnabled());
  EXPECT_FALSE(view->getTaskNotes()->getNotesField()->IsThisEnabled());
  for (int id : {EditActivity::IdField, EditActivity::DescriptionField, EditActivity::OriginalDurationField,
                 EditActivity::BudgetField, EditActivity::AccountField}) {
    EXPECT_EQ(text(id), "") << id;
  }
  EXPECT_TRUE(control<wxCheckBox>(EditActivity::Calculated)->GetValue());
  for (int id : {EditActivity::TypeChoice, EditActivity::ConstraintChoice, EditActivity::CalendarChoice}) {
    // The choices lose their entries as well, so no type, constraint or calendar of the earlier
    // activity can still be picked.
    EXPECT_EQ(choice(id)->GetCount(), 0u) << id;
  }
  EXPECT_FALSE(control(EditActivity::StartDate)->IsShown());
  EXPECT_FALSE(control(EditActivity::FinishDate)->IsShown());
  for (std::size_t row = 0; row < editing::kFormRowCount; ++row) {
    EXPECT_EQ(mark(static_cast<FormRow>(row)), "normal") << row;
  }
  EXPECT_FALSE(editor->enter());
  EXPECT_EQ(commandCount(), 0u);
}

TEST_F(EditActivityTest, TheCalendarChoiceAssignsTheCalendarItCarries) {
  // The extra calendar's name looks like the entry for the default calendar, so the choice has to
  // go by the calendar behind an entry and not by its text.
  open([](schedule::ProjectManager& project) {
    schedule::ActivityManager& plan = *project.getActiveActivityManager();
    auto nights = std::make_shared<schedule::Calendar>(*plan.getCalendarByName("7 Day"));
    nights->setName("Default (Nights)");
    plan.addCalendar(nights);
  });
  select({"A100"});
  wxChoice* calendars = choice(EditActivity::CalendarChoice);
  // The first entry stands for whatever the project's default is, and "5 Day" follows again as an
  // explicit choice of that same calendar.
  EXPECT_EQ(items(calendars),
            (std::vector<std::string>{"Default (5 Day)", "5 Day", "6 Day", "7 Day", "Default (Nights)"}));
  EXPECT_EQ(calendars->GetSelection(), 0);

  pick(calendars, "7 Day");
  EXPECT_EQ(mark(FormRow::Calendar), "bold");
  ASSERT_TRUE(editor->enter());
  EXPECT_EQ(plan().getCalendar(&activity("A100"))->getName(), "7 Day");
  // An explicitly assigned calendar no longer follows the project's default.
  EXPECT_FALSE(plan().usesDefaultCalendar(&activity("A100")));

  select({"A100"});
  // SetSelection sends no event, so it is the pick that follows which tells the pane.
  calendars->SetSelection(0);
  pick(calendars, "Default (5 Day)");
  ASSERT_TRUE(editor->enter());
  EXPECT_TRUE(plan().usesDefaultCalendar(&activity("A100")));

  select({"A100"});
  pick(calendars, "Default (Nights)");
  ASSERT_TRUE(editor->enter());
  // This would be true if an entry beginning with "Default (" were taken for the default one.
  EXPECT_FALSE(plan().usesDefaultCalendar(&activity("A100")));
  EXPECT_EQ(plan().getCalendar(&activity("A100"))->getName(), "Default (Nights)");
}

TEST_F(EditActivityTest, ATypeWithoutAStartDropsTheStartConstraint) {
  open([](schedule::ProjectManager& project) {
    // Set while the project is being prepared, so the constraint is part of the loaded values and
    // not an edit.
    schedule::Activity* a100 = project.getActiveActivityManager()->findActivityById("A100");
    a100->setConstraint(schedule::ConstraintType::MustStartOn, day(3));
  });
  select({"A100"});
  EXPECT_TRUE(control(EditActivity::ConstraintDate)->IsShown());
  // A finish milestone cannot keep "must start on", so the choice falls back to "None", and the
  // constraint's date, which then has no meaning, is hidden.
  pick(choice(EditActivity::TypeChoice), "Finish Milestone");
  EXPECT_EQ(items(choice(EditActivity::ConstraintChoice)),
            (std::vector<std::string>{"None", "As late as possible", "Finish no earlier", "Finish no later",
                                      "Must finish on"}));
  EXPECT_EQ(choice(EditActivity::ConstraintChoice)->GetStringSelection(), "None");
  EXPECT_FALSE(control(EditActivity::ConstraintDate)->IsShown());
  EXPECT_FALSE(control(EditActivity::StartDate)->IsShown());
}

TEST_F(EditActivityTest, BoldingALabelLeavesThePaneItsSize) {
  open();
  select({"A100"});
  // Bold text is usually wider, so a label that did not reserve the room would push the pane's
  // layout outwards.
  const wxSize before = editor->GetSizer()->GetMinSize();
  typeInto(field(EditActivity::RemainingDurationField), "3");
  // Stops the test if the label never turned bold, as the size comparison would then prove
  // nothing.
  ASSERT_EQ(mark(FormRow::RemainingDuration), "bold");
  EXPECT_EQ(editor->GetSizer()->GetMinSize(), before);
}

TEST_F(EditActivityTest, ATakenIdIsRedAndCommitsNothing) {
  open();
  select({"A100"});
  // A110 is already in the plan. The field counts as edited, hence bold, and the red says that the
  // value cannot be taken, which blocks both the button and a direct call to enter.
  typeInto(field(EditActivity::IdField), "A110");
  EXPECT_EQ(mark(FormRow::Id), "bold red");
  EXPECT_FALSE(control<wxButton>(EditActivity::EnterButton)->IsThisEnabled());
  EXPECT_FALSE(editor->enter());
  EXPECT_EQ(commandCount(), 0u);
  // The edit stays until the selection moves.
  EXPECT_EQ(text(EditActivity::IdField), "A110");
}

TEST_F(EditActivityTest, CancelDropsTheEdits) {
  open();
  select({"A100"});
  typeInto(field(EditActivity::DescriptionField), "Piles");
  // Escape in a field works as Cancel: the loaded text returns, the mark goes, and the focus moves
  // back to the list.
  press(field(EditActivity::DescriptionField), WXK_ESCAPE);
  EXPECT_EQ(text(EditActivity::DescriptionField), "Task A");
  EXPECT_EQ(mark(FormRow::Description), "normal");
  EXPECT_EQ(commandCount(), 0u);
  EXPECT_EQ(wxWindow::FindFocus(), view->getListControlView());
}

TEST_F(EditActivityTest, NotesAreCommittedWithTheActivity) {
  open();
  select({"A100"});
  orvanto::TaskNotes* notes = view->getTaskNotes();
  wxTextCtrl* notesField = notes->getNotesField();
  wxButton* save = dynamic_cast<wxButton*>(notes->FindWindow(wxID_OK));
  wxButton* discard = dynamic_cast<wxButton*>(notes->FindWindow(wxID_CANCEL));
  // The casts give null when a button is missing or is of another type, so the test stops here
  // before using it.
  ASSERT_TRUE(save && discard);
  EXPECT_FALSE(save->IsThisEnabled());
  typeInto(notesField, "Check the piles twice");
  EXPECT_TRUE(save->IsThisEnabled());
  // The notes belong to the same pending edit as the form, so typing in one pane enables the
  // commit button of the other.
  EXPECT_TRUE(control<wxButton>(EditActivity::EnterButton)->IsThisEnabled());

  wxCommandEvent discarded(wxEVT_BUTTON, wxID_CANCEL);
  discarded.SetEventObject(discard);
  // A button event climbs from the button through its parents, so the notes pane receives it as if
  // it had been clicked.
  discard->GetEventHandler()->ProcessEvent(discarded);
  EXPECT_EQ(notes->getNotes(), "Check the piles");
  EXPECT_FALSE(save->IsThisEnabled());

  // The text is typed again because the discard dropped it.
  typeInto(notesField, "Check the piles twice");
  wxCommandEvent saved(wxEVT_BUTTON, wxID_OK);
  saved.SetEventObject(save);
  save->GetEventHandler()->ProcessEvent(saved);
  // Saving the notes goes through the activity's commit and makes one command; the discard before
  // it made none.
  ASSERT_EQ(commandCount(), 1u);
  EXPECT_EQ(activity("A100").getNotes(), "Check the piles twice");
  EXPECT_FALSE(save->IsThisEnabled());
}

}  // namespace

namespace {

TEST_F(EditActivityTest, TheNotesPaneHidesInsteadOfClosing) {
  open();
  orvanto::TaskNotes* notes = view->getTaskNotes();
  // The reference leads into the dock manager's own record, so the later checks see the pane's
  // current state. An unknown name would give a record that is not ok.
  wxAuiPaneInfo& pane = view->getDockManager()->GetPane("tasknotes");
  ASSERT_TRUE(pane.IsOk());
  view->toggleDockPane("tasknotes");
  ASSERT_TRUE(pane.IsShown());

  wxCloseEvent close(wxEVT_CLOSE_WINDOW, notes->GetId());
  // The handler is expected to refuse the close and hide the pane instead, which keeps the notes
  // window alive for the next toggle.
  close.SetCanVeto(true);
  close.SetEventObject(notes);
  notes->GetEventHandler()->ProcessEvent(close);
  EXPECT_TRUE(close.GetVeto());
  EXPECT_FALSE(pane.IsShown());

  // Shown again first, so that the hiding checked below is the work of the F8 key.
  view->toggleDockPane("tasknotes");
  ASSERT_TRUE(pane.IsShown());
  wxKeyEvent f8(wxEVT_CHAR_HOOK);
  f8.m_keyCode = WXK_F8;
  f8.SetEventObject(notes->getNotesField());
  // The event starts at the text field, where the focus would be while typing, and climbs to the
  // parents until one handles it.
  notes->getNotesField()->GetEventHandler()->ProcessEvent(f8);
  EXPECT_FALSE(pane.IsShown());
}

}  // namespace
