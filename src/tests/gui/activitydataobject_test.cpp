/*
 * Checks the clipboard object that carries copied activities, offered as framed XML and as CSV but
 * read back only from the XML. The first tests call the object directly: its formats, the exact
 * bytes of each buffer, and which input it accepts or refuses. The last two go through the
 * display's clipboard, first within this process and then with a child process as the reader.
 * Clipboard calls stand between Open() and Close(), and both tests clear the clipboard at the end
 * so that no data stays behind.
 */
#include "document/activitydataobject.h"

#include "logcapture.h"
#include "processtesting.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using prj_convert::ActivityBundle;
using schedule::Activity;
using schedule::BaseUnit;

namespace {

// The smallest bundle with something of each kind: two activities, the FS link between them and a
// default calendar. The tests count on 2 activities and 1 relationship after reading it back.
ActivityBundle twoLinkedActivities() {
  ActivityBundle bundle;
  Activity& a1 = bundle.activities.emplace_back("A1", BaseUnit::Days);
  Activity& a2 = bundle.activities.emplace_back("A2", BaseUnit::Days);
  schedule::Relationship link(&a1, &a2);
  link.setType(schedule::Relationship::FS);
  bundle.relationships.push_back(link);
  bundle.defaultCalendar = std::make_shared<schedule::Calendar>("Standard");
  return bundle;
}

// Asks for the size first and lets the object fill exactly that many bytes, as a clipboard does. A
// size smaller than what GetDataHere() writes would overrun the buffer.
std::vector<char> dataOf(const wxDataObject& object, const wxDataFormat& format) {
  std::vector<char> buffer(object.GetDataSize(format));
  EXPECT_TRUE(object.GetDataHere(format, buffer.data()));
  return buffer;
}

}  // namespace

TEST(ActivityDataObject, OffersBothFormatsOutAndTakesOnlyTheActivityFormatIn) {
  const ActivityDataObject object(twoLinkedActivities(), "\"ID\"\n\"A1\"\n\"A2\"\n");
  EXPECT_EQ(object.GetFormatCount(wxDataObject::Get), 2u);
  EXPECT_EQ(object.GetFormatCount(wxDataObject::Set), 1u);
  // Only the activity format works in both directions, so it alone counts here, while CSV is
  // offered for Get only.
  EXPECT_EQ(object.GetFormatCount(wxDataObject::Both), 1u);
  // GetAllFormats() fills the array without knowing its length, so it must have room for the full
  // count, here 2.
  wxDataFormat formats[2];
  object.GetAllFormats(formats, wxDataObject::Get);
  EXPECT_EQ(formats[0].GetId(), "schedule/activity");
  EXPECT_EQ(formats[1].GetId(), "Csv");
  wxDataFormat setFormats[2];
  object.GetAllFormats(setFormats, wxDataObject::Set);
  EXPECT_EQ(setFormats[0], activityDataFormat());
  for (const auto direction : {wxDataObject::Get, wxDataObject::Set, wxDataObject::Both})
    EXPECT_EQ(object.GetPreferredFormat(direction), activityDataFormat());
}

TEST(ActivityDataObject, ActivityBufferFramesTheXmlWithBlanksAndNuls) {
  const ActivityDataObject object(twoLinkedActivities(), "");
  const std::string xml = prj_convert::writeBundle(object.bundle());
  const std::size_t n = xml.size();
  // The 17 extra bytes are 8 blanks in front, 1 NUL ending the text and 8 more NULs. For 100 bytes
  // of XML the size is 117: text from 8 to 107, NULs from 108 to 116.
  ASSERT_EQ(object.GetDataSize(activityDataFormat()), n + 17);
  const std::vector<char> buffer = dataOf(object, activityDataFormat());
  EXPECT_EQ(std::string(buffer.data(), 8), std::string(8, ' '));
  EXPECT_EQ(std::string(buffer.data() + 8, n), xml);
  EXPECT_EQ(buffer[n + 8], '\0');
  EXPECT_EQ(std::string(buffer.data() + n + 9, 8), std::string(8, '\0'));
  // Made once: the size and the data come from one text.
  EXPECT_EQ(&object.bundleText(), &object.bundleText());
}

TEST(ActivityDataObject, CsvBufferIsTheTextWithoutTerminator) {
  const std::string csv = "\"ID\"\n\"A1\"\n\"A2\"\n";
  const ActivityDataObject object(twoLinkedActivities(), csv);
  // Three lines of 5 bytes each make 15, with no 16th byte for a NUL. A reader has to go by the
  // size.
  ASSERT_EQ(object.GetDataSize(csvDataFormat()), csv.size());
  const std::vector<char> buffer = dataOf(object, csvDataFormat());
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), csv);
}

TEST(ActivityDataObject, AnUnknownFormatGivesNothing) {
  ActivityDataObject object(twoLinkedActivities(), "x");
  const wxDataFormat text(wxDF_UNICODETEXT);
  // Known bytes, so that a refused GetDataHere() which still wrote something would show.
  char buffer[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(object.GetDataSize(text), 0u);
  EXPECT_FALSE(object.GetDataHere(text, buffer));
  EXPECT_EQ(std::string(buffer, 4), "abcd");
  EXPECT_FALSE(object.SetData(text, 4, buffer));
  EXPECT_EQ(object.bundle().activities.size(), 2u);
}

TEST(ActivityDataObject, SetDataReadsWithinTheLengthUpToTheFirstNul) {
  const ActivityDataObject source(twoLinkedActivities(), "");
  std::vector<char> buffer = dataOf(source, activityDataFormat());

  ActivityDataObject whole;
  EXPECT_FALSE(whole.hasReadBundle());
  ASSERT_TRUE(whole.SetData(activityDataFormat(), buffer.size(), buffer.data()));
  EXPECT_TRUE(whole.hasReadBundle());
  ASSERT_EQ(whole.bundle().activities.size(), 2u);
  EXPECT_EQ(whole.bundle().relationships.size(), 1u);
  // Reading gives the activities new uuids, so pasted ones don't clash with those they were copied
  // from.
  EXPECT_NE(whole.bundle().activities[0].getUuid(), source.bundle().activities[0].getUuid());

  // Only the XML, without any NUL, in a buffer of exactly that size: the
  // sanitizers see a read past it.
  const std::string xml = prj_convert::writeBundle(source.bundle());
  // The vector's storage ends right after the last byte of XML, so the length passed in is the
  // only thing that marks the end.
  std::vector<char> unterminated(xml.begin(), xml.end());
  ActivityDataObject exact;
  EXPECT_TRUE(exact.SetData(activityDataFormat(), unterminated.size(), unterminated.data()));
  EXPECT_EQ(exact.bundle().activities.size(), 2u);

  // The last entry states its length, 1 NUL and 9 characters, because a string built from the bare
  // literal would end at the NUL and be the same as "zero bytes".
  const struct {
    const char* name;
    std::string bytes;
  } unreadable[] = {{"not xml", "not xml"},
                    {"zero bytes", ""},
                    {"one byte", "<"},
                    {"another root", "<project/>"},
                    {"NUL first", std::string("\0<bundle/>", 10)}};
  for (const auto& c : unreadable) {
    // A new object for each case, so hasReadBundle() can't be left over from an earlier one.
    ActivityDataObject object;
    EXPECT_FALSE(object.SetData(activityDataFormat(), c.bytes.size(), c.bytes.data())) << c.name;
    EXPECT_TRUE(object.bundle().activities.empty()) << c.name;
    EXPECT_FALSE(object.hasReadBundle()) << c.name;
  }

  // Empty, yet read: what tells it from a refusal.
  const std::string empty = std::string("<bundle/>") + '\0';
  ActivityDataObject none;
  EXPECT_TRUE(none.SetData(activityDataFormat(), empty.size(), empty.data()));
  EXPECT_TRUE(none.hasReadBundle());
  EXPECT_TRUE(none.bundle().activities.empty());
}

// The clipboard of the display serves the object's two buffers to whoever asks.
TEST(ActivityDataObject, ClipboardServesBothFormats) {
  ASSERT_TRUE(wxTheClipboard->Open());
  const std::string csv = "\"ID\"\n\"A1\"\n\"A2\"\n";
  // The clipboard takes ownership of the object, so it is made with new and not deleted here.
  ASSERT_TRUE(wxTheClipboard->SetData(new ActivityDataObject(twoLinkedActivities(), csv)));
  EXPECT_TRUE(wxTheClipboard->IsSupported(activityDataFormat()));
  EXPECT_TRUE(wxTheClipboard->IsSupported(csvDataFormat()));

  ActivityDataObject pasted;
  ASSERT_TRUE(wxTheClipboard->GetData(pasted));
  EXPECT_EQ(pasted.bundle().activities.size(), 2u);
  EXPECT_EQ(pasted.bundle().relationships.size(), 1u);

  // Takes the raw bytes of the format, so the comparison also shows that no terminator was added
  // on the way.
  wxCustomDataObject csvData(csvDataFormat());
  ASSERT_TRUE(wxTheClipboard->GetData(csvData));
  EXPECT_EQ(std::string(static_cast<const char*>(csvData.GetData()), csvData.GetSize()), csv);
  wxTheClipboard->Clear();
  wxTheClipboard->Close();
}

// Another program on the display asks this one for the bytes: it gets the
// object's two buffers exactly, framing and all.
TEST(ActivityDataObject, AnotherProgramGetsBothBuffers) {
  auto* object = new ActivityDataObject(twoLinkedActivities(), "\"ID\",\"Name\"\n\"A1\",\"\"\n\"A2\",\"\"\n");
  // Both buffers are copied before SetData(), since the clipboard owns the object from then on and
  // may delete it.
  const std::vector<char> activity = dataOf(*object, activityDataFormat());
  const std::vector<char> csv = dataOf(*object, csvDataFormat());
  ASSERT_TRUE(wxTheClipboard->Open());
  ASSERT_TRUE(wxTheClipboard->SetData(object));
  // Closed before the reader starts, as the reader has to open the clipboard itself. The data
  // stays on offer.
  wxTheClipboard->Close();

  const filetest::ScratchFolder folder;
  platform::ChildProcess reader({CLIPBOARDREADER_PROGRAM, folder.path().string()}, folder / "stderr");
  // This process serves the data, so it goes on handling its events while
  // the other one reads; the rounds only bound a reader that never ends.
  std::optional<int> exitCode;
  // The wait is at most 12000 rounds of 5 ms, about 60 seconds. wxYield() must run between the
  // short waits: one long wait would block the events through which the reader gets its data.
  for (int round = 0; round < 12000 && !exitCode; ++round) {
    wxYield();
    exitCode = reader.waitForExit(std::chrono::milliseconds(5));
  }
  // If the reader never ended, the optional is empty and not equal to 0, so a timeout fails here
  // too, with the reader's error output as the message.
  ASSERT_EQ(exitCode, 0) << filetest::contentsOf(folder / "stderr");
  EXPECT_EQ(filetest::contentsOf(folder / "activity"), std::string(activity.begin(), activity.end()));
  EXPECT_EQ(filetest::contentsOf(folder / "csv"), std::string(csv.begin(), csv.end()));

  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->Clear();
  wxTheClipboard->Close();
}
