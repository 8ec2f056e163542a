#include "schedulingoptionsform.h"
#include "calculationchoices.h"
#include "scheduleoptionstesting.h"

#include <gtest/gtest.h>

#include <cstdint>

using editing::SchedulingOptionsForm;
using schedule::ScheduleOptions;
using scheduleoptionstest::describe;
using scheduleoptionstest::optionsWith;

// Every field shown by its own control, so that each control reaches exactly
// its field: the form of each record, and that form read back.
TEST(SchedulingOptionsForm, EachFieldShowsInItsOwnControlAndComesBackUnchanged) {
  struct Case {
    const char* name;
    ScheduleOptions options;
    SchedulingOptionsForm form;  // current, override, ignore data date, actuals, constraints, duration
  };
  const Case cases[] = {
      {"defaults", ScheduleOptions{}, {true, false, true, false, false, 0}},
      {"status on master", optionsWith(0, 0, 1, 0, 1, 0), {false, false, true, false, false, 0}},
      {"progress override", optionsWith(1, 1, 1, 0, 1, 0), {true, true, true, false, false, 0}},
      {"data date used", optionsWith(0, 0, 1, 1, 1, 0), {false, false, false, false, false, 0}},
      {"actuals ignored", optionsWith(0, 0, 0, 0, 1, 0), {false, false, true, true, false, 0}},
      {"constraints ignored", optionsWith(0, 0, 1, 0, 0, 0), {false, false, true, false, true, 0}},
      {"interruptible", optionsWith(1, 0, 1, 0, 1, 1), {true, false, true, false, false, 1}},
      {"all ignored under current", optionsWith(1, 1, 0, 0, 0, 1), {true, true, true, true, true, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(editing::schedulingOptionsForm(c.options), c.form);
    EXPECT_EQ(describe(editing::scheduleOptionsOf(c.form, c.options)), describe(c.options));
  }
}

// The graph-scheduler flag has no control; whatever the form says, the flag
// of the options shown comes back.
TEST(SchedulingOptionsForm, TheHiddenGraphSchedulerFlagIsKept) {
  for (const std::uint8_t graph : {std::uint8_t{0}, std::uint8_t{1}}) {
    SCOPED_TRACE(static_cast<int>(graph));
    const ScheduleOptions shown = optionsWith(0, 1, 0, 1, 0, 1, graph);
    SchedulingOptionsForm form = editing::schedulingOptionsForm(shown);
    form.statusOnCurrent = true;
    form.durationChoice = 0;
    EXPECT_EQ(editing::scheduleOptionsOf(form, shown).useGraphScheduler, graph);
  }
}

// A value outside a pair shows as the pair's first choice and is read back as
// that choice; any duration but contiguous shows as interruptible.
TEST(SchedulingOptionsForm, ValuesOutsideTheChoicesShowAsTheNearestChoice) {
  struct Case {
    const char* name;
    ScheduleOptions options;
    SchedulingOptionsForm form;
    ScheduleOptions back;
  };
  const Case cases[] = {
      {"status 2", optionsWith(2, 0, 1, 0, 1, 0), {true, false, true, false, false, 0}, optionsWith(1, 0, 1, 0, 1, 0)},
      {"status -1", optionsWith(-1, 1, 1, 0, 1, 0), {true, true, true, false, false, 0}, optionsWith(1, 1, 1, 0, 1, 0)},
      {"logic 5", optionsWith(0, 5, 1, 0, 1, 0), {false, false, true, false, false, 0}, optionsWith(0, 0, 1, 0, 1, 0)},
      {"duration 7",
       optionsWith(1, 0, 1, 0, 1, 7),
       {true, false, true, false, false, 1},
       optionsWith(1, 0, 1, 0, 1, 1)},
      {"flag byte 2",
       optionsWith(0, 0, 2, 2, 2, 0),
       {false, false, false, false, false, 0},
       optionsWith(0, 0, 1, 1, 1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(editing::schedulingOptionsForm(c.options), c.form);
    EXPECT_EQ(describe(editing::scheduleOptionsOf(c.form, c.options)), describe(c.back));
  }
}

TEST(CalculationChoices, TheThreeMethodsAreTheirChoicesAndAnythingElseTheFirst) {
  struct Case {
    std::int32_t value;
    int choice;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 0}, Case{-1, 0}, Case{INT32_MAX, 0}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(editing::calculationChoiceOf(c.value), c.choice);
    EXPECT_EQ(editing::calculationMethodOfChoice(static_cast<int>(c.value)), c.choice);
  }
}
