/*
 * Checks the picture registry from name spelling to cursor slots. The tests make small PNGs in
 * memory, register them and ask for them back; as pictures of one family differ in pixel size, the
 * size of an answer shows which one was found. Log lines caught by LogCapture are part of the
 * contract: they separate a silent hit from a fallback and a fallback from an error. The
 * scaled-lookup fixture builds on the plain one by filling its manager with families that have
 * gaps in their sizes.
 */
#include "bitmapmanager.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <string>
#include <vector>

#include "logcapture.h"
#include "wxtesting.h"

namespace {

using orvanto::BitmapManager;

// PNG bytes of a picture whose size tells it apart from the others.
std::vector<unsigned char> pngOfSize(int width, int height) {
  // Saving as PNG needs the handler, and adding it only when absent lets every test call this in
  // any order. wxImage takes ownership of the handler.
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  wxImage image(width, height);
  wxMemoryOutputStream out;
  EXPECT_TRUE(image.SaveFile(out, wxBITMAP_TYPE_PNG));
  std::vector<unsigned char> bytes(out.GetSize());
  out.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

// The byte vector dies when this returns, so the tests that look the picture up later also depend
// on the manager not needing the caller's bytes after registration.
void registerPng(BitmapManager& manager, const std::string& name, int width, int height) {
  const std::vector<unsigned char> png = pngOfSize(width, height);
  manager.registerImage(name, png.data(), png.size());
}

std::string missWarning(const std::string& name) {
  return "Requested bitmap (\"" + name + ") hasn't been loaded. Returning an empty bitmap.";
}

TEST(BitmapManagerNames, ReplaceExactlyTheThirtyOnePunctuationCharacters) {
  const std::string replaced = " !\"#$%&'()*+,-./:;<=>?@[\\]^{|}~";
  ASSERT_EQ(replaced.size(), 31u);
  // Codes from 128 up become negative where char is signed, so the loop also covers characters
  // that must be converted to unsigned char before they can index a table.
  for (int code = 1; code < 256; ++code) {
    const char c = static_cast<char>(code);
    SCOPED_TRACE("character " + std::to_string(code));
    const bool isReplaced = replaced.find(c) != std::string::npos;
    EXPECT_EQ(BitmapManager::normalisedName(std::string(1, c)), isReplaced ? "_" : std::string(1, c));
  }
}

TEST(BitmapManagerNames, SpellTheRegisteredNamesOfFiles) {
  struct Case {
    const char* file;
    const char* registered;
  };
  const Case cases[] = {
      {"document-1.5x.png", "document_1_5x_png"},
      {"card--plus-@x.png", "card__plus__x_png"},
      {"cur_tie_ff.png", "cur_tie_ff_png"},
      {"calendar_month_1x_png", "calendar_month_1x_png"},
      {"`tick`", "`tick`"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(BitmapManager::normalisedName(c.file), c.registered);
  }
}

class BitmapManagerTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so registrations and cursors never carry over
  // from one test to the next.
  BitmapManager manager;
};

TEST_F(BitmapManagerTest, FirstRegistrationOfANameWins) {
  registerPng(manager, "seal.png", 16, 16);
  const std::vector<unsigned char> larger = pngOfSize(32, 32);
  // Both spellings normalise to seal_png, so this is a second registration under one key. The
  // reference returned is to the 16x16 picture already held, not to one made from the 32x32 bytes
  // passed in.
  const wxBitmap& held = manager.registerImage("seal_png", larger.data(), larger.size());
  EXPECT_EQ(held.GetSize(), wxSize(16, 16));
  EXPECT_EQ(manager.getBitmap("seal.png").GetSize(), wxSize(16, 16));
  EXPECT_EQ(manager.size(), 1u);
}

TEST_F(BitmapManagerTest, ExactLookupNormalisesTheAskedName) {
  registerPng(manager, "cur_tie_ff.png", 32, 32);
  LogCapture log;
  EXPECT_EQ(manager.getBitmap("cur_tie_ff.png").GetSize(), wxSize(32, 32));
  EXPECT_EQ(manager.getBitmap("cur_tie_ff_png").GetSize(), wxSize(32, 32));
  EXPECT_EQ(log.count(google::GLOG_WARNING, "Requested bitmap"), 0);
}

TEST_F(BitmapManagerTest, MissingPictureWarnsAndGivesTheSharedEmptyBitmap) {
  LogCapture log;
  const wxBitmap& first = manager.getBitmap("nothing.png");
  const wxBitmap& second = manager.getBitmap("nothing-else.png");
  EXPECT_FALSE(first.IsOk());
  // Comparing addresses, not contents, shows that two different missing names share one empty
  // bitmap.
  EXPECT_EQ(&first, &second);
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, missWarning("nothing.png")));
}

TEST_F(BitmapManagerTest, BytesThatDoNotDecodeAreKeptAsAnInvalidBitmap) {
  // These bytes open with a GIF signature, so they cannot pass as a PNG.
  const unsigned char notPng[] = {'G', 'I', 'F', '8', '9', 'a', 0, 1, 2, 3};
  LogCapture log;
  manager.registerImage("broken.png", notPng, sizeof notPng);
  // The warning quotes the name as the caller spelled it, not in its normalised form.
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "'broken.png' is not a PNG that decodes"));
  EXPECT_EQ(manager.size(), 1u);
  EXPECT_FALSE(manager.getBitmap("broken.png").IsOk());
  // Held, so a later registration does not replace it.
  registerPng(manager, "broken.png", 16, 16);
  EXPECT_FALSE(manager.getBitmap("broken.png").IsOk());
}

// Each registered size has pixel dimensions of its own, so the size of the
// answer says which picture the lookup chose.
class ScaledLookupTest : public BitmapManagerTest {
 protected:
  void SetUp() override {
    registerPng(manager, "document-1x.png", 16, 16);
    registerPng(manager, "document-1.5x.png", 24, 24);
    registerPng(manager, "document-2x.png", 32, 32);
    registerPng(manager, "calendar-month-1x.png", 17, 17);
    registerPng(manager, "chart-1x.png", 18, 18);
    registerPng(manager, "chart-1.5x.png", 27, 27);
    // The family's only size is 0x, which the search reaches last in the cases below. Each
    // candidate before it has to miss, and those misses lay the search order open in the log.
    registerPng(manager, "probe-0x.png", 5, 5);
    const unsigned char notPng[] = {0, 1, 2, 3};
    // This size is held but invalid, which differs from a size never registered: looking it up
    // logs no miss, yet the scaled lookup has to pass over it to the 1x picture.
    manager.registerImage("undecodable-1.5x.png", notPng, sizeof notPng);
    registerPng(manager, "undecodable-1x.png", 19, 19);
  }

  // Names the lookup asked for and missed, in order.
  static std::vector<std::string> misses(const LogCapture& log) {
    // The asked name is what stands between the head and the first closing bracket, so this works
    // for names without a bracket of their own. Warnings that start otherwise, such as the one
    // about the ideal size, are skipped.
    std::vector<std::string> names;
    const std::string head = "Requested bitmap (\"";
    for (const LogCapture::Line& line : log.lines()) {
      if (line.severity != google::GLOG_WARNING || line.text.rfind(head, 0) != 0) continue;
      names.push_back(line.text.substr(head.size(), line.text.find(')') - head.size()));
    }
    return names;
  }
};

TEST_F(ScaledLookupTest, PicksTheBestRegisteredSize) {
  struct Case {
    const char* name;
    const char* asked;
    double ideal;
    wxSize expected;
    // A missing ideal size costs two warnings, one from the exact lookup and one naming the ideal
    // size. For chart at 2, the 2x lookup misses, both are logged, and 1.5x is then found
    // silently. The undecodable 1.5x picture is held, so only the ideal-size warning remains.
    int warnings;
  };
  const Case cases[] = {
      {"ideal size present", "document-@x.png", 1.5, {24, 24}, 0},
      {"only 1x: a miss and the ideal-size warning", "calendar-month-@x.png", 1.5, {17, 17}, 2},
      {"2x missing falls back to 1.5x", "chart-@x.png", 2, {27, 27}, 2},
      {"ideal 1", "chart-@x.png", 1, {18, 18}, 0},
      {"a size that does not decode counts as missing", "undecodable-@x.png", 1.5, {19, 19}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(manager.getBitmapForScale(c.asked, c.ideal).GetSize(), c.expected);
    EXPECT_EQ(log.count(google::GLOG_WARNING, ""), c.warnings);
    EXPECT_EQ(log.count(google::GLOG_ERROR, ""), 0);
  }
}

TEST_F(ScaledLookupTest, IconsHoldEveryRegisteredSize) {
  struct Case {
    const char* asked;
    std::vector<wxSize> sizes;
  };
  // The expected lists fix the order too, from the smallest size to the largest. A family with no
  // registered size and a name without the @ marker both give an empty bundle.
  const Case cases[] = {
      {"document-@x.png", {{16, 16}, {24, 24}, {32, 32}}},
      {"chart-@x.png", {{18, 18}, {27, 27}}},
      {"absent-@x.png", {}},
      {"document.png", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    const wxIconBundle icons = manager.getIcons(c.asked);
    std::vector<wxSize> sizes;
    for (std::size_t at = 0; at < icons.GetIconCount(); ++at) sizes.push_back(icons.GetIconByIndex(at).GetSize());
    EXPECT_EQ(sizes, c.sizes);
  }
}

TEST_F(ScaledLookupTest, TriesSizesOutwardsFromTheIdeal) {
  struct Case {
    const char* name;
    double ideal;
    std::vector<std::string> missed;
  };
  // After the ideal, the next smaller size is tried before the next larger one, moving one step
  // further out each time. From 2 that gives 1.5, 3, 1, 4 and at last the 0x picture; from 1 the
  // first step down already finds 0x.
  const Case cases[] = {
      {"ideal 2", 2, {"probe-2x.png", "probe-1.5x.png", "probe-3x.png", "probe-1x.png", "probe-4x.png"}},
      {"ideal 1.5", 1.5, {"probe-1.5x.png", "probe-1x.png", "probe-2x.png"}},
      {"ideal 1", 1, {"probe-1x.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(manager.getBitmapForScale("probe-@x.png", c.ideal).GetSize(), wxSize(5, 5));
    EXPECT_EQ(misses(log), c.missed);
    // The ideal-size warning comes once per lookup, however many further sizes miss, and names the
    // first size tried.
    EXPECT_EQ(log.count(google::GLOG_WARNING, "Ideal scaled bitmap '" + c.missed.front() + "' not found."), 1);
  }
}

TEST_F(ScaledLookupTest, NameWithoutTheMarkerHasNoSize) {
  // The picture is registered under exactly the name asked for, so the empty answer comes from the
  // absent marker alone and not from a missing picture.
  registerPng(manager, "about.png", 40, 30);
  LogCapture log;
  EXPECT_FALSE(manager.getBitmapForScale("about.png", 1).IsOk());
  EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                           "Requested bitmap (\"about.png) has no size from which to convert to a best size. "
                           "Returning an empty bitmap."));
}

TEST_F(ScaledLookupTest, NoSizeAtAllIsAnError) {
  struct Case {
    const char* name;
    const char* asked;
    double ideal;
  };
  // The document family has three sizes, so in the last two cases it is the ideal that leaves
  // nothing to return, not the name.
  const Case cases[] = {
      {"never registered", "absent-@x.png", 2},
      {"ideal of 10 or more", "document-@x.png", 10},
      {"ideal of 0", "document-@x.png", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_FALSE(manager.getBitmapForScale(c.asked, c.ideal).IsOk());
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, std::string("Requested bitmap (\"") + c.asked +
                                                     ") hasn't been loaded so no best size is available either. "
                                                     "Returning an empty bitmap."));
  }
}

TEST_F(ScaledLookupTest, WindowScaleAndMinimumScaleChooseTheIdeal) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "pictures");
  // The test display runs at 96 PPI, a scale factor of 1.
  LogCapture log;
  EXPECT_EQ(manager.getScaledBitmap("document-@x.png", *frame, 1.0).GetSize(), wxSize(16, 16));
  // The minimum of 2 outweighs the window's factor of 1, so the 2x picture is chosen even on a 96
  // PPI screen.
  EXPECT_EQ(manager.getScaledBitmap("document-@x.png", *frame, 2.0).GetSize(), wxSize(32, 32));
  EXPECT_EQ(manager.getScaledBitmap("about.png", *frame, 1.0).IsOk(), false);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "has no size"));
  frame->Destroy();
  // Destroy only schedules a top-level window for deletion; pending events have to run for the
  // frame to go before the test ends.
  wxtest::pumpPending();
}

TEST_F(BitmapManagerTest, CursorSlotsStartEmptyAndKeepWhatTheyAreGiven) {
  EXPECT_FALSE(manager.getCursor(orvanto::CursorSlot::TieFf).IsOk());
  manager.setCursor(orvanto::CursorSlot::TieFf, wxCursor(wxCURSOR_CROSS));
  EXPECT_TRUE(manager.getCursor(orvanto::CursorSlot::TieFf).IsOk());
  // Filling one slot must leave the others empty.
  EXPECT_FALSE(manager.getCursor(orvanto::CursorSlot::TieFinish).IsOk());
  // Releasing the manager empties cursor slots as well, so a cursor set earlier is no longer valid
  // afterwards.
  manager.release();
  EXPECT_FALSE(manager.getCursor(orvanto::CursorSlot::TieFf).IsOk());
}

}  // namespace
