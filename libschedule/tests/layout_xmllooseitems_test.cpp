/*
 * Checks how a Layout's loose texts and loose images travel to and from XML. Each test fills a
 * fresh Layout or a hand-written layout element, runs one write or read on the wrapped root, and
 * compares the element's text or the collections, which are keyed by id. Image bytes travel as
 * Base64 element text with line breaks, while texts travel as attributes. Ids are not written, so
 * a read has to number its items itself.
 */
#include "layout/layout.h"

#include "base64.h"
#include "layoutxmltesting.h"
#include "logcapture.h"
#include "scheduletime.h"
#include "xmltext.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>
#include <vector>

using namespace schedule;
using layoutxmltest::rgb255;
using scheduletest::at;
using scheduletest::WrappedXml;

namespace {

Layout fresh() { return Layout("Loose", newUuid()); }

// The values count down from 255, so bytes(3) is 255, 254, 253.
std::vector<unsigned char> bytes(std::size_t count) {
  std::vector<unsigned char> result(count);
  for (std::size_t i = 0; i < count; ++i) result[i] = static_cast<unsigned char>(255 - i);
  return result;
}

// GetText returns null for an element without text, which becomes an empty string here, so a size
// check fails cleanly instead of crashing.
std::string imageTextOf(std::size_t count) {
  Layout layout = fresh();
  layout.addLooseImage(LooseImage("a.png", bytes(count), at(2024, 1, 1), 1));
  WrappedXml xml("layout");
  layout.writeLooseImages(xml.root());
  const char* text = xml.root()->FirstChildElement("loose_images")->FirstChildElement("loose_image")->GetText();
  return text ? text : "";
}

}  // namespace

TEST(LayoutXmlLooseItems, ImageTextBreaksAfterEveryFullLine) {
  // 57 bytes make exactly one line of 76 characters.
  const std::string full = imageTextOf(57);
  // 57 bytes are 19 groups of three, giving 19 × 4 = 76 characters, and the line break adds 2.
  ASSERT_EQ(full.size(), 78u);
  EXPECT_EQ(full.substr(76), "\r\n");
  EXPECT_EQ(full.find('\r'), 76u);

  const std::string longer = imageTextOf(58);
  // The 58th byte starts a second line as one padded group of four characters. That line is not
  // full, so no break follows it.
  EXPECT_EQ(longer.size(), 76u + 2u + 4u);
  EXPECT_EQ(longer.substr(76, 2), "\r\n");
  EXPECT_NE(longer.back(), '\n');

  EXPECT_EQ(imageTextOf(3), "//79");
}

TEST(LayoutXmlLooseItems, ImagesReadBackThroughTheirLineBreaks) {
  Layout layout = fresh();
  // 57 bytes end exactly on a line break; 200 bytes have three breaks inside and a last line of 40
  // characters.
  layout.addLooseImage(LooseImage("site plan.png", bytes(57), at(2024, 1, 15), 3));
  layout.addLooseImage(LooseImage("big.png", bytes(200), at(2024, 1, 16, 12), 1));
  WrappedXml xml("layout");
  layout.writeLooseImages(xml.root());

  Layout read = fresh();
  EXPECT_TRUE(read.readLooseImages(xml.root(), Instant(), Instant()));
  // Both layouts number their images from 0, so the comparison covers the ids as well as the
  // contents.
  EXPECT_EQ(read.getLooseImages(), layout.getLooseImages());
}

TEST(LayoutXmlLooseItems, OlderImagesArePlacedByFractionsOfThePeriodAndLines) {
  const std::string text = base::encodeBase64(std::vector<std::uint8_t>{1, 2, 3});
  WrappedXml xml("layout", R"x(<loose_images><loose_image filename="old.png" x="0.55" y="0.5">)x" + text +
                               R"x(</loose_image><picture filename="next.png" x="0" y="1"/></loose_images>)x");
  Layout layout = fresh();
  // The highest network line supplies the 7 that y is multiplied by; no activity has to exist for
  // it.
  layout.setNetworkLine(newUuid(), 7);
  LogCapture log;
  // A period of 10 days and 12 hours.
  EXPECT_TRUE(layout.readLooseImages(xml.root(), at(2024, 1, 1), at(2024, 1, 11, 12)));
  const LooseImages& images = layout.getLooseImages();
  ASSERT_EQ(images.size(), 2u);
  // 0.55 × 10.5 days = 5.775 days, truncated to 5; 0.5 × 7 lines = 3.5, truncated to 3.
  EXPECT_EQ(images.at(0), LooseImage("old.png", {1, 2, 3}, at(2024, 1, 6), 3));
  // Every element after the first image is read, whatever its name; without text it has no bytes.
  EXPECT_EQ(images.at(1), LooseImage("next.png", {}, at(2024, 1, 1), 7));
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "has no image text"));
}

TEST(LayoutXmlLooseItems, ItemsReadAreNumberedOnFromTheHighestId) {
  WrappedXml xml(
      "layout",
      R"x(<loose_texts><loose_text text="First" date="Mon, 08 Jan 2024 00:00:00" line="2")x"
      R"x( fontface="Arial" fontpoint="8" fontfamily="swiss" fontstyle="normal" fontweight="normal")x"
      R"x( fontunderline="false" color="rgb(1, 2, 3)"/>)x"
      R"x(<loose_text text="Undated" line="1" fontface="Arial" fontpoint="8" fontfamily="swiss")x"
      R"x( fontstyle="normal" fontweight="normal" fontunderline="false" color="rgb(0, 0, 0)"/></loose_texts>)x"
      R"x(<loose_images><loose_image filename="a.png" date="Tue, 09 Jan 2024 00:00:00" line="4">AQID</loose_image>)x"
      R"x(</loose_images>)x");
  Layout layout = fresh();
  // Removing id 0 leaves id 1 as the highest, so the texts read get 2 and 3 and the free 0 is not
  // reused. Images count separately: the kept one has id 0 and the one read gets 1.
  layout.addLooseText(LooseText(at(2024, 1, 1), "Kept", 1, font_t{}));
  layout.addLooseText(LooseText(at(2024, 1, 1), "Kept too", 1, font_t{}));
  layout.removeLooseText(0);
  layout.addLooseImage(LooseImage("kept.png", {9}, at(2024, 1, 1), 1));

  EXPECT_TRUE(layout.readLooseTexts(xml.root()));
  EXPECT_TRUE(layout.readLooseImages(xml.root(), Instant(), Instant()));

  // The default font_t equals the Arial 8 swiss attributes in the XML, so just the colour has to
  // be set.
  LooseText first(at(2024, 1, 8), "First", 2, font_t{});
  first.color = rgb255(1, 2, 3);
  // A text without a date is kept, with its date unset.
  const LooseText undated(Instant(), "Undated", 1, font_t{});
  const LooseTexts texts{{1, LooseText(at(2024, 1, 1), "Kept too", 1, font_t{})}, {2, first}, {3, undated}};
  EXPECT_EQ(layout.getLooseTexts(), texts);
  EXPECT_EQ(layout.getLooseImages().size(), 2u);
  EXPECT_EQ(layout.getLooseImages().at(1), LooseImage("a.png", {1, 2, 3}, at(2024, 1, 9), 4));
}

TEST(LayoutXmlLooseItems, TextsAreWrittenInIdOrderWithoutIds) {
  Layout layout = fresh();
  // The ampersand must come out escaped, and the time 07:05:09 shows that seconds are kept.
  LooseText note(at(2024, 1, 8, 7, 5, 9), "Crane & hoist", 3, font_t{"Arial", 8});
  note.color = rgb255(255, 0, 0);
  layout.addLooseText(note);
  WrappedXml xml("layout");
  layout.writeLooseTexts(xml.root());
  EXPECT_EQ(scheduletest::compactXml(xml.root()),
            R"x(<layout><loose_texts><loose_text text="Crane &amp; hoist" date="Mon, 08 Jan 2024 07:05:09" line="3")x"
            R"x( fontface="Arial" fontpoint="8" fontfamily="swiss" fontstyle="normal" fontweight="normal")x"
            R"x( fontunderline="false" color="rgb(255, 0, 0)"/></loose_texts></layout>)x");
}
