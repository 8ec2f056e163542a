#include "dialogs/dialogseam.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

namespace orvanto {
namespace {

class SortOnlySeam : public DialogSeam {
 public:
  bool isAvailable(DialogKind kind) const override { return kind == DialogKind::Sort; }
};

TEST(DialogSeam, TheProgramsOwnSeamHasOnlyTheBuiltDialogs) {
  for (DialogKind kind : {DialogKind::ProjectInfo, DialogKind::Sort}) {
    EXPECT_FALSE(dialogSeam().isAvailable(kind));
  }
  for (DialogKind kind :
       {DialogKind::P3Import, DialogKind::NodeDateOptions, DialogKind::SendFeedback, DialogKind::NewProject,
        DialogKind::FileLocked, DialogKind::ExportXer, DialogKind::ExportSdef, DialogKind::Paste,
        DialogKind::MultiRelate, DialogKind::EditRelationships, DialogKind::FindCalendar, DialogKind::CsvImport,
        DialogKind::P3ImportProgress, DialogKind::ImportProgress, DialogKind::XerImport, DialogKind::CrashReport,
        DialogKind::UpdateNotice}) {
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_TRUE(dialogSeam().isAvailable(kind));
  }
}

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
