/*
 * Checks the window that shows an import's progress, first by itself and then as the dialog seam
 * hands it out. Progress reports go in through show() or, behind the seam's interface,
 * showReport(), and the tests read the result back from the gauge and the step text. Each test
 * gets a shown parent frame from the fixture.
 */
#include "dialogs/importprogresswindow.h"

#include "dialogs/dialogseam.h"
#include "dialogs/importwindows.h"
#include "progress.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using orvanto::ImportProgressWindow;

class ImportProgressWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = new wxFrame(nullptr, wxID_ANY, "Program");
    parent_->Show();
  }
  void TearDown() override {
    // Destroy() on a frame only queues its deletion, so the pending events are pumped to keep the
    // old frame out of the next test.
    parent_->Destroy();
    wxtest::pumpPending();
  }

  wxFrame* parent_ = nullptr;
};

TEST_F(ImportProgressWindowTest, TheGaugeCountsTheReportsStepsAndKeepsItsRangeWhenTheyCountNone) {
  ImportProgressWindow window(parent_);
  EXPECT_EQ(window.GetTitle(), "Import");
  EXPECT_EQ(window.GetWindowStyleFlag() & wxCLOSE_BOX, 0) << "the window can be closed before its import ends";
  EXPECT_EQ(window.GetParent(), parent_);

  struct Step {
    const char* text;
    std::int32_t done;
    std::int32_t total;
    int range;
    int value;
  };
  // In order: each step starts from the gauge the one before left.
  const Step steps[] = {
      {"Reading tasks", 3, 7, 7, 3},       {"Reading links", 9, 7, 7, 7},    {"Opening", 5, 0, 7, 5},
      {"Calendars", 250, 1000, 1000, 250}, {"Resources", -2, 1000, 1000, 0},
  };
  // One window takes all the steps, so their order matters. 9 of 7 stops at 7; a total of 0 keeps
  // the range of 7 from the step before and still moves the value to 5; -2 becomes 0.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    const std::string text = step.text;
    window.show(base::ProgressReport{text, step.done, step.total, 0.0});
    EXPECT_EQ(window.getGauge()->GetRange(), step.range);
    EXPECT_EQ(window.getGauge()->GetValue(), step.value);
    EXPECT_EQ(window.getStepText()->GetLabel(), step.text);
  }
}

TEST_F(ImportProgressWindowTest, TheSeamHandsItOutHiddenOverTheParentAndShowsReportsInIt) {
  const std::unique_ptr<orvanto::ImportProgressUserInterface> shown =
      orvanto::dialogSeam().createImportProgressWindow({parent_, {}, {}});
  // The interface gives out a plain window, and the cast proves it is the real one.
  auto* window = dynamic_cast<ImportProgressWindow*>(&shown->window());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetParent(), parent_);
  EXPECT_FALSE(window->IsShown());
  shown->show();
  EXPECT_TRUE(window->IsShown());
  const std::string text = "Reading tasks";
  shown->showReport(base::ProgressReport{text, 2, 5, 0.4});
  EXPECT_EQ(window->getGauge()->GetValue(), 2);
  EXPECT_EQ(window->getStepText()->GetLabel(), "Reading tasks");
}

}  // namespace
