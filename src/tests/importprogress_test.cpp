/*
 * Checks how import progress is thinned out before it reaches a panel, how a cancel click is
 * remembered, and how the imported document's path is chosen. The recording panel stands in for
 * the status bar: the sink writes texts and thousandths to it and asks it about Cancel, and the
 * tests read back what arrived. The path tests call free functions and need no panel.
 */
#include "app/importprogress.h"
#include "app/importedprojectpath.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Records what the status bar would show and answers Cancel once when told to.
class RecordingImportPanel final : public orvanto::ImportProgressPanel {
 public:
  void setText(const std::string& text) override { texts.push_back(text); }
  void setThousandths(std::int32_t thousandths) override { values.push_back(thousandths); }
  bool isCancelRequested() override {
    ++questions;
    // Reading the click also clears it, so a second question gets false. The sink therefore has to
    // remember a true answer itself.
    return std::exchange(clicked, false);
  }

  std::vector<std::string> texts;
  std::vector<std::int32_t> values;
  bool clicked = false;
  int questions = 0;
};

}  // namespace

TEST(ImportProgressSink, LetsThroughOnlyNewThousandthsOrNewTexts) {
  RecordingImportPanel panel;
  int windowShows = 0;
  const orvanto::ImportProgressSink sink(panel, [&](const base::ProgressReport&) { ++windowShows; });
  // A row-by-row import: 20,000 reports in two steps.
  for (int row = 0; row < 10000; ++row) sink.reportFraction("Reading file", row / 20000.0);
  // One thousandth is 20 rows. Row 9,999 is 499.95 thousandths and already shows as 500, so the
  // first text accounts for values 0 to 500 and the second for 500 to 1,000. That makes 501 + 501
  // reports, and the counted step adds one more: 1,003.
  for (int row = 10000; row <= 20000; ++row) sink.reportFraction("Creating activities (project 1)", row / 20000.0);
  // Counted steps show by their fraction of the total.
  sink.reportSteps("Tasks", 1, 4);
  sink.reportSteps("Tasks", 1, 4);

  EXPECT_EQ(sink.shownCount(), 1001 + 1 + 1) << "each thousandth once, one new text, the steps' first report";
  EXPECT_EQ(windowShows, sink.shownCount());
  EXPECT_EQ(panel.texts, (std::vector<std::string>{"Reading file", "Creating activities (project 1)", "Tasks"}));
  EXPECT_EQ(panel.values.front(), 0);
  // One step of four is 250 thousandths. The value falls from 1,000 to 250 here, so a report is
  // let through because it differs, not because it is higher.
  EXPECT_EQ(panel.values.back(), 250);
  // 500 and 250 each arrive twice, which is why the set holds 1,001 values and not 1,003.
  EXPECT_EQ(std::set<std::int32_t>(panel.values.begin(), panel.values.end()).size(), 1001u);
}

TEST(ImportProgressSink, ACancelAnsweredOnceStopsEveryLaterQuestion) {
  RecordingImportPanel panel;
  // The second argument, called for each report shown, may be left out.
  const orvanto::ImportProgressSink sink(panel);
  EXPECT_FALSE(sink.stopRequested());
  panel.clicked = true;
  EXPECT_TRUE(sink.stopRequested());
  EXPECT_TRUE(sink.stopRequested()) << "the status bar answers a click once; the import must go on seeing it";
  EXPECT_THROW(sink.stopIfRequested(), base::operation_cancelled);
  EXPECT_EQ(panel.questions, 2) << "once cancelled, the panel is not asked again";
}

TEST(ImportedDocumentPath, TheSourcesFolderAndStemWithTheNativeExtension) {
  EXPECT_EQ(orvanto::importedDocumentPath("/plans/site/Plan.xer"), std::filesystem::path("/plans/site/Plan.ovx"));
  // Only the last extension is exchanged, so the ".v2" stays in the stem; a name without an
  // extension gains one.
  EXPECT_EQ(orvanto::importedDocumentPath("/plans/Plan.v2.MPX"), std::filesystem::path("/plans/Plan.v2.ovx"));
  EXPECT_EQ(orvanto::importedDocumentPath("/plans/Plan"), std::filesystem::path("/plans/Plan.ovx"));
}

TEST(ImportedDocumentPath, NumbersAgainstOpenDocumentsFromTheUnnumberedName) {
  struct Case {
    const char* name;
    std::set<std::string> open;
    const char* expected;
  };
  const Case cases[] = {
      {"nothing open", {}, "/plans/Plan.ovx"},
      {"the plain name open", {"/plans/Plan.ovx"}, "/plans/Plan 1.ovx"},
      {"the first two taken", {"/plans/Plan.ovx", "/plans/Plan 1.ovx"}, "/plans/Plan 2.ovx"},
      {"the plain name closed again", {"/plans/Plan 1.ovx"}, "/plans/Plan.ovx"},
      {"the same name in another folder", {"/other/Plan.ovx"}, "/plans/Plan.ovx"},
  };
  // The search starts at the plain name and takes the first that is not open, so a gap is filled
  // before a higher number is tried. Whole paths are compared, so an equal name in another folder
  // does not count.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto isOpen = [&](const std::filesystem::path& path) { return c.open.contains(path.string()); };
    EXPECT_EQ(orvanto::numberedDocumentPath("/plans/Plan.ovx", isOpen), std::filesystem::path(c.expected));
  }
}
