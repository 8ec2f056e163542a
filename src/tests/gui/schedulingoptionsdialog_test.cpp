// The scheduling options dialog in a real toolkit: how it shows a layout's
// options, what each control changes, and which choices the status allows.

#include "dialogs/schedulingoptionsdialog.h"
#include "dialogs/dialogseam.h"
#include "scheduleoptions.h"
#include "scheduleoptionstesting.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>

#include <cstdint>
#include <functional>
#include <string>

using namespace orvanto;
using schedule::ScheduleOptions;
using scheduleoptionstest::describe;
using scheduleoptionstest::optionsWith;

namespace {

// Each control's state: "+" on or checked, "-" off, and "(off)" when disabled;
// in the order current, retained, override, master, data date, actuals,
// constraints; then the durations choice.
std::string controls(const SchedulingOptionsDialog& dialog) {
  std::string text;
  const auto add = [&text](const wxWindow& control, bool on) {
    text += std::string(on ? "+" : "-") + (control.IsEnabled() ? "" : "(off)") + " ";
  };
  add(*dialog.getStatusOnCurrent(), dialog.getStatusOnCurrent()->GetValue());
  add(*dialog.getRetainedLogic(), dialog.getRetainedLogic()->GetValue());
  add(*dialog.getProgressOverride(), dialog.getProgressOverride()->GetValue());
  add(*dialog.getStatusOnMaster(), dialog.getStatusOnMaster()->GetValue());
  add(*dialog.getIgnoreDataDate(), dialog.getIgnoreDataDate()->GetValue());
  add(*dialog.getIgnoreActuals(), dialog.getIgnoreActuals()->GetValue());
  add(*dialog.getIgnoreConstraints(), dialog.getIgnoreConstraints()->GetValue());
  return text + std::to_string(dialog.getDurations()->GetSelection());
}

// As a click does: the button comes on, its partner goes off, and the button
// tells its listeners.
void choose(wxRadioButton& button) {
  button.SetValue(true);
  wxtest::fire(button, wxEVT_RADIOBUTTON);
}

void toggle(wxCheckBox& box) {
  box.SetValue(!box.GetValue());
  wxtest::fire(box, wxEVT_CHECKBOX);
}

void pick(wxRadioBox& box, int choice) {
  box.SetSelection(choice);
  wxtest::fire(box, wxEVT_RADIOBOX);
}

// The seam's dialog over no parent, answered in place by `planner` with OK.
ScheduleOptions confirmed(const ScheduleOptions& options,
                          const std::function<void(SchedulingOptionsDialog&)>& planner) {
  SchedulingOptionsAnswer answer{options};
  const int result = showSchedulingOptionsDialog({nullptr, "Scheduling Options", wxSize(267, 185)}, answer,
                                                 [&planner](SchedulingOptionsDialog& dialog) {
                                                   planner(dialog);
                                                   return wxID_OK;
                                                 });
  EXPECT_EQ(result, wxID_OK);
  return answer.options;
}

}  // namespace

TEST(SchedulingOptionsDialog, IsItsOwnWindowWithTheCaptionAndNoResizing) {
  SchedulingOptionsDialog dialog(ScheduleOptions{}, nullptr, "Scheduling Options", wxSize(267, 185));
  EXPECT_EQ(dialog.GetId(), 11200);
  EXPECT_EQ(dialog.GetName(), "dialog");
  EXPECT_EQ(dialog.GetTitle(), "Scheduling Options");
  EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));
  EXPECT_TRUE(dialog.HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
  // The toolkit answers the choices without their mnemonics.
  EXPECT_EQ(dialog.getDurations()->GetString(0), "Contiguous");
  EXPECT_EQ(dialog.getDurations()->GetString(1), "Interruptible");
}

// How each record opens, and that OK without a change gives it back: the
// graph-scheduler flag, which no control shows, included.
TEST(SchedulingOptionsDialog, OpensShowingTheOptionsAndGivesThemBackUnchanged) {
  struct Case {
    const char* name;
    ScheduleOptions options;
    std::string shown;
    ScheduleOptions back;
  };
  const Case cases[] = {
      {"defaults: the data date ignored but disabled under status on current", ScheduleOptions{},
       "+ + - - +(off) -(off) -(off) 0", optionsWith(1, 0, 1, 0, 1, 0)},
      {"the graph scheduler on", optionsWith(1, 0, 1, 0, 1, 0, 1), "+ + - - +(off) -(off) -(off) 0",
       optionsWith(1, 0, 1, 0, 1, 0, 1)},
      {"status on master keeps the disabled logic choice", optionsWith(0, 1, 0, 1, 1, 0), "- -(off) +(off) + - + - 0",
       optionsWith(0, 1, 0, 1, 1, 0)},
      {"everything ignored, interruptible", optionsWith(0, 0, 0, 0, 0, 1), "- +(off) -(off) + + + + 1",
       optionsWith(0, 0, 0, 0, 0, 1)},
      {"a duration type of neither choice", optionsWith(1, 1, 1, 1, 1, 4), "+ - + - -(off) -(off) -(off) 1",
       optionsWith(1, 1, 1, 1, 1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string shown;
    const ScheduleOptions back = confirmed(c.options, [&shown](SchedulingOptionsDialog& d) { shown = controls(d); });
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(describe(back), describe(c.back));
  }
}

// Each control, worked as a planner does, changes its own field and no other.
TEST(SchedulingOptionsDialog, EachControlChangesItsOwnOption) {
  const ScheduleOptions current = optionsWith(1, 0, 1, 0, 1, 0, 1);
  const ScheduleOptions master = optionsWith(0, 1, 1, 0, 1, 1);
  struct Case {
    const char* control;
    ScheduleOptions from;
    std::function<void(SchedulingOptionsDialog&)> work;
    ScheduleOptions back;
  };
  const Case cases[] = {
      {"Status on Master", current, [](auto& d) { choose(*d.getStatusOnMaster()); }, optionsWith(0, 0, 1, 0, 1, 0, 1)},
      {"Status on Current", master, [](auto& d) { choose(*d.getStatusOnCurrent()); }, optionsWith(1, 1, 1, 0, 1, 1)},
      {"Progress Override", current, [](auto& d) { choose(*d.getProgressOverride()); },
       optionsWith(1, 1, 1, 0, 1, 0, 1)},
      {"Retained Logic", optionsWith(1, 1, 1, 0, 1, 1), [](auto& d) { choose(*d.getRetainedLogic()); },
       optionsWith(1, 0, 1, 0, 1, 1)},
      {"Ignore Data Date", master, [](auto& d) { toggle(*d.getIgnoreDataDate()); }, optionsWith(0, 1, 1, 1, 1, 1)},
      {"Ignore Actuals", master, [](auto& d) { toggle(*d.getIgnoreActuals()); }, optionsWith(0, 1, 0, 0, 1, 1)},
      {"Ignore Constraints", master, [](auto& d) { toggle(*d.getIgnoreConstraints()); }, optionsWith(0, 1, 1, 0, 0, 1)},
      {"Interruptible", current, [](auto& d) { pick(*d.getDurations(), 1); }, optionsWith(1, 0, 1, 0, 1, 1, 1)},
      {"Contiguous", master, [](auto& d) { pick(*d.getDurations(), 0); }, optionsWith(0, 1, 1, 0, 1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    EXPECT_EQ(describe(confirmed(c.from, c.work)), describe(c.back));
  }
}

// Switching to status on master disables the logic choices and enables the
// ignore boxes, and back; neither keeps the partner on nor loses a choice.
TEST(SchedulingOptionsDialog, TheStatusEnablesItsOwnChoicesKeepingEveryOther) {
  SchedulingOptionsDialog dialog(optionsWith(1, 1, 0, 1, 0, 0), nullptr, "Scheduling Options", wxSize(267, 185));
  ASSERT_EQ(controls(dialog), "+ - + - -(off) +(off) +(off) 0");

  choose(*dialog.getStatusOnMaster());
  EXPECT_EQ(controls(dialog), "- -(off) +(off) + - + + 0");

  // The partner's own event, as it goes off, changes nothing.
  wxtest::fire(*dialog.getStatusOnCurrent(), wxEVT_RADIOBUTTON);
  EXPECT_EQ(controls(dialog), "- -(off) +(off) + - + + 0");

  choose(*dialog.getStatusOnCurrent());
  EXPECT_EQ(controls(dialog), "+ - + - -(off) +(off) +(off) 0");
  EXPECT_EQ(describe(dialog.getScheduleOptions()), describe(optionsWith(1, 1, 0, 1, 0, 0)));
}

TEST(SchedulingOptionsDialog, CancelLeavesTheAnswerAsGiven) {
  SchedulingOptionsAnswer answer{optionsWith(1, 0, 1, 0, 1, 0, 1)};
  const int result = showSchedulingOptionsDialog({nullptr, "Scheduling Options", wxSize(267, 185)}, answer,
                                                 [](SchedulingOptionsDialog& dialog) {
                                                   choose(*dialog.getStatusOnMaster());
                                                   pick(*dialog.getDurations(), 1);
                                                   return wxID_CANCEL;
                                                 });
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(describe(answer.options), describe(optionsWith(1, 0, 1, 0, 1, 0, 1)));
}
