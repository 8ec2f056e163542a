#include "box.h"
#include "columns/columncatalogue.h"
#include "document/projectdocument.h"
#include "ground/commandids.h"
#include "layout/layout.h"
#include "layout/looseitems.h"
#include "layout/tablemanager.h"
#include "logcapture.h"
#include "mouseregionsnetwork.h"
#include "mouseregionstable.h"
#include "programpictures.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "scratchfolder.h"
#include "view/barsplitter.h"
#include "view/listheaderwindow.h"
#include "view/looseitemselection.h"
#include "view/networklinewindow.h"
#include "view/projectview.h"
#include "view/projectviewvisualwindow.h"
#include "view/timescalewindow.h"
#include "wxtesting.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/docmdi.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/splitter.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using filetest::ScratchFolder;
using namespace orvanto;

namespace {

// A paint event sent straight to the window's handler; the toolkit keeps the
// event's constructor to itself, so it is made through its class.
void sendPaint(wxWindow& window) {
  std::unique_ptr<wxEvent> paint(dynamic_cast<wxEvent*>(wxCreateDynamicObject("wxPaintEvent")));
  ASSERT_NE(paint, nullptr);
  paint->SetEventObject(&window);
  paint->SetId(window.GetId());
  window.GetEventHandler()->ProcessEvent(*paint);
}

// The splitter's arithmetic at any density: Xvfb always reports 96 PPI.
TEST(BarSplitterArithmetic, FollowsTheZoomAndTheDensityAndNeverPassesTheTable) {
  // Zooming from 1 to 1.5 at 96 PPI: a sash dragged to 300 is stored as 300
  // and comes back at 450.
  const int stored = sash::storedPosition(300, 1.0, 96.0);
  EXPECT_EQ(stored, 300);
  EXPECT_EQ(sash::restoredPosition(stored, 1.5, 96.0, 1000), 450);
  // ... unless the table is narrower.
  EXPECT_EQ(sash::restoredPosition(stored, 1.5, 96.0, 400), 400);
  // 300 chart units at 144 PPI and zoom 1.
  EXPECT_EQ(sash::restoredPosition(300, 1.0, 144.0, 1000), 450);
  EXPECT_EQ(sash::storedPosition(450, 1.0, 144.0), 300);
  // Truncated densities and floors: 143.7 counts as 143.
  EXPECT_EQ(sash::restoredPosition(100, 1.0, 143.7, 1000), 148);
  // A density the toolkit did not report counts as 96.
  EXPECT_EQ(sash::restoredPosition(300, 1.0, 0.0, 1000), 300);

  struct Width {
    double zoom;
    std::int64_t table;
    double ppi;
    int pixels;
  };
  const Width widths[] = {
      {1.0, 447, 96.0, 446}, {1.5, 447, 96.0, 669}, {1.0, 447, 144.0, 669}, {0.2, 447, 120.0, 110}, {1.0, 0, 96.0, -1}};
  for (const Width& w : widths) {
    SCOPED_TRACE(w.zoom * w.ppi);
    EXPECT_EQ(sash::tableWidthPixels(w.zoom, w.table, w.ppi), w.pixels);
  }

  EXPECT_EQ(sash::clampedPosition(700, 446), 446);
  EXPECT_EQ(sash::clampedPosition(300, 446), 300);
  // No table width known: the planner's sash stands.
  EXPECT_EQ(sash::clampedPosition(700, 0), 700);
  EXPECT_EQ(sash::clampedPosition(700, -1), 700);
}

// An opened project in the bar chart view, with its windows painted.
class ProjectViewWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager);
    const auto path = folder / "plan.ovx";
    filetest::putFile(path, projectfiletest::fileBytes(*projectfiletest::smallProject(), false));
    wxDocument* document = manager->CreateDocument(path.string(), wxDOC_SILENT);
    view = document ? dynamic_cast<ProjectView*>(document->GetFirstView()) : nullptr;
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(wxtest::pumpUntil([&] { return view->getHeaderWindow()->IsShownOnScreen(); }));
    wxtest::pumpPending();
  }

  void TearDown() override {
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  schedule::Layout& layout() { return *view->getVisualizedProject()->getActiveLayout(); }
  ListHeaderWindow& header() { return *view->getHeaderWindow(); }

  void paintHeader() {
    header().Refresh();
    header().Update();
    wxtest::pumpPending();
  }

  // The header region of the column whose name is given, from the last paint.
  const visualization::MR_ColumnHeader* headerOf(const std::string& name) {
    for (const auto& region : header().getRegions().getRegions()) {
      const auto* found = dynamic_cast<const visualization::MR_ColumnHeader*>(region.get());
      if (found && found->getColumn().column && found->getColumn().column->name() == name) return found;
    }
    return nullptr;
  }

  // A double click in the middle of the column's header.
  void doubleClickHeader(const std::string& name) {
    paintHeader();
    const visualization::MR_ColumnHeader* region = headerOf(name);
    ASSERT_NE(region, nullptr) << name;
    const auto& columns = layout().getTableManager().getColumns();
    double left = 0.0;
    for (std::int32_t k = 0; k < region->getIndex(); ++k) left += columns[static_cast<std::size_t>(k)].width;
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetEventObject(&header());
    click.m_x = static_cast<int>(left + region->getColumn().width / 2.0) - header().getHorizontalOffset();
    click.m_y = header().GetClientSize().GetHeight() / 2;
    header().GetEventHandler()->ProcessEvent(click);
  }

  struct SortKey {
    std::string name;
    bool ascending;
    friend bool operator==(const SortKey&, const SortKey&) = default;
  };
  std::vector<SortKey> sortKeys() {
    std::vector<SortKey> keys;
    for (const auto& entry : layout().getSortColumns()) keys.push_back({entry.column->name(), entry.ascending});
    return keys;
  }

  // The grey level of a pixel of the header's last painted image.
  double headerGrey(int x, int y) {
    cairo_surface_t* image = header().getPaintImage().getImage();
    const unsigned char* data = cairo_image_surface_get_data(image);
    const auto pixel =
        *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(image) + x * 4);
    return ((pixel >> 8) & 0xFF) / 255.0;
  }

  // The grey level of a pixel of the gutter's last painted image.
  double gutterGrey(int x, int y) {
    cairo_surface_t* image = view->getGutterWindow()->getPaintImage().getImage();
    const unsigned char* data = cairo_image_surface_get_data(image);
    const auto pixel =
        *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(image) + x * 4);
    return ((pixel >> 8) & 0xFF) / 255.0;
  }

  ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  ProjectView* view = nullptr;
};

TEST_F(ProjectViewWindowsTest, ADoubleClickOnAHeaderSortsByItsColumnUnlessTheColumnCannotSort) {
  schedule::ProjectManager& project = *view->getVisualizedProject();
  layout().getTableManager().addColumn(
      schedule::TableColumn(schedule::makeColumn(&project, "predecessors"), "Predecessors", 80));
  layout().setSortColumns({{schedule::makeColumn(&project, "id"), true}});
  layout().setModified(false);

  doubleClickHeader("ID");
  EXPECT_EQ(sortKeys(), (std::vector<SortKey>{{"ID", false}}));
  EXPECT_TRUE(layout().isModified());
  EXPECT_EQ(header().GetToolTipText(), "Double-click to sort by ID");
  doubleClickHeader("ID");
  EXPECT_EQ(sortKeys(), (std::vector<SortKey>{{"ID", true}}));

  layout().setSortColumns(
      {{schedule::makeColumn(&project, "description"), false}, {schedule::makeColumn(&project, "id"), false}});
  doubleClickHeader("ID");
  EXPECT_EQ(sortKeys(), (std::vector<SortKey>{{"ID", true}}));

  doubleClickHeader("Description");
  EXPECT_EQ(sortKeys(), (std::vector<SortKey>{{"Description", true}}));

  layout().setModified(false);
  doubleClickHeader("Predecessors");
  EXPECT_EQ(sortKeys(), (std::vector<SortKey>{{"Description", true}}));
  EXPECT_FALSE(layout().isModified());
  // The sort reached the rows: the update ran and left nothing pending.
  EXPECT_EQ(view->getUpdatePipeline().getPendingHint().getFlags(), 0u);
}

TEST_F(ProjectViewWindowsTest, TheHeadersStayLevelWithTheColumnPanelWhenItScrolls) {
  wxScrolledWindow& panel = *view->getColumnPanel();
  // A table pane narrower than the table scrolls.
  view->getBarSplitter()->SetSashPosition(200);
  wxtest::pumpPending();
  ASSERT_LT(panel.GetClientSize().GetWidth(), panel.GetVirtualSize().GetWidth());
  // The boundary between ID (50 wide) and Description lies at 50 in the
  // panel's virtual coordinates, as the table's cells do; the header must
  // show it, and hit-test it, where the panel puts that point on the screen.
  for (const int pixels : {0, 40}) {
    SCOPED_TRACE(pixels);
    int unit = 0;
    panel.GetScrollPixelsPerUnit(&unit, nullptr);
    ASSERT_GT(unit, 0);
    panel.Scroll(pixels / unit, 0);
    wxtest::pumpPending();
    const int scrolled = panel.GetViewStart().x * unit;
    ASSERT_EQ(scrolled, pixels);
    paintHeader();
    const int x = panel.GetScreenPosition().x + 50 - scrolled - header().GetScreenPosition().x;
    const double fill = headerGrey(x + 10, 5);
    EXPECT_TRUE(headerGrey(x - 1, 5) < fill - 0.02 || headerGrey(x, 5) < fill - 0.02) << x;
    EXPECT_NEAR(headerGrey(x - 10, 5), fill, 0.01);
    EXPECT_NEAR(header().windowToCanvas(x + 5, 5).x, 55.0, 1e-9);
  }

  // A scroll event of the panel repaints the header at once.
  schedule::TableColumn id = layout().getTableManager().getColumns().front();
  id.label = "Key";
  ASSERT_TRUE(layout().getTableManager().setColumnAt(id, 0));
  wxScrollWinEvent thumb(wxEVT_SCROLLWIN_THUMBRELEASE, 1, wxHORIZONTAL);
  thumb.SetEventObject(&panel);
  panel.GetEventHandler()->ProcessEvent(thumb);
  ASSERT_NE(headerOf("ID"), nullptr);
  EXPECT_EQ(headerOf("ID")->getColumn().label, "Key");
}

TEST_F(ProjectViewWindowsTest, TheHeaderIsAsTallAsTheTimescale) {
  TimescaleWindow& timescale = *view->getTimescaleWindow();
  const int before = timescale.GetSize().GetHeight();
  EXPECT_EQ(header().GetSize().GetHeight(), before);
  schedule::TimescaleTiers tiers = layout().getTimescaleTiers();
  tiers.tiers[0].shown = false;
  tiers.tiers[1].shown = false;
  layout().setTimescaleTiers(tiers);
  timescale.setTierFormats(&layout().getTimescaleTiers());
  wxtest::pumpPending();
  const int after = timescale.GetSize().GetHeight();
  ASSERT_LT(after, before);
  EXPECT_EQ(header().GetMinSize().GetHeight(), after);
  EXPECT_EQ(header().GetSize().GetHeight(), after);
}

TEST_F(ProjectViewWindowsTest, TheSashDraggedBeyondTheLastColumnSnapsToTheTableAndIsKeptInChartUnits) {
  BarSplitter& splitter = *view->getBarSplitter();
  const int table = splitter.getTableWidth();
  ASSERT_GT(table, 100);
  ASSERT_GT(splitter.GetSize().GetWidth(), table + 100);

  const auto drag = [&](int position) {
    splitter.SetSashPosition(position);
    wxSplitterEvent moved(wxEVT_SPLITTER_SASH_POS_CHANGED, &splitter);
    moved.SetSashPosition(splitter.GetSashPosition());
    splitter.GetEventHandler()->ProcessEvent(moved);
  };
  drag(table + 60);
  EXPECT_EQ(splitter.GetSashPosition(), table);
  EXPECT_EQ(splitter.getStoredSashPosition(), table);

  drag(300);
  EXPECT_EQ(splitter.GetSashPosition(), 300);
  EXPECT_EQ(splitter.getStoredSashPosition(), 300);
  // Zoomed to 1.5 the sash moves with the columns.
  layout().setZoom(1.5);
  splitter.restoreSashPosition();
  EXPECT_EQ(splitter.GetSashPosition(), 450);
  // The table at 1.5 is wider than 450: the sash is not snapped.
  EXPECT_GT(splitter.getTableWidth(), 450);
  layout().setZoom(1.0);
  splitter.restoreSashPosition();
  EXPECT_EQ(splitter.GetSashPosition(), 300);
}

TEST_F(ProjectViewWindowsTest, GrowingPastTheTableSnapsTheSashOnceAndLeavesASashMovedLeft) {
  BarSplitter& splitter = *view->getBarSplitter();
  const int table = splitter.getTableWidth();
  const auto resize = [&](int width) {
    wxSizeEvent size(wxSize(width, splitter.GetSize().GetHeight()), splitter.GetId());
    size.SetEventObject(&splitter);
    splitter.GetEventHandler()->ProcessEvent(size);
  };
  resize(table - 100);
  splitter.SetSashPosition(200);
  // Growing past the table: the sash goes to the table's right edge.
  resize(table + 200);
  EXPECT_EQ(splitter.GetSashPosition(), table);
  // Moved left by the planner, it stays where it is as the window grows on.
  splitter.SetSashPosition(200);
  resize(table + 300);
  EXPECT_EQ(splitter.GetSashPosition(), 200);
  // A sash right of the table is snapped back at any size.
  splitter.SetSashPosition(table + 50);
  resize(table + 300);
  EXPECT_EQ(splitter.GetSashPosition(), table);
}

TEST_F(ProjectViewWindowsTest, AClosingViewsWindowsRefuseTheirHandlersWithOneLineEach) {
  paintHeader();
  const std::size_t regions = header().getRegions().size();
  ASSERT_GT(regions, 0u);
  header().setClosing();
  view->getGutterWindow()->setClosing();
  LogCapture log;
  // The events are sent, not waited for: whether the toolkit exposes a window
  // in time is no part of what is tested.
  sendPaint(header());
  wxMouseEvent click(wxEVT_LEFT_DCLICK);
  header().GetEventHandler()->ProcessEvent(click);
  sendPaint(*view->getGutterWindow());
  wxtest::pumpPending();
  for (const char* handler :
       {"ListHeaderWindow::onPaint", "ListHeaderWindow::onMouseEvent", "NetworkLineWindow::onPaint"}) {
    EXPECT_GE(log.count(google::GLOG_ERROR,
                        std::string("Blocked wx event hander ") + handler + " while application was closing"),
              1)
        << handler;
  }
  EXPECT_EQ(header().getRegions().size(), regions);
}

TEST_F(ProjectViewWindowsTest, TheWindowsBesideTheChartAreTheViewsOwnUnderTheirNames) {
  EXPECT_EQ(header().GetName(), "panel");
  EXPECT_EQ(header().GetParent(), view->getColumnPanel());
  EXPECT_EQ(view->getGutterWindow()->GetName(), "panel");
  EXPECT_FALSE(view->getGutterWindow()->IsShown());
  EXPECT_EQ(view->getBarSplitter()->GetName(), "splitterWindow");
  EXPECT_EQ(view->getColumnPanel()->GetName(), "panel");
  // Texts and images are inserted in the network only.
  const wxMenuBar& menus = *dynamic_cast<wxFrame*>(view->GetFrame())->GetMenuBar();
  EXPECT_FALSE(menus.FindItem(command::InsertText)->IsEnabled());
  EXPECT_FALSE(menus.FindItem(command::InsertImage)->IsEnabled());
  // In the network the gutter shows.
  layout().setViewKind(schedule::Layout::Network);
  view->updateLayout();
  wxtest::pumpPending();
  EXPECT_TRUE(menus.FindItem(command::InsertText)->IsEnabled());
  EXPECT_TRUE(menus.FindItem(command::InsertImage)->IsEnabled());
  NetworkLineWindow& gutter = *view->getGutterWindow();
  ASSERT_TRUE(gutter.IsShown());
  gutter.Refresh();
  gutter.Update();
  wxtest::pumpPending();
  ASSERT_NE(gutter.getPaintImage().getImage(), nullptr);
  EXPECT_EQ(gutter.getPaintImage().width(), gutter.GetClientSize().GetWidth());
  layout().setViewKind(schedule::Layout::BarChart);
  view->updateLayout();
}

TEST_F(ProjectViewWindowsTest, TheNetworkGutterNumbersTheLinesBelowTheTimescaleHeader) {
  layout().setViewKind(schedule::Layout::Network);
  layout().setNetworkLineHeight(20);
  view->updateLayout();
  wxtest::pumpPending();
  ASSERT_EQ(view->getTimescaleWindow()->getTierBox()->getChildren().size(), 3u);
  const int header = static_cast<int>(view->getTimescaleWindow()->getTierBox()->getHeight());
  ASSERT_GT(header, 4);
  NetworkLineWindow& gutter = *view->getGutterWindow();
  ASSERT_GT(gutter.GetClientSize().GetHeight(), header + 40);
  gutter.Refresh();
  gutter.Update();
  wxtest::pumpPending();
  ASSERT_NE(gutter.getPaintImage().getImage(), nullptr);
  // The strip beside the header, then the band of the numbered lines.
  EXPECT_NEAR(gutterGrey(2, header - 2), 210 / 255.0, 1e-9);
  EXPECT_NEAR(gutterGrey(2, header + 2), 246 / 255.0, 1e-9);
  // Line 1's number ink lies between its top and its separator.
  bool ink = false;
  for (int y = header + 10; y < header + 30; ++y)
    for (int x = 5; x < gutter.GetClientSize().GetWidth() - 5; ++x) ink = ink || gutterGrey(x, y) < 0.8;
  EXPECT_TRUE(ink);
  layout().setViewKind(schedule::Layout::BarChart);
  view->updateLayout();
}

TEST_F(ProjectViewWindowsTest, TheNetworkChartShowsLooseItemsWithTheQuestionMarkPictureMadeOnce) {
  guitest::registerProgramPicturesOnce();
  const schedule::LooseImage image("site.png", {1, 2, 3}, schedule::Instant(), 1);
  cairo_surface_t* surface = view->getLooseImageSurface(image);
  ASSERT_NE(surface, nullptr);
  EXPECT_GT(cairo_image_surface_get_width(surface), 0);
  EXPECT_EQ(view->getLooseImageSurface(image), surface);
  // Other bytes that are no picture are an entry of their own, showing the same question mark.
  cairo_surface_t* other = view->getLooseImageSurface(schedule::LooseImage());
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(other), cairo_image_surface_get_width(surface));
  EXPECT_EQ(cairo_image_surface_get_height(other), cairo_image_surface_get_height(surface));

  // After the code headings the chart's network paint draws the texts and
  // images: every item is clickable, the selected image has its handles.
  const schedule::Instant start = view->getVisualizedProject()->getActiveActivityManager()->getProjectStart();
  layout().addLooseText(schedule::LooseText(start, "Crane arrives", 2, schedule::font_t{}));
  const std::int32_t id = layout().addLooseImage(schedule::LooseImage("site.png", {1, 2, 3}, start, 2));
  view->getLooseItemSelection().setSelectedLooseImage(id);
  layout().setViewKind(schedule::Layout::Network);
  view->updateLayout();
  wxtest::pumpPending();
  ProjectViewVisualWindow& chart = *view->getChartWindow();
  chart.Refresh();
  chart.Update();
  wxtest::pumpPending();
  int texts = 0;
  int images = 0;
  int sizers = 0;
  for (const auto& region : chart.getMouseRegions().getRegions()) {
    texts += dynamic_cast<const visualization::MR_NetworkLooseText*>(region.get()) != nullptr;
    images += dynamic_cast<const visualization::MR_NetworkLooseImage*>(region.get()) != nullptr;
    sizers += dynamic_cast<const visualization::MR_NetworkLooseImageSizer*>(region.get()) != nullptr;
  }
  EXPECT_EQ(texts, 2);
  EXPECT_EQ(images, 1);
  EXPECT_EQ(sizers, 4);
  view->getLooseItemSelection().clearSelectedLooseImage();
  layout().setViewKind(schedule::Layout::BarChart);
  view->updateLayout();
}

}  // namespace
