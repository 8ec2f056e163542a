/*
 * Drives the dates page through its controls and checks two results: the preview labels while
 * editing, and the DateFormat in the layout after apply. The fixture owns the project window and
 * pins the clock, so previews can be compared as literal text. Tests open a page, edit it with
 * choose and tick, then apply. A test that needs another page renews the notebook and calls open()
 * again, and the new page then starts from whatever the layout holds by that time.
 */
#include "dialogs/formatdatedlg.h"

#include "clock.h"
#include "document/projectdocument.h"
#include "formatpagewindow.h"
#include "layout/layout.h"
#include "pagecontrols.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using orvanto::FormatDateDlg;
using pagetest::choose;
using pagetest::control;
using pagetest::tick;
using schedule::DateFormat;

namespace {

// The tests look the page's controls up by these ids, so the numbers must equal the ones the page
// gives them.
enum : int {
  kOrder = 10001,
  kFullYear = 10002,
  kDateSeparator = 10003,
  kMonthFormat = 10004,
  kTimeSeparator = 10005,
  kMilitary = 10006,
};

// The page over the layout of a project window, with today at 9:00 on
// 5 March 2024.
class DatesPage : public ::testing::Test {
 protected:
  // The notebook owns the page, and `page` only borrows it. After renewNotebook() the pointer is
  // set again by another open() before it is used.
  FormatDateDlg& open() {
    page = new FormatDateDlg(window.host(), window.notebook);
    window.notebook->AddPage(page, "Dates");
    return *page;
  }
  // The preview labels, date first: the static texts that are not labels of
  // the page's rows.
  std::vector<std::string> previews() const {
    // Looks two levels down, taking a child's own children before the child. The tests rely on the
    // resulting order: index 0 is the date and index 1 the time.
    std::vector<std::string> texts;
    for (wxWindow* child : page->GetChildren()) {
      for (wxWindow* inner : child->GetChildren()) collect(inner, texts);
      collect(child, texts);
    }
    return texts;
  }

  // Declared before `window`, so the pinned clock is in place before the project window is built
  // and goes after it.
  const base::ClockOverride today{
      [] { return boost::posix_time::ptime(boost::gregorian::date(2024, 3, 5), boost::posix_time::hours(9)); }};
  guitest::FormatPageWindow window;
  FormatDateDlg* page = nullptr;

 private:
  static void collect(wxWindow* window, std::vector<std::string>& texts) {
    auto* text = dynamic_cast<wxStaticText*>(window);
    if (text == nullptr) return;
    const std::string label = text->GetLabel().utf8_string();
    static const char* const rowLabels[] = {"Date Order", "Date Separator", "Month Format",
                                            "Preview:", "Time Separator"};
    // Labels are compared whole, so the row names here must match the page's exactly; a renamed
    // row would turn up among the previews and shift their positions.
    for (const char* row : rowLabels) {
      if (label == row) return;
    }
    texts.push_back(label);
  }
};

}  // namespace

TEST_F(DatesPage, ANewLayoutsFormatShowsTodayAtMidnightAsThreeTwoDigitNumbers) {
  ASSERT_NE(window.view, nullptr);
  EXPECT_EQ(window.layout().getDateFormat(), DateFormat());
  open();
  EXPECT_EQ(control<wxChoice>(*page, kOrder)->GetStringSelection(), "Month/Day/Year");
  EXPECT_EQ(control<wxChoice>(*page, kDateSeparator)->GetStringSelection(), "/");
  EXPECT_EQ(control<wxChoice>(*page, kMonthFormat)->GetStringSelection(), "Number");
  EXPECT_EQ(control<wxChoice>(*page, kTimeSeparator)->GetStringSelection(), ":");
  EXPECT_FALSE(control<wxCheckBox>(*page, kFullYear)->GetValue());
  EXPECT_FALSE(control<wxCheckBox>(*page, kMilitary)->GetValue());
  EXPECT_EQ(control<wxCheckBox>(*page, kMilitary)->GetLabel(), "24 Hour    ");
  // The clock stands at 9:00, yet the time preview reads 12:00AM: the day comes from the clock,
  // the hour does not.
  EXPECT_EQ(previews(), (std::vector<std::string>{"03/05/24", "12:00AM"}));
}

TEST_F(DatesPage, ThePreviewFollowsEveryChoiceAndApplyStoresThem) {
  ASSERT_NE(window.view, nullptr);
  // `order` and `month` are both the position chosen and the value stored, while `separator` is a
  // position whose text is stored. In the sixth case position 3 stores "." and order 3 puts year,
  // day, month, giving "2024.05.Mar".
  const struct {
    int order;
    int separator;
    bool fullYear;
    int month;
    const char* preview;
    const char* storedSeparator;
  } cases[] = {
      {0, 2, true, 2, "05-Mar-2024", "-"},
      {5, 1, false, 1, "March 05", " "},
      // No year in the two short orders, whatever the box says.
      {5, 1, true, 1, "March 05", " "},
      {4, 4, true, 0, "05/03", "/"},
      {2, 0, false, 0, "240305", ""},
      {3, 3, true, 2, "2024.05.Mar", "."},
      {1, 2, false, 1, "March-05-24", "-"},
  };
  // The layout carries over from case to case, so each pass sets all four controls and does not
  // count on defaults.
  for (const auto& c : cases) {
    window.renewNotebook();
    open();
    choose(*page, kOrder, c.order);
    choose(*page, kDateSeparator, c.separator);
    tick(*page, kFullYear, c.fullYear);
    choose(*page, kMonthFormat, c.month);
    EXPECT_EQ(previews().at(0), c.preview) << c.preview;
    // The box stays enabled even for orders 4 and 5, which show no year, and its value is still
    // stored for them.
    EXPECT_TRUE(control<wxCheckBox>(*page, kFullYear)->IsEnabled()) << c.preview;

    ASSERT_TRUE(page->apply());
    const DateFormat& stored = window.layout().getDateFormat();
    EXPECT_EQ(stored.getOrder(), c.order) << c.preview;
    EXPECT_EQ(stored.getDateSeparator(), c.storedSeparator) << c.preview;
    EXPECT_EQ(stored.getFullYear(), c.fullYear) << c.preview;
    EXPECT_EQ(stored.getMonthFormat(), c.month) << c.preview;
  }
}

TEST_F(DatesPage, TheTimeRowsEditSeparatorAndTwentyFourHourTime) {
  ASSERT_NE(window.view, nullptr);
  // Positions mean the same here as for the date: 0 is nothing, 1 a blank, 3 a dot. With position
  // 3 and no 24 hour time, midnight reads "12.00AM".
  const struct {
    int separator;
    bool military;
    const char* preview;
    const char* storedSeparator;
  } cases[] = {
      {2, true, "00:00", ":"},    {3, true, "00.00", "."}, {3, false, "12.00AM", "."},
      {1, false, "12 00AM", " "}, {0, true, "0000", ""},
  };
  for (const auto& c : cases) {
    window.renewNotebook();
    open();
    choose(*page, kTimeSeparator, c.separator);
    tick(*page, kMilitary, c.military);
    EXPECT_EQ(previews().at(1), c.preview) << c.preview;
    // The date's preview does not move.
    EXPECT_EQ(previews().at(0), "03/05/24") << c.preview;

    ASSERT_TRUE(page->apply());
    EXPECT_EQ(window.layout().getDateFormat().getTimeSeparator(), c.storedSeparator) << c.preview;
    EXPECT_EQ(window.layout().getDateFormat().getMilitary(), c.military) << c.preview;
  }
}

TEST_F(DatesPage, SeparatorsItDoesNotOfferSelectNothingAndGoBackUnchanged) {
  ASSERT_NE(window.view, nullptr);
  DateFormat format;
  format.setDateSeparator(",");
  format.setTimeSeparator("h");
  format.setOrder(DateFormat::YMD);
  format.setFullYear(true);
  window.layout().setDateFormat(format);
  open();
  EXPECT_EQ(control<wxChoice>(*page, kDateSeparator)->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(control<wxChoice>(*page, kTimeSeparator)->GetSelection(), wxNOT_FOUND);
  // The previews come from the stored format, not from the two empty choices: year first, four
  // digits and "," give "2024,03,05".
  EXPECT_EQ(previews(), (std::vector<std::string>{"2024,03,05", "12h00AM"}));

  // Another setting changes; the separators stay as the file had them.
  choose(*page, kMonthFormat, 1);
  // Both separator choices have no selection at this point, so apply must not read that as an
  // empty separator.
  ASSERT_TRUE(page->apply());
  EXPECT_EQ(window.layout().getDateFormat().getDateSeparator(), ",");
  EXPECT_EQ(window.layout().getDateFormat().getTimeSeparator(), "h");
  EXPECT_EQ(window.layout().getDateFormat().getMonthFormat(), 1);
}

TEST_F(DatesPage, AStoredBlankAndTheTextSpaceAreToldApart) {
  ASSERT_NE(window.view, nullptr);
  open();
  choose(*page, kDateSeparator, 1);
  ASSERT_TRUE(page->apply());
  EXPECT_EQ(window.layout().getDateFormat().getDateSeparator(), " ");

  window.renewNotebook();
  open();
  EXPECT_EQ(control<wxChoice>(*page, kDateSeparator)->GetStringSelection(), "<Space>");

  // A separator that reads like an item's name is a text of its own.
  DateFormat format;
  // Differs from the item "<Space>" only in case. wxWidgets looks items up without regard to case
  // unless told otherwise, so a plain search by text would select the blank here.
  format.setDateSeparator("<space>");
  window.layout().setDateFormat(format);
  window.renewNotebook();
  open();
  EXPECT_EQ(control<wxChoice>(*page, kDateSeparator)->GetSelection(), wxNOT_FOUND);
}

TEST_F(DatesPage, NothingReachesTheLayoutBeforeApplyWhichMarksLayoutAndDocument) {
  ASSERT_NE(window.view, nullptr);
  const DateFormat before = window.layout().getDateFormat();
  // Both flags are cleared first, so whatever they show later comes from the page.
  window.layout().setModified(false);
  window.document->Modify(false);
  open();
  choose(*page, kOrder, 0);
  tick(*page, kMilitary, true);
  EXPECT_EQ(window.layout().getDateFormat(), before);
  EXPECT_FALSE(window.layout().isModified());
  EXPECT_FALSE(window.document->IsModified());

  // The same values as before still count as a change once applied.
  window.renewNotebook();
  // The earlier edits went with the old page, so this one applies the layout's own values, and
  // both flags must still be set.
  open();
  ASSERT_TRUE(page->apply());
  EXPECT_EQ(window.layout().getDateFormat(), before);
  EXPECT_TRUE(window.layout().isModified());
  EXPECT_TRUE(window.document->IsModified());
  // The window's own hint refreshes the views; the page sends none.
  EXPECT_TRUE(window.view->updates.empty());
}
