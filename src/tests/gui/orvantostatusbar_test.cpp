/*
 * Drives the status bar inside a real, shown frame and checks what its panels, gauge, caption and
 * date text hold afterwards. A recording subclass stands in for the bar: forced repaints pass
 * through its hook, which notes the window and can report progress again from inside the paint.
 * One fixture builds the frame and bar for each test, and a second adds a project whose layout
 * decides how dates are written. Sizes and painting arrive through the event loop, so tests that
 * depend on them pump events until the expected state is reached.
 */
#include "ground/orvantostatusbar.h"

#include "app/autosave.h"

#include "bitmapmanager.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "scheduletime.h"
#include "scratchfolder.h"
#include "visualizerview.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using orvanto::OrvantoStatusBar;
using scheduletest::at;

// Sees every forced repaint and can call back into the progress protocol from
// inside one, as a paint handler that reports progress would.
class RecordingStatusBar : public OrvantoStatusBar {
 public:
  using OrvantoStatusBar::isCancelRecorded;
  using OrvantoStatusBar::OrvantoStatusBar;

  // One entry per forced repaint, in order and with repeats, so a test can prove that a repaint
  // did not happen as well as that it did.
  std::vector<wxWindow*> repainted;
  // The gauge's value at each of its forced repaints.
  std::vector<int> gaugeValues;
  // Used up by the next forced repaint of whichever window comes first, then empty again.
  std::optional<int> valueFromInsideRepaint;

 protected:
  // Records first, then reports progress, and paints through the base class last. The gauge value
  // noted is therefore the one that caused the repaint, not one set from inside it.
  void repaintNow(wxWindow& window) override {
    repainted.push_back(&window);
    if (&window == getGauge()) gaugeValues.push_back(getGauge()->GetValue());
    if (valueFromInsideRepaint) {
      const int value = *valueFromInsideRepaint;
      // Emptied before the nested call: if that call forced a repaint of its own, this hook would
      // otherwise report the same value again without end.
      valueFromInsideRepaint.reset();
      setProgressValue(value);
    }
    OrvantoStatusBar::repaintNow(window);
  }
};

// Registers a plain square as the 1x pointer picture, the size the test
// display (96 PPI) asks for, unless it is registered already.
void registerPointerPicture(int side) {
  // Saving as PNG below needs the handler. The list of handlers is global to the process and this
  // runs for each test, hence the check; wxImage owns the handler once it is added.
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  wxImage square(side, side);
  square.SetRGB(wxRect(0, 0, side, side), 40, 90, 160);
  wxMemoryOutputStream png;
  ASSERT_TRUE(square.SaveFile(png, wxBITMAP_TYPE_PNG));
  // The stream's content is copied into one contiguous buffer, because registerImage takes a
  // pointer and a length.
  std::vector<unsigned char> bytes(png.GetLength());
  png.CopyTo(bytes.data(), bytes.size());
  orvanto::BitmapManager::instance().registerImage("cursor-1x.png", bytes.data(), bytes.size());
}

// A shown frame that owns the status bar, as the main frame does.
class StatusBarFrame : public ::testing::Test {
 protected:
  static constexpr int kPointerPictureSide = 16;

  void SetUp() override {
    // Comes before the bar is built, so that the picture is there whenever the bar looks it up.
    registerPointerPicture(kPointerPictureSide);
    frame_ = new wxFrame(nullptr, wxID_ANY, "Status bar", wxDefaultPosition, wxSize(800, 300));
    bar_ = new RecordingStatusBar(frame_);
    frame_->SetStatusBar(bar_);
    frame_->Show();
    // Until the window is mapped and laid out, the field rectangles that the tests measure against
    // mean nothing.
    wxtest::pumpUntil([this] { return bar_->IsShownOnScreen() && bar_->GetSize().x > 0; });
    wxtest::pumpPending();
  }

  void TearDown() override {
    // Destroy only marks a top-level window for deletion in idle time, so events are pumped
    // afterwards. The bar goes with the frame, and neither pointer may be used from here on.
    frame_->Destroy();
    wxtest::pumpPending();
  }

  // In the bar's own client coordinates. The check is an EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  wxRect fieldRect(int field) const {
    wxRect rect;
    EXPECT_TRUE(bar_->GetFieldRect(field, rect));
    return rect;
  }

  // Where the progress panel belongs: 2 pixels inside field 3.
  wxRect progressPlace() const { return fieldRect(3).Deflate(2); }

  // Both are owned by wxWidgets: the frame until Destroy, the bar as the frame's child.
  wxFrame* frame_ = nullptr;
  RecordingStatusBar* bar_ = nullptr;
};

TEST_F(StatusBarFrame, PanelsFollowTheirFieldsWhenTheFrameIsResized) {
  struct Case {
    const char* name;
    wxSize frameSize;
  };
  // Each width differs from the one before it, beginning with the 800 of SetUp. Two equal widths
  // in a row would leave the wait below without a change to see.
  const Case cases[] = {
      {"narrow", wxSize(420, 200)},
      {"wide", wxSize(1100, 260)},
      {"back to the first size", wxSize(800, 300)},
  };
  ASSERT_EQ(bar_->GetFieldsCount(), 5);
  bar_->setProgressText("Scheduling");
  bar_->showProgress();
  int previousFieldWidth = fieldRect(3).width;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame_->SetSize(c.frameSize);
    // The new size arrives later, through events. Bar and frame can agree on the old width before
    // that, so the wait also asks for field 3 to have changed.
    wxtest::pumpUntil(
        [&] { return bar_->GetSize().x == frame_->GetClientSize().x && fieldRect(3).width != previousFieldWidth; });
    wxtest::pumpPending();

    const wxRect field3 = fieldRect(3);
    EXPECT_NE(field3.width, previousFieldWidth) << "the resize did not reach the status bar";
    previousFieldWidth = field3.width;
    // A field at (400, 0) of 200 by 24 gives a panel at (402, 2) of 196 by 20.
    EXPECT_EQ(bar_->getProgressPanel()->GetRect(),
              wxRect(field3.x + 2, field3.y + 2, field3.width - 4, field3.height - 4));
    EXPECT_EQ(bar_->getGauge()->GetMinSize().y, field3.height - 4);
    // Unlike the progress panel, this one fills its field without a margin.
    EXPECT_EQ(bar_->getPointerDatePanel()->GetRect(), fieldRect(4));

    // The caption keeps its natural height, centred on the panel, so that no
    // letter is cut off where a line of text is taller than the panel.
    const wxRect caption = bar_->getProgressText()->GetRect();
    EXPECT_EQ(caption.height, bar_->getProgressText()->GetBestSize().y);
    // GetBottom is the last row inside, so top plus bottom of a centred caption equals the panel
    // height minus 1. In a panel 20 high that is 19: a caption of 24 sits at -2 to 21 and matches
    // exactly, while one of 17 at 1 to 17 gives 18, which the tolerance of 1 for rounding allows.
    EXPECT_LE(std::abs((caption.y + caption.GetBottom()) - (field3.height - 4 - 1)), 1)
        << "caption from " << caption.y << " to " << caption.GetBottom();
  }
}

TEST_F(StatusBarFrame, PanelsAreHiddenUntilAskedFor) {
  EXPECT_FALSE(bar_->getProgressPanel()->IsShown());
  EXPECT_FALSE(bar_->isPointerDateShown());
  bar_->showProgress();
  EXPECT_TRUE(bar_->getProgressPanel()->IsShown());
  EXPECT_FALSE(bar_->getCancelButton()->IsShown()) << "nothing may offer Cancel";
  bar_->hideProgress();
  EXPECT_FALSE(bar_->getProgressPanel()->IsShown());
}

TEST_F(StatusBarFrame, ProgressValueAndCaptionAreRepaintedAtOnce) {
  bar_->showProgress();
  bar_->setProgressRange(10);
  bar_->setProgressValue(3);
  bar_->setProgressText("Cutting (relationships)");
  EXPECT_EQ(bar_->getGauge()->GetValue(), 3);
  EXPECT_EQ(bar_->getProgressText()->GetLabel(), "Cutting (relationships)");
  // The whole list is compared: showing the panel and setting the range force no repaint, and a
  // new caption repaints the panel, not the text control.
  const std::vector<wxWindow*> expected{bar_->getGauge(), bar_->getProgressPanel()};
  EXPECT_EQ(bar_->repainted, expected);
}

TEST_F(StatusBarFrame, ProgressValueSetDuringItsOwnRepaintStartsNoSecondRepaint) {
  bar_->showProgress();
  bar_->setProgressRange(10);
  bar_->valueFromInsideRepaint = 7;
  // The gauge goes to 2 and its repaint starts; the hook then sets 7 from inside. That value
  // reaches the gauge, but the nested call forces no repaint, so the count stays at 1.
  bar_->setProgressValue(2);
  EXPECT_EQ(bar_->getGauge()->GetValue(), 7) << "the value given from inside the repaint is kept";
  EXPECT_EQ(bar_->repainted.size(), 1u);

  // The guard is down again once the repaint has ended.
  bar_->setProgressValue(8);
  EXPECT_EQ(bar_->getGauge()->GetValue(), 8);
  EXPECT_EQ(bar_->repainted.size(), 2u);
}

TEST_F(StatusBarFrame, ProgressValueSetDuringACaptionRepaintStartsNoSecondRepaint) {
  bar_->showProgress();
  bar_->setProgressRange(10);
  bar_->valueFromInsideRepaint = 4;
  bar_->setProgressText("Scheduling");
  EXPECT_EQ(bar_->getGauge()->GetValue(), 4);
  // The gauge is missing here although its value changed to 4: a caption repaint under way holds
  // back the gauge's repaint too.
  const std::vector<wxWindow*> expected{bar_->getProgressPanel()};
  EXPECT_EQ(bar_->repainted, expected);
}

TEST_F(StatusBarFrame, PointerDateIconIsThePointerPictureForTheScreen) {
  const wxBitmap icon = bar_->getPointerDateIcon()->GetBitmap();
  ASSERT_TRUE(icon.IsOk());
  EXPECT_EQ(icon.GetSize(), wxSize(kPointerPictureSide, kPointerPictureSide));
}

TEST_F(StatusBarFrame, CancelShowsOnlyWhenAskedAndAClickIsGrantedOnce) {
  EXPECT_FALSE(bar_->isCancelShown()) << "made hidden";
  EXPECT_FALSE(bar_->isCancelRequested());

  bar_->showCancel(true);
  EXPECT_TRUE(bar_->isCancelShown());
  wxCommandEvent click(wxEVT_BUTTON, bar_->getCancelButton()->GetId());
  click.SetEventObject(bar_->getCancelButton());
  // Handed straight to the button's handler, which runs before the call returns, so no pointer or
  // event loop is involved.
  bar_->getCancelButton()->GetEventHandler()->ProcessEvent(click);
  ASSERT_TRUE(bar_->isCancelRecorded()) << "the click on Cancel was not recorded";

  // Asking uses the click up, whereas isCancelRecorded only looks. That is why the look comes
  // first above and finds nothing below.
  EXPECT_TRUE(bar_->isCancelRequested());
  EXPECT_FALSE(bar_->isCancelRecorded());
  EXPECT_FALSE(bar_->isCancelRequested()) << "one click, one answer";

  bar_->showCancel(false);
  EXPECT_FALSE(bar_->isCancelShown());
}

// A project whose active layout writes dates as "07-Mar-2016".
TEST_F(StatusBarFrame, AnAutoSavePassShowsItsStepsOnTheProgressPanelAndHidesItAfter) {
  filetest::ScratchFolder folder;
  const auto project = projectfiletest::smallProject("Plan");
  orvanto::AutoSaveSettings settings;
  settings.folder = folder.path();
  orvanto::StatusBarProgress progress(bar_);
  // The pass gets a bare pointer to the project, which stays owned by the local variable above for
  // the whole run.
  orvanto::AutoSavePass(settings, progress).run({{folder / "Plan.ovx", true, project.get()}});

  // Exactly these five gauge repaints happen, in this order; hiding the panel at the end adds
  // none.
  EXPECT_EQ(bar_->gaugeValues, (std::vector<int>{0, 5, 25, 95, 100}));
  EXPECT_EQ(bar_->getGauge()->GetRange(), 100);
  EXPECT_EQ(bar_->getProgressText()->GetLabel(), "Auto-saving");
  EXPECT_FALSE(bar_->getProgressPanel()->IsShown());
  EXPECT_TRUE(std::filesystem::exists(folder / "Plan.autosave1.ovx"));
}

// Adds a project whose active layout writes 7 March 2016 as "07-Mar-2016": day first, dashes, a
// four-digit year and a short month name. That differs from a plain numeric date, so a text in
// this form shows that the layout's format was used.
class PointerDateProject : public StatusBarFrame {
 protected:
  void SetUp() override {
    // The frame and bar must exist first; this override replaces the base version, which would not
    // run by itself.
    StatusBarFrame::SetUp();
    project_.createStorepoint("Current", true);
    ASSERT_TRUE(project_.addDefaultLayout());
    // A reference into the layout, so the setters below change the project's own format and not a
    // copy.
    schedule::DateFormat& format = project_.getActiveLayout()->getDateFormat();
    format.setOrder(schedule::DateFormat::DMY);
    format.setDateSeparator("-");
    format.setFullYear(true);
    format.setMonthFormat(schedule::DateFormat::Abbreviated);
  }

  // Outlives the bar, since TearDown destroys the frame before the fixture's members go.
  schedule::ProjectManager project_;
};

TEST_F(PointerDateProject, ValidInstantIsShownInTheActiveLayoutsDateFormat) {
  // The time of day, 14:05, leaves no trace in the text.
  bar_->showPointerDate(project_, at(2016, 3, 7, 14, 5));
  EXPECT_TRUE(bar_->isPointerDateShown());
  EXPECT_EQ(bar_->getPointerDateText()->GetLabel(), "07-Mar-2016");
}

TEST_F(PointerDateProject, NoDateHidesThePanelAndEmptiesTheText) {
  struct Case {
    const char* name;
    void (*hide)(OrvantoStatusBar&, const schedule::ProjectManager&);
  };
  const Case cases[] = {
      {"not-a-date-time",
       [](OrvantoStatusBar& bar, const schedule::ProjectManager& project) {
         bar.showPointerDate(project, schedule::Instant(boost::posix_time::not_a_date_time));
       }},
      {"clearPointerDate", [](OrvantoStatusBar& bar, const schedule::ProjectManager&) { bar.clearPointerDate(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a visible date; otherwise the second would pass on what the first left
    // behind.
    bar_->showPointerDate(project_, at(2016, 3, 7));
    ASSERT_TRUE(bar_->isPointerDateShown());
    c.hide(*bar_, project_);
    EXPECT_FALSE(bar_->isPointerDateShown());
    EXPECT_EQ(bar_->getPointerDateText()->GetLabel(), "");
  }
}

// A chart's view of a project, or of none while it has no document.
class PointerDateView : public visualization::VisualizerView {
 public:
  explicit PointerDateView(schedule::ProjectManager* shown) : project(shown) {}
  // The one answer the tests vary. The other overrides return fixed, empty values.
  schedule::ProjectManager* getVisualizedProject() override { return project; }
  const schedule::Organization* getActiveOrganization() const override { return nullptr; }
  bool isActivitySelected(const schedule::Activity*) const override { return false; }
  bool isUpdateInProgress() const override { return false; }
  std::vector<visualization::BalloonNote*> getBalloonNotes() const override { return {}; }
  visualization::GestureRecord getGesture() const override { return {}; }
  schedule::rgb_t getHighlightColour() const override { return {}; }
  schedule::rgb_t getHighlightTextColour() const override { return {}; }
  const schedule::Activity* getFocusedActivity() const override { return nullptr; }
  const schedule::Column* getFocusedColumn() const override { return nullptr; }
  std::int32_t getEditedLooseTextId() const override { return -1; }
  std::int32_t getSelectedLooseImageId() const override { return -1; }
  visualization::InPlaceTextField getInPlaceTextField(const schedule::Activity*) const override {
    return visualization::InPlaceTextField::None;
  }
  cairo_surface_t* getLooseImageSurface(const schedule::LooseImage&) override { return nullptr; }

  // Borrowed, and null for a view without a document.
  schedule::ProjectManager* project;
};

TEST_F(PointerDateProject, TheViewsProjectFormatsTheDateAndAViewWithoutOneClearsIt) {
  PointerDateView view(&project_);
  bar_->showPointerDate(view, at(2016, 3, 7, 14, 5));
  EXPECT_TRUE(bar_->isPointerDateShown());
  EXPECT_EQ(bar_->getPointerDateText()->GetLabel(), "07-Mar-2016");

  PointerDateView closing(nullptr);
  // The date itself is valid and the panel is showing, so only the missing project can be what
  // clears it.
  bar_->showPointerDate(closing, at(2016, 3, 8));
  EXPECT_FALSE(bar_->isPointerDateShown());
  EXPECT_EQ(bar_->getPointerDateText()->GetLabel(), "");
}

// The bar as a user sees it during scheduling. With ORVANTO_STATUSBAR_SHOT set
// to a file name, the picture is also saved there as PNG for a person to look at.
TEST_F(PointerDateProject, GaugeShowsItsValueOnScreen) {
  bar_->setProgressText("Scheduling");
  bar_->showProgress();
  bar_->setProgressRange(100);
  bar_->setProgressValue(0);
  bar_->setProgressValue(40);
  bar_->showPointerDate(project_, at(2016, 3, 7));
  bar_->SetStatusText("Default Layout", 0);
  bar_->SetStatusText("Current", 1);
  bar_->SetStatusText("12 of 12 activities", 2);

  // The gauge is filled over its first 40 %: the column at a fifth of its
  // width is coloured unlike the one at four fifths (at 0 % or 100 % the two
  // would match). GTK's theme animates the fill, so the test waits for it.
  const wxRect gauge(bar_->ScreenToClient(bar_->getGauge()->GetScreenPosition()), bar_->getGauge()->GetSize());
  // Collects the colours of one column over the gauge's height, three numbers per pixel; two
  // columns are equal only if every pixel matches. The picture covers the bar's client area, hence
  // the gauge's rectangle in the bar's coordinates.
  const auto column = [&gauge](const wxImage& shot, int x) {
    std::vector<int> colours;
    for (int y = gauge.y; y < gauge.GetBottom() && y < shot.GetHeight(); ++y) {
      colours.insert(colours.end(), {shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y)});
    }
    return colours;
  };
  wxImage shot;
  // Takes a fresh picture at each try and keeps it in the outer variable, so the one saved below
  // is the last one judged.
  const auto filledToTheValue = [&] {
    shot = wxtest::readClientArea(*bar_);
    // For a gauge 200 wide the columns lie 40 and 160 from its left edge, on either side of the
    // fill's end at 80.
    return column(shot, gauge.x + gauge.width / 5) != column(shot, gauge.x + gauge.width * 4 / 5);
  };
  EXPECT_TRUE(wxtest::pumpUntil(filledToTheValue)) << "the gauge does not show 40 %";
  if (const char* path = std::getenv("ORVANTO_STATUSBAR_SHOT")) {
    EXPECT_TRUE(shot.SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
  }
  EXPECT_EQ(bar_->getProgressText()->GetLabel(), "Scheduling");
  EXPECT_EQ(bar_->getPointerDateText()->GetLabel(), "07-Mar-2016");
}

}  // namespace
