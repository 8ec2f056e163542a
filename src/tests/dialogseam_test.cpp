/*
 * Checks which dialogs and Format pages the program reports as available, and how that answer can
 * be replaced for a while. Callers ask through dialogSeam(), which gives the innermost living
 * ScopedDialogSeam's object, or the program's own when there is none. The seam in force is shared
 * state, so scopes have to end in the reverse order of their start.
 */
#include "dialogs/dialogseam.h"
#include "dialogs/formatpagetable.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include <vector>

namespace orvanto {
namespace {

// Answers the opposite of the program's own seam for Sort, so asking about Sort shows which of the
// two is in force.
class SortOnlySeam : public DialogSeam {
 public:
  bool isAvailable(DialogKind kind) const override { return kind == DialogKind::Sort; }
};

TEST(DialogSeam, TheProgramsOwnSeamHasOnlyTheBuiltDialogs) {
  for (DialogKind kind : {DialogKind::Sort}) {
    EXPECT_FALSE(dialogSeam().isAvailable(kind));
  }
  for (DialogKind kind :
       {DialogKind::P3Import,           DialogKind::NodeDateOptions,   DialogKind::OptionsWindow,
        DialogKind::SendFeedback,       DialogKind::NewProject,        DialogKind::FileLocked,
        DialogKind::ExportXer,          DialogKind::ExportSdef,        DialogKind::Paste,
        DialogKind::MultiRelate,        DialogKind::EditRelationships, DialogKind::Renumber,
        DialogKind::FindCalendar,       DialogKind::CsvImport,         DialogKind::P3ImportProgress,
        DialogKind::ImportProgress,     DialogKind::XerImport,         DialogKind::CrashReport,
        DialogKind::UpdateNotice,       DialogKind::CreateExplanation, DialogKind::CpmCheckerSettings,
        DialogKind::ReviewExplanations, DialogKind::Calculations,      DialogKind::SchedulingOptions}) {
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_TRUE(dialogSeam().isAvailable(kind));
  }
  for (DialogKind kind : {DialogKind::ProjectInfo, DialogKind::BeginUpdate, DialogKind::UpdateOnSchedule}) {
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_TRUE(dialogSeam().isAvailable(kind));
  }
  EXPECT_TRUE(dialogSeam().isAvailable(DialogKind::ResourceLibraryDialog));
}

// The Format window's pages are offered exactly where the program's table
// has a maker; there is no page outside the eight.
TEST(DialogSeam, TheFormatPagesOfferedAreThoseThePageTableCanMake) {
  const std::vector<FormatPageRow>& table = formatPageTable();
  ASSERT_EQ(table.size(), 8u);
  for (std::size_t position = 0; position < table.size(); ++position) {
    const FormatPageRow& row = table[position];
    SCOPED_TRACE(row.index);
    EXPECT_EQ(row.index, static_cast<int>(position));
    // A row without a maker converts to false, so the seam has to refuse that page; offering it
    // would leave nothing to build it with.
    EXPECT_EQ(dialogSeam().isFormatPageAvailable(row.index), static_cast<bool>(row.maker));
  }
  // The nearest indexes on either side of the valid range 0 to 7.
  for (const int outside : {-1, 8}) EXPECT_FALSE(dialogSeam().isFormatPageAvailable(outside)) << outside;
}

// Addresses are compared as well as answers, because the inner seam is a plain DialogSeam and
// answers like the program's own. When the inner one goes, the outer has to return, and not the
// program's.
TEST(DialogSeam, AScopedSeamAnswersUntilItGoesAndNestsBackInOrder) {
  DialogSeam& own = dialogSeam();
  {
    ScopedDialogSeam outer(std::make_unique<SortOnlySeam>());
    EXPECT_EQ(&dialogSeam(), &outer.get());
    EXPECT_TRUE(dialogSeam().isAvailable(DialogKind::Sort));
    {
      ScopedDialogSeam inner(std::make_unique<DialogSeam>());
      EXPECT_FALSE(dialogSeam().isAvailable(DialogKind::Sort));
    }
    EXPECT_EQ(&dialogSeam(), &outer.get());
  }
  EXPECT_EQ(&dialogSeam(), &own);
}

}  // namespace
}  // namespace orvanto
