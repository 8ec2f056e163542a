/*
 * Checks the loose texts and loose images of a layout: how ids are given out, which input is
 * refused, and what is logged. An added item gets the highest id in its own collection plus one,
 * or 0 when there is none, and later calls use that id to find, replace or remove it. LogCapture
 * objects are created just before the calls whose log output matters. The modified flag is cleared
 * after the setup, so that it reflects the calls under test.
 */
#include "layout/layout.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using namespace schedule;

namespace {

// A set date, which a text placed at a date needs in order to be accepted.
const Instant kDate(boost::gregorian::date(2024, 5, 6));

LooseText note(const std::string& text) { return LooseText(kDate, text, 1, font_t{}); }

LooseImage picture(const std::string& name) { return LooseImage(name, {1, 2, 3}, kDate, 2); }

// Serves texts and images alike, since both collections iterate as pairs with the id first.
template <class Items>
std::vector<std::int32_t> idsOf(const Items& items) {
  std::vector<std::int32_t> ids;
  for (const auto& entry : items) ids.push_back(entry.first);
  return ids;
}

TEST(LayoutLooseItems, TextIdsFollowTheHighestAndFreedOnesBelowItAreNotReused) {
  Layout layout("Plan", newUuid());
  for (int i = 0; i < 5; ++i) layout.addLooseText(note("Note " + std::to_string(i)));
  ASSERT_TRUE(layout.removeLooseText(2));
  ASSERT_TRUE(layout.removeLooseText(3));
  // Five texts had ids 0 to 4. The gap at 2 and 3 stays open, and the next id is 4 + 1 = 5.
  EXPECT_EQ(idsOf(layout.getLooseTexts()), (std::vector<std::int32_t>{0, 1, 4}));

  EXPECT_EQ(layout.addLooseText(note("Next")), 5);
  // With 5 gone the highest id is 4 again, so the next text gets 5 too. An id held past its
  // removal can therefore come to name another text.
  ASSERT_TRUE(layout.removeLooseText(5));
  EXPECT_EQ(layout.addLooseText(note("Again")), 5) << "the highest id is free again";
  EXPECT_EQ(layout.getLooseText(5).text, "Again");
  EXPECT_EQ(layout.getLooseText(1).text, "Note 1");

  EXPECT_EQ(Layout("Empty", newUuid()).addLooseText(note("First")), 0);
}

TEST(LayoutLooseItems, TextAtAnUnsetDateIsRefusedSilently) {
  Layout layout("Plan", newUuid());
  layout.setModified(false);
  LogCapture log;
  // A refusal is told by the return value alone: -1, which no stored text has as its id.
  EXPECT_EQ(layout.addLooseText(LooseText(Instant(), "Lost", 1, font_t{})), -1);
  EXPECT_TRUE(layout.getLooseTexts().empty());
  EXPECT_FALSE(layout.isModified());
  EXPECT_TRUE(log.lines().empty());

  LooseText elsewhere(Instant(), "Pinned", 1, font_t{});
  // The date is still unset; the changed kind is what makes the text acceptable.
  elsewhere.position.kind = 1;
  EXPECT_EQ(layout.addLooseText(elsewhere), 0) << "only a text placed at a date needs one";
  EXPECT_TRUE(layout.isModified());
}

TEST(LayoutLooseItems, UnknownTextIsLoggedAndThrown) {
  Layout layout("Plan", newUuid());
  layout.addLooseText(note("Only"));
  EXPECT_TRUE(layout.hasLooseText(0));
  EXPECT_FALSE(layout.hasLooseText(1));

  LogCapture log;
  // Caught by hand rather than with EXPECT_THROW, so that the message can be compared as well.
  try {
    layout.getLooseText(1);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Invalid loose text requested");
  }
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid loose text requested. Id: 1"));
}

TEST(LayoutLooseItems, UpdateReplacesTheWholeTextOrRefuses) {
  Layout layout("Plan", newUuid());
  layout.addLooseText(note("Old"));
  // Differs from the old text in date, wording and font, so an update that copied only some of the
  // fields would fail the comparison.
  LooseText replacement(Instant(boost::gregorian::date(2025, 1, 2)), "New", 7, font_t{"Courier", 12, 2, 1, 1, true});
  replacement.color = rgb_t(0.0, 0.0, 1.0, 1.0);
  replacement.position.text = "kept in memory";
  replacement.position.number = 3;
  layout.setModified(false);

  EXPECT_TRUE(layout.updateLooseText(0, replacement));
  EXPECT_EQ(layout.getLooseText(0), replacement);
  EXPECT_TRUE(layout.isModified());

  // The successful update set the flag; from here on it must stay clear through three refused
  // calls.
  layout.setModified(false);
  LogCapture log;
  EXPECT_FALSE(layout.updateLooseText(0, LooseText(Instant(), "Undated", 1, font_t{})));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid datetime while setting loose text"));
  EXPECT_FALSE(layout.updateLooseText(4, note("Nowhere")));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not find requested loose text: 4"));
  EXPECT_FALSE(layout.removeLooseText(4));
  // Updating and removing an unknown id log the same message, so the second refusal brings the
  // count to 2.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Could not find requested loose text: 4"), 2);
  EXPECT_EQ(layout.getLooseText(0), replacement);
  EXPECT_EQ(layout.getLooseTexts().size(), 1u);
  EXPECT_FALSE(layout.isModified());
}

TEST(LayoutLooseItems, ImagesAreNumberedLikeTextsAndFoundById) {
  Layout layout("Plan", newUuid());
  EXPECT_EQ(layout.addLooseImage(picture("a.png")), 0);
  EXPECT_EQ(layout.addLooseImage(picture("b.png")), 1);
  EXPECT_EQ(layout.addLooseImage(picture("c.png")), 2);
  LooseImage undated("d.png", {}, Instant(), 0);
  EXPECT_EQ(layout.addLooseImage(undated), 3) << "images are not tested for a date";

  ASSERT_TRUE(layout.removeLooseImage(1));
  EXPECT_EQ(idsOf(layout.getLooseImages()), (std::vector<std::int32_t>{0, 2, 3}));
  // Ids 0, 2 and 3 remain, so the next is 3 + 1 = 4 and the freed 1 is passed over.
  EXPECT_EQ(layout.addLooseImage(picture("e.png")), 4);

  const auto found = layout.findLooseImage(2);
  ASSERT_NE(found, layout.getLooseImages().end());
  EXPECT_EQ(found->second.fileName, "c.png");
  EXPECT_EQ(layout.findLooseImage(1), layout.getLooseImages().end());

  // The iterator points into the layout's own collection, so a write through it changes the stored
  // image.
  layout.findLooseImage(2)->second.scale = 2.5;
  EXPECT_EQ(layout.getLooseImages().at(2).scale, 2.5);
}

TEST(LayoutLooseItems, RemovingAnUnknownImageIsLoggedAndRefused) {
  Layout layout("Plan", newUuid());
  layout.addLooseImage(picture("a.png"));
  layout.setModified(false);
  LogCapture log;
  EXPECT_FALSE(layout.removeLooseImage(5));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not find requested loose image: 5"));
  EXPECT_EQ(idsOf(layout.getLooseImages()), std::vector<std::int32_t>{0});
  EXPECT_FALSE(layout.isModified());
}

}  // namespace
