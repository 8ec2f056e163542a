/*
 * Checks the timescale window in a real, shown frame: its height against the shown tiers and the
 * zoom, the tiers' order and scrolled position, and that painting stops on closing. The fixture
 * prepares the layout first, and each test calls show() before touching the window. Size changes
 * are read back after pending events have been handled.
 */
#include "view/timescalewindow.h"

#include "actor.h"
#include "box.h"
#include "stage.h"
#include "surface.h"
#include "textmeasuring.h"
#include "tieractor.h"
#include "timescaletestview.h"
#include "wxtesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using timescaletest::TestView;
using timescaletest::TimescaleFrame;

// What the window must be for a tier: the ink height of "Mg" in its font at
// points × 96 / 72, plus 3.
double minimumHeight(const schedule::TimescaleTierSpec& tier) {
  zorbel::image::Surface scratch;
  return visualization::measureTextCached("Mg", visualization::getCairoFontFace(tier.font),
                                          tier.font.points * 96.0 / 72.0, scratch.getContext())
             .height +
         3.0;
}

// Counts the paints that reach the stage's actors.
class PaintProbe : public zorbel::Actor {
 public:
  using Actor::Actor;
  int paintContent(zorbel::SurfaceBase&) override {
    ++paints;
    return 1;
  }
  bool contains(double, double) override { return false; }
  int paints = 0;
};

class TimescaleWindowTest : public ::testing::Test {
 protected:
  TimescaleWindowTest() {
    schedule::TimescaleTiers tiers = view.layout().getTimescaleTiers();
    // Different sizes (8, 10 and 13 points are about 10.7, 13.3 and 17.3 pixels) help a height
    // measured with the wrong tier's font show up in the totals.
    tiers.tiers[0].font.points = 8;
    tiers.tiers[1].font.points = 10;
    tiers.tiers[2].font.points = 13;
    view.layout().setTimescaleTiers(tiers);
  }

  void TearDown() override {
    // The frame is null if a test never called show(). Destroy() on a frame only schedules the
    // deletion, so the pumping lets it finish while the view still exists.
    if (shown.frame) shown.frame->Destroy();
    wxtest::pumpPending();
  }

  void show() {
    shown = timescaletest::showTimescale(view, wxSize(600, 200));
    ASSERT_TRUE(wxtest::pumpUntil([&] { return shown.window->IsShownOnScreen(); }));
    wxtest::pumpPending();
  }

  // The window over the layout's tiers with only these shown.
  void showTiers(bool first, bool second, bool third) {
    schedule::TimescaleTiers tiers = view.layout().getTimescaleTiers();
    tiers.tiers[0].shown = first;
    tiers.tiers[1].shown = second;
    tiers.tiers[2].shown = third;
    view.layout().setTimescaleTiers(tiers);
    // Passes the layout's own tiers, not the local copy, which ends with this method.
    shown.window->setTierFormats(&view.layout().getTimescaleTiers());
    wxtest::pumpPending();
  }

  double tierHeight(int k) { return minimumHeight(view.layout().getTimescaleTiers().tiers[k]); }

  std::vector<zorbel::ActorPtr> tierActors() {
    std::vector<zorbel::ActorPtr> actors;
    for (const auto& child : shown.window->getTierBox()->getChildren()) actors.push_back(child.actor);
    return actors;
  }

  TestView view{boost::gregorian::date(2025, 3, 8)};
  TimescaleFrame shown;
  // Counted by a paint handler on the window. The window outlives the test's
  // body (TearDown destroys it and handles what is still pending, paints
  // included), so what the handler touches must live in the fixture.
  int paintEvents = 0;
};

TEST_F(TimescaleWindowTest, IsAsTallAsItsShownTiers) {
  show();
  struct Case {
    const char* name;
    bool shown[3];
    double total;
  };
  const Case cases[] = {
      {"none", {false, false, false}, 0.0},
      {"the second", {false, true, false}, tierHeight(1)},
      {"all three", {true, true, true}, tierHeight(0) + tierHeight(1) + tierHeight(2)},
  };
  for (const Case& c : cases) {
    showTiers(c.shown[0], c.shown[1], c.shown[2]);
    // The fraction is dropped from the sum, not from each tier: 12.6 + 14.6 gives 27, where
    // cutting each first would give 26.
    const int expected = static_cast<int>(std::lround(std::trunc(c.total)));
    EXPECT_EQ(shown.window->measureHeight(), expected) << c.name;
    EXPECT_EQ(shown.window->GetSize().y, expected) << c.name;
    EXPECT_EQ(shown.window->GetMinSize().y, expected) << c.name;
    EXPECT_EQ(tierActors().size(), static_cast<std::size_t>(c.shown[0] + c.shown[1] + c.shown[2])) << c.name;
  }
}

TEST_F(TimescaleWindowTest, StacksTheShownTiersInOrder) {
  show();
  showTiers(true, false, true);
  const std::vector<zorbel::ActorPtr> actors = tierActors();
  ASSERT_EQ(actors.size(), 2u);
  const auto& first = static_cast<const visualization::TierActor&>(*actors[0]);
  const auto& third = static_cast<const visualization::TierActor&>(*actors[1]);
  // Compares addresses, so an actor holding a copy of the tier would fail even with equal
  // contents.
  EXPECT_EQ(&first.getTier(), &view.layout().getTimescaleTiers().tiers[0]);
  EXPECT_EQ(&third.getTier(), &view.layout().getTimescaleTiers().tiers[2]);
  EXPECT_LT(first.getY(), third.getY());
  EXPECT_GE(third.getY(), first.getY() + first.getMinHeight());
}

TEST_F(TimescaleWindowTest, ZoomScalesTheHeight) {
  show();
  const int plain = shown.window->measureHeight();
  ASSERT_GT(plain, 0);
  view.layout().setZoom(2.0);
  // The measured height follows the zoom at once, but the window's real size is checked only after
  // pending events are handled.
  EXPECT_EQ(shown.window->measureHeight(), 2 * plain);
  wxtest::pumpPending();
  EXPECT_EQ(shown.window->GetSize().y, 2 * plain);
}

TEST_F(TimescaleWindowTest, ScrollingPutsEveryTierAtTheScrolledPosition) {
  show();
  shown.window->setScrollPosition(120);
  const int clientWidth = shown.window->GetClientSize().x;
  // With a zero client width, the width comparison below would prove nothing.
  ASSERT_GT(clientWidth, 0);
  ASSERT_EQ(tierActors().size(), 3u);
  for (const zorbel::ActorPtr& tier : tierActors()) {
    EXPECT_EQ(tier->getX(), 120.0);
    EXPECT_EQ(tier->getWidth(), clientWidth);
  }
  EXPECT_EQ(shown.window->getStage()->getOffsetX(), 120.0);
}

TEST_F(TimescaleWindowTest, PaintsNothingOnceClosing) {
  show();
  auto probe = std::make_shared<PaintProbe>(zorbel::ActorParameters(shown.window->getStage()));
  probe->setWidth(50);
  probe->setHeight(10);
  shown.window->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
    ++paintEvents;
    // Lets the event go on to the window's own paint handler; without it the probe would not be
    // reached.
    event.Skip();
  });
  const auto repaint = [this] {
    const int before = paintEvents;
    // Refresh() only requests a paint, so the helper waits until the handler has counted a new
    // one.
    shown.window->Refresh();
    return wxtest::pumpUntil([this, before] { return paintEvents > before; });
  };

  ASSERT_TRUE(repaint());
  // Shows that the probe does get painted while the window is open, without which the last check
  // would be empty.
  EXPECT_GT(probe->paints, 0);
  const int painted = probe->paints;
  shown.window->setClosing();
  // A paint event must still arrive after setClosing(), so an unchanged probe count means the
  // window held back the drawing, not that no paint came.
  ASSERT_TRUE(repaint());
  EXPECT_EQ(probe->paints, painted);
}

}  // namespace
