/*
 * Drives a stage through a live toolkit window and checks what comes out: pixels read back from
 * the screen, the order of actor and stage signals, and the count and extent of repaint requests.
 * The fixture puts three boxes on a painted stage, and its tests then send events straight to the
 * window, move the real pointer or call the stage. Repaints and timer ticks arrive only while the
 * event loop is pumped, so a test has to pump before it checks their effect, and must not pump
 * where it wants the state before a paint. The tween timer tests need no window and watch a
 * recording tween instead.
 */
#include "wxzorbelstage.h"

#include "testscene.h"
#include "wxtesting.h"
#include "wxtweentimer.h"

#include <framestats.h>
#include <surface.h>

#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using wxtest::ColouredBox;
using wxtest::rgbAt;

// The scene's colours as rgbAt reports them; the background of 0.8 per channel becomes 0.8 * 255 =
// 204 = 0xCC.
constexpr unsigned kGrey = 0xCCCCCC;
constexpr unsigned kRed = 0xFF0000;
constexpr unsigned kGreen = 0x00FF00;
constexpr unsigned kBlue = 0x0000FF;

// A 240 x 160 stage window at (40, 30) of its frame's panel, grey, with a red
// box under a green one where they overlap, and a blue box apart.
class WxZorbelStageTest : public ::testing::Test {
 protected:
  // The window has been painted once, still empty, when showStage returns; the boxes come later,
  // so the closing repaint is what puts them on screen before a test begins.
  void SetUp() override {
    shown = wxtest::showStage(wxPoint(40, 30), wxSize(240, 160), zorbel::Color(0.8, 0.8, 0.8));
    window = shown.window;
    stage = window->getStage();
    // Red covers x 20 to 80 and y 20 to 60, green x 60 to 120 and y 40 to 80. They share x 60 to
    // 80 and y 40 to 60, which is why the tests use (70, 50) to hit both and (30, 30) to hit red
    // alone.
    red = wxtest::makeBox(stage, 20, 20, 60, 40, 1, zorbel::Color(1, 0, 0));
    green = wxtest::makeBox(stage, 60, 40, 60, 40, 2, zorbel::Color(0, 1, 0));
    blue = wxtest::makeBox(stage, 150, 90, 50, 40, 1, zorbel::Color(0, 0, 1));
    repaintAndWait();
  }

  void TearDown() override { wxtest::closeFrame(shown.frame); }

  // Repaints everything, which also takes the new actors into the index.
  void repaintAndWait() {
    window->Refresh();
    waitForPaint();
  }

  void waitForPaint() {
    // Refresh only queues a paint, so the count read here is still the old one even though the
    // request came first. Pumping events between the request and this call could let that paint
    // slip by, and the wait would then be for another one.
    const int before = window->getPaintCount();
    ASSERT_TRUE(wxtest::pumpUntil([&] { return window->getPaintCount() > before; }));
  }

  // Sends a mouse event to the window the way the toolkit does; answers whether
  // a handler consumed it (false: it was passed on).
  bool send(wxEventType type, int x, int y) {
    // The handlers run inside ProcessEvent, so the log can be checked as soon as this returns,
    // without pumping. The position is in client pixels of the window.
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetPosition(wxPoint(x, y));
    return window->GetEventHandler()->ProcessEvent(event);
  }

  // Records the button signals of the three boxes and of the stage.
  void recordButtons() {
    // The slots outlive this call, so they take their own copy of the name and reach the log
    // through the fixture.
    const auto watch = [this](const std::shared_ptr<ColouredBox>& box, const std::string& name) {
      box->connectPressed([this, name](const zorbel::ActorPtr&, double x, double y, int button) {
        log.push_back(name + " pressed " + std::to_string(int(x)) + "," + std::to_string(int(y)) + " " +
                      std::to_string(button));
      });
      box->connectTopPressed(
          [this, name](const zorbel::ActorPtr&, double, double, int) { log.push_back(name + " topPressed"); });
      box->connectReleased(
          [this, name](const zorbel::ActorPtr&, double, double, int) { log.push_back(name + " released"); });
    };
    watch(red, "red");
    watch(green, "green");
    watch(blue, "blue");
    stage->connectPressed(
        [this](const zorbel::Stage::StagePtr&, double, double, int) { log.push_back("stage pressed"); });
    stage->connectReleased(
        [this](const zorbel::Stage::StagePtr&, double, double, int) { log.push_back("stage released"); });
  }

  wxtest::ShownStage shown;
  wxtest::StageWindow* window = nullptr;
  // Shared with the window. The fixture's members go after TearDown, so this pointer keeps the
  // stage alive past the closing of the frame.
  std::shared_ptr<zorbel::wxZorbelStage> stage;
  std::shared_ptr<ColouredBox> red;
  std::shared_ptr<ColouredBox> green;
  std::shared_ptr<ColouredBox> blue;
  // Signals in the order they arrived. The connections stay for the whole test, so a test with
  // several steps clears this between them.
  std::vector<std::string> log;
};

TEST_F(WxZorbelStageTest, PaintsItsSceneIntoTheWindow) {
  const wxImage shownImage = wxtest::readClientArea(*window);

  EXPECT_EQ(rgbAt(shownImage, 5, 5), kGrey);
  EXPECT_EQ(rgbAt(shownImage, 30, 30), kRed);
  EXPECT_EQ(rgbAt(shownImage, 70, 50), kGreen) << "the deeper box must paint over the other";
  EXPECT_EQ(rgbAt(shownImage, 110, 70), kGreen);
  EXPECT_EQ(rgbAt(shownImage, 175, 110), kBlue);
  // The last pixel of the 240 x 160 area: the background has to reach the far corner.
  EXPECT_EQ(rgbAt(shownImage, 239, 159), kGrey);

  // The window shows exactly what the same stage paints off-screen.
  zorbel::image::Surface offScreen(240, 160);
  stage->paint(offScreen);
  int differing = 0;
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 240; ++x) {
      // The mask keeps the 24 colour bits, the only ones rgbAt returns.
      if (rgbAt(shownImage, x, y) != (offScreen.pixel(x, y) & 0xFFFFFFu)) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);

  // For a person to look at; nothing is checked on it.
  const std::string shot = ::testing::TempDir() + "zorbel_shot.png";
  if (std::system(("import -window root " + shot + " 2>/dev/null").c_str()) != 0) {
    ADD_FAILURE() << "imagemagick's import could not take " << shot;
  }
}

TEST_F(WxZorbelStageTest, PointerClickReachesEveryActorUnderIt) {
  recordButtons();
  wxUIActionSimulator pointer;
  // The simulator works in screen coordinates and its events come back through the toolkit's
  // queue, hence the conversion here and the pumping below. The stage's release is the last signal
  // of a click, so waiting for it means the log is complete.
  pointer.MouseMove(window->ClientToScreen(wxPoint(70, 50)));
  pointer.MouseClick();
  ASSERT_TRUE(wxtest::pumpUntil([&] { return !log.empty() && log.back() == "stage released"; }));

  // Both boxes under the pointer are pressed, the lower one first; topPressed goes to the upper
  // one alone, just before its own press. The stage hears of each press and release after the
  // actors.
  const std::vector<std::string> expected = {"red pressed 70,50 0", "green topPressed", "green pressed 70,50 0",
                                             "stage pressed",       "red released",     "green released",
                                             "stage released"};
  EXPECT_EQ(log, expected);
}

TEST_F(WxZorbelStageTest, EveryButtonPressesAndReleasesLikeTheLeftOneAndPassesTheEventOn) {
  recordButtons();
  const struct {
    const char* name;
    wxEventType down;
    wxEventType up;
  } buttons[] = {
      {"left", wxEVT_LEFT_DOWN, wxEVT_LEFT_UP},
      {"middle", wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP},
      {"right", wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.name);
    log.clear();
    EXPECT_FALSE(send(b.down, 30, 30));
    EXPECT_FALSE(send(b.up, 30, 30));
    // The button number is 0 for all three: the stage's handlers pass on only the position, so a
    // listener cannot tell the buttons apart.
    const std::vector<std::string> expected = {"red topPressed", "red pressed 30,30 0", "stage pressed", "red released",
                                               "stage released"};
    EXPECT_EQ(log, expected);
  }
}

TEST_F(WxZorbelStageTest, LostCaptureIsAnnouncedAndNotPassedOn) {
  int lost = 0;
  stage->connectCaptureLost([&](const zorbel::Stage::StagePtr& from) {
    // Compared as Stage pointers, since Stage is the second base of wxZorbelStage and its part of
    // the object may lie at another address than the whole.
    EXPECT_EQ(from.get(), static_cast<zorbel::Stage*>(stage.get()));
    ++lost;
  });
  wxMouseCaptureLostEvent event(window->GetId());
  event.SetEventObject(window);

  // True because onCaptureLost does not skip the event, unlike the mouse handlers.
  EXPECT_TRUE(window->GetEventHandler()->ProcessEvent(event));
  EXPECT_EQ(lost, 1);
}

TEST_F(WxZorbelStageTest, LeavingTheWindowLeavesEveryHoveredActor) {
  const std::pair<std::shared_ptr<ColouredBox>, std::string> boxes[] = {{red, "red"}, {green, "green"}, {blue, "blue"}};
  for (const auto& [box, name] : boxes) {
    box->connectEntered([&, name](const zorbel::ActorPtr&) { log.push_back(name + " entered"); });
    box->connectLeft([&, name](const zorbel::ActorPtr&) { log.push_back(name + " left"); });
  }
  EXPECT_FALSE(send(wxEVT_MOTION, 70, 50));
  EXPECT_EQ(log, (std::vector<std::string>{"red entered", "green entered"}));

  log.clear();
  // Column 240 is the first one outside the 240 pixel wide client area, so no box contains the
  // point. The order in which the boxes are left is not part of the test; sorting the log removes
  // it.
  EXPECT_FALSE(send(wxEVT_LEAVE_WINDOW, 240, 50));
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"green left", "red left"}));
  EXPECT_FALSE(red->isHovered());
  EXPECT_FALSE(green->isHovered());
}

TEST_F(WxZorbelStageTest, ResizingTheWindowReanchorsAFillBox) {
  auto backdrop = wxtest::makeBox(stage, 0, 0, 1, 1, 0, zorbel::Color(1, 1, 1));
  zorbel::Placement fill;
  fill.horizontalAlign = zorbel::Placement::Fill;
  fill.verticalAlign = zorbel::Placement::Fill;
  fill.marginLeft = fill.marginRight = fill.marginTop = fill.marginBottom = 10;
  stage->addChild(backdrop, fill);
  // The fill placement replaces the 1 x 1 size at once, without a size event: 240 - 10 - 10 = 220
  // and 160 - 10 - 10 = 140.
  EXPECT_EQ(backdrop->getWidth(), 220.0);
  EXPECT_EQ(backdrop->getHeight(), 140.0);

  window->SetSize(300, 200);
  // The stage lays its actors out again when the size event arrives, so the test pumps until it
  // has: 300 - 20 = 280 wide and 200 - 20 = 180 high.
  ASSERT_TRUE(wxtest::pumpUntil([&] { return backdrop->getWidth() == 280.0; }));
  EXPECT_EQ(backdrop->getHeight(), 180.0);
  EXPECT_EQ(backdrop->getX(), 10.0);
  EXPECT_EQ(stage->getWidth(), 300.0);
}

TEST_F(WxZorbelStageTest, InvalidationRepaintsTheDeviceRectangleWithAOnePixelMargin) {
  // Horizontally 10.2 to 20.7 rounds outwards to 10 and 21, and the margin makes it 9 and 22.
  // Vertically 5 to 9 is whole already and becomes 4 to 10.
  stage->invalidate(10.2, 5.0, 10.5, 4.0);
  EXPECT_EQ(stage->getInvalidationCount(), 1);
  waitForPaint();

  ASSERT_EQ(window->getLastDamage().size(), 1u);
  const zorbel::Region damage = window->getLastDamage().front();
  EXPECT_EQ(damage.left, 9.0);
  EXPECT_EQ(damage.right, 22.0);
  EXPECT_EQ(damage.top, 4.0);
  EXPECT_EQ(damage.bottom, 10.0);
  // The paint has started a new frame, so the count is back at zero.
  EXPECT_EQ(stage->getInvalidationCount(), 0);
}

TEST_F(WxZorbelStageTest, ScrolledStageInvalidatesWhereTheRectangleShows) {
  stage->setOffsetX(100);
  // The offset is taken off first: 110.2 - 100 = 10.2, which leads to the same 9 and 22 as on an
  // unscrolled stage.
  stage->invalidate(110.2, 5.0, 10.5, 4.0);
  waitForPaint();

  ASSERT_EQ(window->getLastDamage().size(), 1u);
  EXPECT_EQ(window->getLastDamage().front().left, 9.0);
  EXPECT_EQ(window->getLastDamage().front().right, 22.0);
}

TEST_F(WxZorbelStageTest, InvalidationOutsideTheClientAreaIsDropped) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double huge = 1e300;
  // The margin decides the close cases. A box from -30 with width 28 ends at -2, or -1 with the
  // margin, and misses the window; with width 30 it ends at 0, or 1 with the margin, and counts.
  // On the far side 241 - 1 = 240 is not less than the width, so that box is dropped.
  const struct {
    const char* name;
    double x, y, w, h;
    int counted;
  } cases[] = {
      {"left of the window", -30, 10, 28, 10, 0},
      {"right of the window", 241, 10, 10, 10, 0},
      {"above the window", 10, -30, 10, 28, 0},
      {"below the window", 10, 161, 10, 10, 0},
      {"not a number", nan, 10, 10, 10, 0},
      {"ending on the left edge: its antialiased edge shows", -30, 10, 30, 10, 1},
      {"larger than any int", -huge, -huge, 2 * huge, 2 * huge, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Brings the count back to zero, so that each case is judged on its own request.
    repaintAndWait();
    stage->invalidate(c.x, c.y, c.w, c.h);
    EXPECT_EQ(stage->getInvalidationCount(), c.counted);
  }
}

TEST_F(WxZorbelStageTest, MovingAnActorRepaintsWhereItWasAndWhereItIs) {
  blue->setX(10);
  blue->setY(110);
  // The two moves may lead to more than one paint; the pumping after this one lets the rest
  // through before the pixels are read.
  waitForPaint();
  wxtest::pumpPending();

  const wxImage image = wxtest::readClientArea(*window);
  // Blue was at x 150 to 200 and y 90 to 130 and is now at x 10 to 60 and y 110 to 150, so the
  // first point lies only in its old place and the second only in its new one.
  EXPECT_EQ(rgbAt(image, 175, 110), kGrey);
  EXPECT_EQ(rgbAt(image, 30, 130), kBlue);
  EXPECT_EQ(rgbAt(image, 30, 30), kRed);
}

TEST_F(WxZorbelStageTest, FlashingShowsAnInvalidatedAreaInTranslucentRedUntilItIsRepainted) {
  stage->setFlashInvalidations(true);
  stage->invalidate(100, 5, 20, 10);

  // Read before any event is pumped, because the next paint wipes the flash. With its margin it
  // covers x 99 to 121 and y 4 to 16: (105, 8) is inside and (150, 8) outside.
  const wxImage flashed = wxtest::readClientArea(*window);
  const unsigned pixel = rgbAt(flashed, 105, 8);
  // 20 % red over grey: (214, 163, 163).
  EXPECT_NEAR(pixel >> 16, 214, 2);
  EXPECT_NEAR((pixel >> 8) & 0xFF, 163, 2);
  EXPECT_EQ(rgbAt(flashed, 150, 8), kGrey);

  waitForPaint();
  EXPECT_EQ(rgbAt(wxtest::readClientArea(*window), 105, 8), kGrey);
}

TEST_F(WxZorbelStageTest, StatisticsOverlayIsRefreshedWithTheFirstRequestOfAFrame) {
  auto overlay = zorbel::StatusActor::attachTo(stage);
  ASSERT_NE(overlay, nullptr);
  repaintAndWait();

  stage->invalidate(200, 140, 10, 10);
  // One for the rectangle and one for the overlay that goes with it. The next request adds only
  // itself, and after a paint the overlay joins in again.
  EXPECT_EQ(stage->getInvalidationCount(), 2);
  stage->invalidate(180, 140, 10, 10);
  EXPECT_EQ(stage->getInvalidationCount(), 3);

  waitForPaint();
  stage->invalidate(200, 140, 10, 10);
  EXPECT_EQ(stage->getInvalidationCount(), 2);
  stage->setStatusActor(nullptr);
  stage->removeChild(overlay);
}

TEST_F(WxZorbelStageTest, CaptureIsTakenOnceAndReleasedOnlyWhenHeld) {
  stage->captureMouse();
  EXPECT_TRUE(window->HasCapture());
  stage->captureMouse();
  stage->releaseMouse();
  EXPECT_FALSE(window->HasCapture()) << "a repeated capture must not need a second release";
  // A release without the capture must not trip the toolkit's assertion.
  EXPECT_NO_THROW(stage->releaseMouse());
}

TEST_F(WxZorbelStageTest, AttachingToAnotherWindowMovesTheHandlers) {
  recordButtons();
  // The parent owns its child windows and deletes them, hence the plain new without a delete.
  auto* other = new wxWindow(window->GetParent(), wxID_ANY, wxPoint(300, 0), wxSize(50, 50));
  stage->setWindow(other);
  EXPECT_EQ(stage->getWindow(), other);
  EXPECT_EQ(stage->getWidth(), 50.0);

  // Sent to the old window, which must no longer reach the stage.
  send(wxEVT_LEFT_DOWN, 30, 30);
  EXPECT_TRUE(log.empty());

  wxMouseEvent down(wxEVT_LEFT_DOWN);
  down.SetEventObject(other);
  down.SetPosition(wxPoint(30, 30));
  other->GetEventHandler()->ProcessEvent(down);
  EXPECT_EQ(log, (std::vector<std::string>{"red topPressed", "red pressed 30,30 0", "stage pressed"}));

  stage->setWindow(nullptr);
  log.clear();
  other->GetEventHandler()->ProcessEvent(down);
  EXPECT_TRUE(log.empty());
}

TEST_F(WxZorbelStageTest, StageOutlivingItsWindowForgetsIt) {
  auto stray = std::make_shared<zorbel::wxZorbelStage>(zorbel::Color(1, 1, 1));
  auto* doomed = new wxWindow(window->GetParent(), wxID_ANY, wxPoint(300, 0), wxSize(50, 50));
  stray->setWindow(doomed);
  // A child window is deleted within Destroy, which clears the stage's weak reference at once; no
  // pumping is needed before the checks.
  doomed->Destroy();

  EXPECT_EQ(stray->getWindow(), nullptr);
  EXPECT_EQ(stray->getWidth(), 0.0);
  stray->invalidate(0, 0, 10, 10);
  EXPECT_EQ(stray->getInvalidationCount(), 0);
  stray->setWindow(window);  // unbinding from the destroyed window must not touch it
  EXPECT_EQ(stray->getWidth(), 240.0);
  stray->setWindow(nullptr);
}

// Counts what the stage's clock does to it.
class RecordingTween : public zorbel::Tween {
 public:
  // The duration decides when the stage drops the tween; the overrides only record.
  explicit RecordingTween(double milliseconds) { duration = milliseconds; }
  void start() override { ++starts; }
  void step(double elapsed) override { steps.push_back(elapsed); }

  int starts = 0;
  std::vector<double> steps;
};

TEST(WxTweenTimer, RunsEveryTenMillisecondsOnlyWhileTweensArePending) {
  auto stage = std::make_shared<zorbel::wxZorbelStage>(zorbel::Color(1, 1, 1));
  EXPECT_EQ(stage->getTweenTimer(), nullptr);

  auto tween = std::make_shared<RecordingTween>(30.0);
  stage->addTween(tween);
  // Borrowed from the stage and valid only while a tween is pending, so it is not used after the
  // pump below.
  const zorbel::wxTweenTimer* timer = stage->getTweenTimer();
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->IsRunning());
  EXPECT_EQ(timer->GetInterval(), 10);
  EXPECT_FALSE(timer->IsOneShot());

  // The last tween ends inside the timer's own tick.
  ASSERT_TRUE(wxtest::pumpUntil([&] { return stage->getTweens().empty(); }));
  EXPECT_EQ(stage->getTweenTimer(), nullptr);
  EXPECT_EQ(tween->starts, 1);
  ASSERT_FALSE(tween->steps.empty());
  // A tween gets one last step past its duration before it is dropped.
  EXPECT_GT(tween->steps.back(), 30.0);
  // Lets the deferred deletion of the retired timer run.
  wxtest::pumpPending();

  // Even a tween of no length waits for a tick, and it gets a fresh timer because the first one
  // was forgotten.
  stage->addTween(std::make_shared<RecordingTween>(0.0));
  EXPECT_NE(stage->getTweenTimer(), nullptr);
  ASSERT_TRUE(wxtest::pumpUntil([&] { return stage->getTweenTimer() == nullptr; }));
}

TEST(WxTweenTimer, StopsWithItsStage) {
  auto stage = std::make_shared<zorbel::wxZorbelStage>(zorbel::Color(1, 1, 1));
  // Far longer than the test, so the tween cannot end by itself and only the loss of the stage can
  // stop the steps.
  auto tween = std::make_shared<RecordingTween>(60'000.0);
  stage->addTween(tween);
  ASSERT_TRUE(wxtest::pumpUntil([&] { return tween->steps.size() >= 2; }));

  stage.reset();
  const std::size_t steps = tween->steps.size();
  // The condition is never met: this just runs the loop for 60 ms, time for about six ticks if the
  // timer were still going.
  wxtest::pumpUntil([] { return false; }, std::chrono::milliseconds(60));
  EXPECT_EQ(tween->steps.size(), steps);
}

}  // namespace
