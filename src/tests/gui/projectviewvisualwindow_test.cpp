/*
 * Drives the chart window of an opened project through real toolkit windows and checks what it
 * paints, how it scrolls and zooms, and when it drops its mouse regions. A project built in memory
 * is written to a scratch folder and opened by a document manager, from which the fixture takes
 * the document, its view and the chart. The tests then send events, change the schedule or layout,
 * or run the update pipeline, and compare the chart with the view's other parts. Painting has to
 * come before a look at the cached image or the mouse regions, since both are read as the last
 * paint left them. Where a change must take effect at once, the test checks without pumping events
 * in between.
 */
#include "view/projectviewvisualwindow.h"

#include "activechain.h"
#include "activity.h"
#include "activitymanager.h"
#include "calendar.h"
#include "chartunits.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "editedproject.h"
#include "editingtesting.h"
#include "ground/commandids.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "mouseregion.h"
#include "mouseregionlist.h"
#include "organization/activitycodebarorganization.h"
#include "organization/organizedactivity.h"
#include "projectfiletesting.h"
#include "projectwindowtesting.h"
#include "schedulevisualizer.h"
#include "scratchfolder.h"
#include "stage.h"
#include "storepoint.h"
#include "updatepipeline.h"
#include "view/mousehandler.h"
#include "view/projectview.h"
#include "view/timescalewindow.h"
#include "view/viewupdatesink.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/docmdi.h>

#include <boost/date_time/gregorian/gregorian.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

using namespace orvanto;

namespace {

// Midnight at the start of the day, so a finish date is exclusive: from day(1, 1) to day(1, 4) is
// three days, the 1st to the 3rd.
schedule::Instant day(int month, int dayOfMonth) {
  return schedule::Instant(boost::gregorian::date(2024, month, dayOfMonth), boost::posix_time::hours(0));
}

// The bar chart of the visualization tests' rows as a project file: from Monday
// 2024-01-01 on every day working, rows of 18, "Bar Activity" a grey 0.5 body
// 10 high with no end markers or texts; A100 from 01-01 to 01-04, A110 from
// 01-04 to 01-06, A120 from 01-08 to 01-11, then `extra` more of one day.
std::string barChartProject(int extra) {
  auto project = projectfiletest::smallProject("Chart");
  schedule::ActivityManager& schedule = *project->getActiveActivityManager();
  schedule.setProjectStart(day(1, 1));
  schedule.setDefaultCalendar(schedule.getCalendarByName("7 Day"));
  schedule::Layout& layout = *project->getActiveLayout();
  layout.setCustomRowSize(18);
  auto style = layout.getBar("Bar Activity");
  schedule::BarDrawingInfo::BarInfo body;
  body.setType(schedule::BarDrawingInfo::BarInfo::Rectangle);
  body.setHeight(10);
  body.setBody(schedule::FillStyle(schedule::rgb_t(0.5, 0.5, 0.5, 1.0), schedule::FillStyle::Solid));
  style->setBarInfo(body);
  style->setLeftEndpoint(schedule::EndpointInfo());
  style->setRightEndpoint(schedule::EndpointInfo());
  style->clearTexts();
  // With the critical settings off, the bars keep the grey body set above, which the pixel tests
  // compare against.
  layout.setCriticalTasks(false);
  layout.setCriticalEndpoints(false);
  layout.setCriticalMilestones(false);
  const auto add = [&](const std::string& id, const schedule::Instant& start, const schedule::Instant& finish) {
    schedule::Activity activity(id, schedule::BaseUnit::Days);
    // The duration is derived from the dates, so the two cannot disagree: A110 from 01-04 to 01-06
    // gets 2 days. Original, at completion and remaining are set alike, as for work that has not
    // begun.
    const schedule::BaseSpan duration(schedule::unitsBetween(start, finish, schedule::BaseUnit::Days),
                                      schedule::BaseUnit::Days);
    activity.setOriginalDuration(duration);
    activity.setDurationAtCompletion(duration);
    activity.setRemainingDuration(duration);
    activity.setCurrentStart(start);
    activity.setCurrentFinish(finish);
    EXPECT_NE(schedule.addActivity(activity), nullptr);
  };
  add("A100", day(1, 1), day(1, 4));
  add("A110", day(1, 4), day(1, 6));
  add("A120", day(1, 8), day(1, 11));
  // Starting at 1000 keeps the ids equally long: 120 extra rows are B1000 to B1119, and the tests
  // look them up by these names.
  for (int k = 0; k < extra; ++k) add("B" + std::to_string(1000 + k), day(1, 2), day(1, 3));
  // A long one, so that the chart reaches far enough to scroll sideways.
  if (extra > 0) add("C100", day(1, 1), day(3, 31));
  return projectfiletest::fileBytes(*project, false);
}

// The grey of a pixel of an RGB24 image (its green byte).
int greyAt(cairo_surface_t* image, int x, int y) {
  // Cairo requires a flush before the pixels are read directly, or pending drawing may be missing
  // from them.
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  std::uint32_t pixel = 0;
  // An RGB24 pixel is a 32-bit word in native byte order with green in bits 8 to 15. Copying it
  // out avoids reading the byte buffer through a pointer of another type. Rows are stride bytes
  // apart, which may be more than width * 4.
  std::memcpy(&pixel, data + y * stride + x * 4, sizeof pixel);
  return static_cast<int>((pixel >> 8) & 0xFF);
}

// SetUp only shows the frame; a test must call open(), or fill in document, view and chart itself,
// before it uses the helpers below.
class ChartWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager);
  }

  void TearDown() override {
    // The mouse handler is a single instance shared by the tests, so an action left running would
    // outlive this view. It is cancelled while the windows still exist, then the windows close,
    // and the manager goes last.
    MouseHandler::instance().cancelAction();
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  // Returns void because the ASSERT macros leave the function they stand in with a plain return.
  // It waits until the chart is on screen, so that client sizes and paints are those of a shown
  // window.
  void open(int extra) {
    const auto path = folder / "chart.ovx";
    filetest::putFile(path, barChartProject(extra));
    document = dynamic_cast<ProjectDocument*>(manager->CreateDocument(path.string(), wxDOC_SILENT));
    ASSERT_NE(document, nullptr);
    view = dynamic_cast<ProjectView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    chart = view->getChartWindow();
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(wxtest::pumpUntil([&] { return chart->IsShownOnScreen(); }));
    wxtest::pumpPending();
  }

  // Refresh marks the whole window as dirty and Update paints the dirty area immediately; without
  // the Refresh, Update could find nothing to paint and leave the old image and regions.
  void paint() {
    chart->Refresh();
    chart->Update();
    wxtest::pumpPending();
  }

  // Looked up anew on each call, so after a switch of the active layout this returns the new one.
  // The result is dereferenced unchecked: a project must be open and have an active layout.
  schedule::Layout& layout() { return *editing::activeLayoutOrNull(document->getProjectManager()); }
  schedule::ActivityManager& schedule() { return *editing::activeScheduleOrNull(document->getProjectManager()); }

  // Where the window shows the middle of the activity's bar, in window pixels.
  wxPoint barMiddle(const std::string& id) {
    const schedule::Activity* activity = schedule().findActivityById(id);
    const auto& bars = view->getUpdatePipeline().getBarOrganization();
    const int row = bars.getRowOfActivity(activity);
    double top = 0.0;
    // Row tops are the sum of the heights above: row 2 below two rows of 18 starts at 36, and
    // adding 9, half a row, gives 45 as the middle. The fixed 9 holds only for rows of 18 at zoom
    // 1. The id must exist, since the activity is dereferenced.
    for (int r = 0; r < row; ++r) top += bars.getRowHeight(r, document->getProjectManager());
    const double x0 = view->getVisualizer().getDevUnitsForDate(activity->getCurrentStart());
    const double x1 = view->getVisualizer().getDevUnitsForDate(activity->getCurrentFinish());
    const wxRealPoint p = chart->canvasToWindow((x0 + x1) / 2.0, top + 9.0);
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
  }

  void scrollRowsTo(int row) { scrollTo(row, wxVERTICAL); }
  void scrollColumnsTo(int column) { scrollTo(column, wxHORIZONTAL); }

  // Imitates the release of a scroll bar thumb, so the position passes through the chart's own
  // scroll handler rather than being set directly. The position counts rows or columns, not
  // pixels.
  void scrollTo(int position, int orientation) {
    wxScrollWinEvent thumb(wxEVT_SCROLLWIN_THUMBRELEASE, position, orientation);
    thumb.SetEventObject(chart);
    chart->ProcessWindowEvent(thumb);
    wxtest::pumpPending();
  }

  // Declared first and so destroyed last: the folder with the project file outlives the document
  // manager.
  filetest::ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  // The fixture does not own what these four pointers refer to; they must not be used once
  // closeEverything has run.
  wxDocMDIParentFrame* parent = nullptr;
  ProjectDocument* document = nullptr;
  ProjectView* view = nullptr;
  ProjectViewVisualWindow* chart = nullptr;
};

}  // namespace

TEST_F(ChartWindowTest, TheCachedImageShowsTheBarsOfTheRows) {
  open(0);
  paint();
  cairo_surface_t* image = chart->getCachedImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(cairo_image_surface_get_format(image), CAIRO_FORMAT_RGB24);
  for (const char* id : {"A100", "A110", "A120"}) {
    SCOPED_TRACE(id);
    const wxPoint middle = barMiddle(id);
    // A grey of 0.5 is 127.5 of 255, hence 128 with a tolerance of 1 for rounding.
    EXPECT_NEAR(greyAt(image, middle.x, middle.y), 128, 1);
    // Above the 10-high body, inside the row of 18: no bar.
    EXPECT_GT(greyAt(image, middle.x, middle.y - 7), 200);
  }
}

TEST_F(ChartWindowTest, TheImageGrowsWithTheWindowAndNeverShrinks) {
  open(0);
  paint();
  const wxSize first = chart->GetClientSize();
  const wxSize frame = parent->GetSize();
  parent->SetSize(frame.x + 50, frame.y);
  // The frame's new size may reach the chart only after further events, so the test waits for the
  // client width to change before it paints.
  ASSERT_TRUE(wxtest::pumpUntil([&] { return chart->GetClientSize().x > first.x; }));
  paint();
  const wxSize wider = chart->GetClientSize();
  cairo_surface_t* grown = chart->getCachedImage();
  const int grownWidth = cairo_image_surface_get_width(grown);
  const int grownHeight = cairo_image_surface_get_height(grown);
  EXPECT_EQ(grownWidth, wider.x);
  // A scroll bar may come or go with the new width and take some height with it.
  EXPECT_GE(grownHeight, wider.y);

  parent->SetSize(frame.x - 100, frame.y - 40);
  ASSERT_TRUE(wxtest::pumpUntil([&] { return chart->GetClientSize().x < first.x; }));
  paint();
  // The same surface pointer, with the larger size still on it, shows that the image was kept and
  // not made anew for the smaller window.
  EXPECT_EQ(chart->getCachedImage(), grown);
  EXPECT_EQ(cairo_image_surface_get_width(grown), grownWidth);
  EXPECT_EQ(cairo_image_surface_get_height(grown), grownHeight);
}

TEST_F(ChartWindowTest, EachViewTypeComesBackToItsOwnFirstRow) {
  open(120);
  // At 18 pixels a row, 200 pixels show about 11 rows, so the 120 extra rows leave plenty to
  // scroll.
  chart->SetClientSize(300, 200);
  scrollRowsTo(40);
  scrollColumnsTo(7);
  ASSERT_EQ(chart->getFirstRow(), 40u);
  ASSERT_EQ(chart->GetVisibleRowsBegin(), 40u);
  ASSERT_EQ(chart->getFirstColumn(), 7u);
  // Columns are 15 pixels wide, so column 7 lies at 105, and the timescale above must be shifted
  // by the same amount.
  EXPECT_EQ(chart->getHorizontalScrollOffset(), 7 * 15);
  EXPECT_DOUBLE_EQ(view->getTimescaleWindow()->getStage()->getOffsetX(), 7 * 15);

  layout().setViewKind(schedule::Layout::Network);
  view->updateLayout();
  wxtest::pumpPending();
  EXPECT_EQ(chart->getFirstRow(), 0u);
  EXPECT_EQ(chart->GetVisibleRowsBegin(), 0u);
  EXPECT_EQ(chart->getFirstColumn(), 0u);
  EXPECT_EQ(chart->GetVisibleColumnsBegin(), 0u);
  scrollRowsTo(2);
  // Read back rather than taken to be 2, so the last check holds however far the network could
  // scroll.
  const unsigned networkRow = chart->getFirstRow();

  layout().setViewKind(schedule::Layout::BarChart);
  view->updateLayout();
  wxtest::pumpPending();
  EXPECT_EQ(chart->getFirstRow(), 40u);
  EXPECT_EQ(chart->GetVisibleRowsBegin(), 40u);
  EXPECT_EQ(chart->getFirstColumn(), 7u);
  EXPECT_EQ(chart->GetVisibleColumnsBegin(), 7u);
  EXPECT_DOUBLE_EQ(view->getTimescaleWindow()->getStage()->getOffsetX(), 7 * 15);

  layout().setViewKind(schedule::Layout::Network);
  view->updateLayout();
  wxtest::pumpPending();
  EXPECT_EQ(chart->getFirstRow(), networkRow);
}

TEST_F(ChartWindowTest, AnUpdateThatRemovesTheShownRowsScrollsBackAtOnce) {
  open(120);
  chart->SetClientSize(300, 200);
  scrollRowsTo(110);
  ASSERT_EQ(chart->GetVisibleRowsBegin(), 110u);
  // Removes B1020 to B1119. Twenty B rows, the three A rows and C100 remain, 24 activities, far
  // fewer than the first row shown.
  for (int k = 20; k < 120; ++k) {
    schedule().deleteActivity(schedule().findActivityById("B" + std::to_string(1000 + k)));
  }
  // No events are pumped after this call: the scroll position must be back in range by the time
  // update returns, not at a later paint.
  view->getUpdatePipeline().update(
      editing::ProjectViewUpdateHints(editing::ProjectViewUpdateHints::Reorganized, "rows removed"));
  const std::uint32_t rows = view->getUpdatePipeline().getBarOrganization().getRowCount();
  ASSERT_LT(rows, 110u);
  EXPECT_LT(chart->getFirstRow(), rows);
  EXPECT_LT(chart->GetVisibleRowsBegin(), rows);
}

TEST_F(ChartWindowTest, AnEmptyProjectHasElevenRowsAndFillsItsWidth) {
  const auto path = folder / "empty.ovx";
  filetest::putFile(path, projectfiletest::fileBytes(*projectfiletest::smallProject("Empty"), false));
  document = dynamic_cast<ProjectDocument*>(manager->CreateDocument(path.string(), wxDOC_SILENT));
  ASSERT_NE(document, nullptr);
  view = dynamic_cast<ProjectView*>(document->GetFirstView());
  chart = view->getChartWindow();
  wxtest::pumpPending();
  chart->syncScrollbars(false);
  EXPECT_EQ(chart->GetRowCount(), 11u);
  // The integer division drops the partly visible column and the 1 puts it back: a width of 310
  // gives 310 / 15 + 1 = 21 columns, 315 pixels.
  EXPECT_EQ(chart->GetColumnCount(), static_cast<size_t>(chart->GetClientSize().x / 15 + 1));
}

TEST_F(ChartWindowTest, RemovingTheHoveredActivityLeavesNoRegionToFind) {
  open(0);
  paint();
  const wxPoint middle = barMiddle("A110");
  // Regions are looked up in canvas coordinates, while barMiddle gives window pixels.
  const wxRealPoint canvas = chart->windowToCanvas(middle.x, middle.y);
  visualization::MouseRegion* hovered = chart->getMouseRegions().findFirstAt(canvas.x, canvas.y);
  ASSERT_NE(hovered, nullptr);
  ASSERT_EQ(hovered->getType(), visualization::MR_BARCHARTACTIVITY);
  // Starts an action over the bar so that the deletion has one to end; without it the later check
  // for no action would prove nothing.
  ASSERT_TRUE(MouseHandler::instance().startAction(std::make_shared<MouseAction>(view), MouseSource::BarChart));

  // The hovered pointer must not be used from here on, because the deletion empties the list the
  // region came from.
  schedule().deleteActivity(schedule().findActivityById("A110"));

  EXPECT_TRUE(chart->getMouseRegions().empty());
  EXPECT_EQ(chart->getMouseRegions().findFirstAt(canvas.x, canvas.y), nullptr);
  EXPECT_EQ(MouseHandler::instance().getAction(), nullptr);
  wxMouseEvent move(wxEVT_MOTION);
  move.SetPosition(middle);
  move.SetEventObject(chart);
  // Nothing is expected of the motion itself; the handler only has to get through it with the
  // activity and its regions gone.
  chart->ProcessWindowEvent(move);
}

TEST_F(ChartWindowTest, SwitchingStorepointOrLayoutForgetsTheRegions) {
  open(0);
  // Each round paints first to fill the regions again, since the round before emptied them. The
  // second round works on the copied layout, which the first made active.
  for (const bool storepoint : {false, true}) {
    SCOPED_TRACE(storepoint ? "storepoint" : "layout");
    paint();
    ASSERT_FALSE(chart->getMouseRegions().empty());
    schedule::ProjectManager& project = document->getProjectManager();
    if (storepoint) {
      const schedule::Storepoint* other = project.createStorepoint("Other", true);
      layout().setActiveStorepoint(other->uuid, "Other");
    } else {
      auto copy = layout().cloneAs("Copy");
      // The id is taken before the copy is moved into the project, after which copy no longer
      // holds the layout.
      const schedule::Uuid uuid = copy->getUuid();
      ASSERT_TRUE(project.addLayout(std::move(copy)));
      ASSERT_TRUE(project.setActiveLayout(uuid));
    }
    EXPECT_TRUE(chart->getMouseRegions().empty());
  }
}

TEST_F(ChartWindowTest, AClosingWindowRefusesItsHandlersWithTheirOwnLine) {
  open(120);
  chart->SetClientSize(300, 200);
  // This scroll is accepted, which shows that the later one to row 30 is refused because of
  // setClosing and not because the event fails to arrive.
  scrollRowsTo(10);
  LogCapture log;
  chart->setClosing();
  scrollRowsTo(30);
  EXPECT_EQ(chart->getFirstRow(), 10u);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                           "Blocked wx event hander ProjectViewVisualWindow::OnScroll while application was closing"));
  wxSizeEvent size(chart->GetSize());
  size.SetEventObject(chart);
  chart->ProcessWindowEvent(size);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                           "Blocked wx event hander ProjectViewVisualWindow::onSize while application was closing"));
}

TEST_F(ChartWindowTest, TheZoomCommandsKeepRowsWhole) {
  open(0);
  // A tenth more on a row of 18 would be 19.8 pixels, so the zoom expected is 20 / 18, which gives
  // a whole 20; a row of 20 reaches 22 at exactly 1.1. At 0.2, zooming out changes nothing, and
  // 3.6 pixels round to a row of 4.
  const struct {
    int rowSize;
    double zoom;
    int command;
    double expected;
  } cases[] = {{18, 1.0, command::ZoomIn, 20.0 / 18.0},
               {20, 1.0, command::ZoomIn, 1.1},
               {18, 0.2, command::ZoomOut, 0.2},
               {18, 1.7, command::ZoomActual, 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    layout().setCustomRowSize(c.rowSize);
    view->getUpdatePipeline().update(
        editing::ProjectViewUpdateHints(editing::ProjectViewUpdateHints::Reorganized, "row size"));
    layout().setZoom(c.zoom);
    // Cleared after the size and zoom are set, so that the flag seen below comes from the command.
    // It is expected even where the zoom stays at 0.2.
    layout().setModified(false);
    wxCommandEvent command(wxEVT_MENU, c.command);
    view->ProcessEvent(command);
    EXPECT_DOUBLE_EQ(layout().getZoom(), c.expected);
    EXPECT_TRUE(layout().isModified());
    EXPECT_EQ(chart->OnGetRowHeight(0), static_cast<int>(std::lround(c.expected * c.rowSize)));
    // The dates above the chart follow the bars at every step.
    EXPECT_DOUBLE_EQ(view->getTimescaleWindow()->getStage()->getScaleX(),
                     c.expected * visualization::screenScale(chart->GetDPI().x));
  }
}

TEST_F(ChartWindowTest, TheStatisticsOverlaySitsInTheBottomRightCorner) {
  open(0);
  paint();
  const wxSize client = chart->GetClientSize();
  // A point 5 pixels from the right edge and 35 above the bottom, which the overlay covers. It is
  // read as white first, so the darker value later can only come from switching the overlay on.
  const wxPoint edge(client.x - 5, client.y - 5 - 30);
  EXPECT_EQ(greyAt(chart->getCachedImage(), edge.x, edge.y), 255);
  view->setFpsShown(true);
  paint();
  EXPECT_LT(greyAt(chart->getCachedImage(), edge.x, edge.y), 250);
  // The overlay keeps a margin: 3 pixels from the corner the chart is still white.
  EXPECT_EQ(greyAt(chart->getCachedImage(), client.x - 3, client.y - 3), 255);
}

TEST_F(ChartWindowTest, TheWheelKeepsTheFirstRowTheToolkitScrolledTo) {
  open(120);
  chart->SetClientSize(300, 200);
  // The toolkit scrolls on its own (GTK turns the wheel into scroll bar moves).
  chart->ScrollToRow(12);
  // The toolkit has moved but the chart's own first row has not yet followed; this gap is what the
  // wheel event has to close.
  ASSERT_EQ(chart->getFirstRow(), 0u);
  layout().setModified(false);
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.SetEventObject(chart);
  // The event carries no rotation and asks for no movement itself, so row 12 can only be the
  // toolkit's position taken over, at an offset of 12 * 18 = 216 pixels.
  chart->ProcessWindowEvent(wheel);
  wxtest::pumpPending();
  EXPECT_EQ(chart->getFirstRow(), 12u);
  EXPECT_EQ(chart->getVerticalScrollOffset(), 12 * 18);
  EXPECT_TRUE(layout().isModified());
}

TEST_F(ChartWindowTest, ScrollingToAnActivityBringsItsRowIntoSight) {
  open(120);
  chart->SetClientSize(300, 200);
  const schedule::Activity* last = schedule().findActivityById("B1119");
  const int row = view->getUpdatePipeline().getBarOrganization().getRowOfActivity(last);
  view->getUpdateSink()->scrollToActivity(*last, false);
  // The visible end is one past the last visible row, hence strictly greater, while the beginning
  // may be the row itself.
  EXPECT_GT(static_cast<int>(chart->GetVisibleRowsEnd()), row);
  EXPECT_LE(static_cast<int>(chart->GetVisibleRowsBegin()), row);
  EXPECT_EQ(chart->getFirstRow(), chart->GetVisibleRowsBegin());
}

TEST_F(ChartWindowTest, TheViewReleasesTheChartsMouseCapture) {
  open(0);
  view->releaseMouseCaptures();  // nothing held: nothing happens
  chart->CaptureMouse();
  // Makes sure the capture was really taken, or the last check would pass on a chart that never
  // held the mouse.
  ASSERT_TRUE(chart->HasCapture());
  view->releaseMouseCaptures();
  EXPECT_FALSE(chart->HasCapture());
}
