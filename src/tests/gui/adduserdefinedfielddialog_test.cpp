// The dialog that names a new user-defined field, or renames one, worked
// through its real controls in its own modal loop.

#include "dialogs/adduserdefinedfielddialog.h"

#include "addfieldanswer.h"
#include "messageanswer.h"
#include "modalrun.h"
#include "pagecontrols.h"
#include "userdefinedfield.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

using orvanto::AddUserDefinedFieldDialog;
using schedule::UserDefinedType;

namespace {

const char* const kNoName = "A User Defined Field must have a name.";

using pagetest::click;

using modaltest::runModal;

}  // namespace

TEST(AddUserDefinedFieldDialog, OpensEmptyOnTextAndOffersEveryTypeButNumberUnderItsOwnName) {
  AddUserDefinedFieldDialog dialog(nullptr, "Add User Defined Field", wxSize(267, 185));
  EXPECT_EQ(formOf(dialog), "Add User Defined Field | &Add | type shown | ''");
  EXPECT_EQ(dialog.getType(), UserDefinedType::Text);
  // Each label names the type read back for it, so a caller reading the
  // type gets what the planner saw.
  wxRadioBox& types = *dialog.getTypeChoice();
  ASSERT_EQ(types.GetCount(), 6u);
  std::vector<std::string> offered;
  for (unsigned item = 0; item < types.GetCount(); ++item) {
    types.SetSelection(static_cast<int>(item));
    EXPECT_EQ(types.GetString(item).utf8_string(), schedule::userDefinedTypeToString(dialog.getType()));
    offered.push_back(types.GetString(item).utf8_string());
  }
  EXPECT_EQ(offered, (std::vector<std::string>{"Text", "Date", "Duration", "Percent", "Currency", "Boolean"}));
}

// Each way out of the dialog, in its modal loop: the result, the name and
// type read back, and what the planner was told on the way.
TEST(AddUserDefinedFieldDialog, EndsOnlyWithANameThatIsNotBlankAndHandsItBackAsTyped) {
  struct Case {
    const char* name;
    std::string typed;
    int typeItem;
    // What ends the dialog once the name is in.
    std::function<void(AddUserDefinedFieldDialog&)> leave;
    int result;
    std::string nameBack;
    UserDefinedType typeBack;
  };
  const auto ok = [](AddUserDefinedFieldDialog& d) { click(*d.getConfirmButton()); };
  // Refused: the dialog stays open with its name, and is then cancelled.
  const auto refusedThenCancelled = [](AddUserDefinedFieldDialog& d) {
    const wxString typed = d.getNameField()->GetValue();
    wxString told;
    wxString title;
    wxTEST_DIALOG(click(*d.getConfirmButton()), MessageAnswer(told, wxID_OK, &title));
    EXPECT_EQ(told + " / " + title, wxString(kNoName) + " / Message");
    EXPECT_TRUE(d.IsModal());
    EXPECT_EQ(d.getNameField()->GetValue(), typed);
    click(d, wxID_CANCEL);
  };
  const std::vector<Case> cases = {
      {"a plain name on the first type", "Room", -1, ok, wxID_OK, "Room", UserDefinedType::Text},
      {"spaces around the name stay", "  Room\t", 4, ok, wxID_OK, "  Room\t", UserDefinedType::Currency},
      {"a name beyond ASCII", "Größe ✓", 5, ok, wxID_OK, "Größe ✓", UserDefinedType::Boolean},
      {"only spaces", "   ", 2, refusedThenCancelled, wxID_CANCEL, "   ", UserDefinedType::Duration},
      {"spaces and tabs", " \t \t", -1, refusedThenCancelled, wxID_CANCEL, " \t \t", UserDefinedType::Text},
      {"nothing", "", -1, refusedThenCancelled, wxID_CANCEL, "", UserDefinedType::Text},
      {"Cancel with a name", "Room", 1, [](AddUserDefinedFieldDialog& d) { click(d, wxID_CANCEL); }, wxID_CANCEL,
       "Room", UserDefinedType::Date},
      {"the close box with a name", "Room", -1, [](AddUserDefinedFieldDialog& d) { d.Close(); }, wxID_CANCEL, "Room",
       UserDefinedType::Text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddUserDefinedFieldDialog dialog(nullptr, "Add User Defined Field", wxSize(267, 185));
    const int result = runModal<AddUserDefinedFieldDialog>(dialog, [&c](AddUserDefinedFieldDialog& d) {
      d.getNameField()->SetValue(wxString::FromUTF8(c.typed));
      if (c.typeItem >= 0) d.getTypeChoice()->SetSelection(c.typeItem);
      c.leave(d);
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(dialog.getName(), c.nameBack);
    EXPECT_EQ(dialog.getType(), c.typeBack);
  }
}

TEST(AddUserDefinedFieldDialog, TheRenameFormHidesTheTypeAndChecksTheNameTheSameWay) {
  AddUserDefinedFieldDialog dialog(nullptr, "Add User Defined Field", wxSize(267, 185));
  dialog.showAsRename(wxString::FromUTF8("Größe"));
  EXPECT_EQ(formOf(dialog), "Rename User Defined Field | Rename | type hidden | 'Größe'");
  const int result = runModal<AddUserDefinedFieldDialog>(dialog, [](AddUserDefinedFieldDialog& d) {
    d.getNameField()->SetValue("  ");
    wxString told;
    wxTEST_DIALOG(click(*d.getConfirmButton()), MessageAnswer(told));
    EXPECT_EQ(told, kNoName);
    EXPECT_TRUE(d.IsModal());
    d.getNameField()->SetValue("Size ");
    click(*d.getConfirmButton());
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(dialog.getName(), "Size ");
}
