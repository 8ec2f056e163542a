// The user-defined field library dialog, worked through its real controls
// and those of the add-field dialog it opens: on its own, through the seam,
// and from Info > User Defined Fields over a project window whose activities
// hold values of the fields.

#include "dialogs/userdefinedfieldsdialog.h"

#include "activity.h"
#include "activitymanager.h"
#include "addfieldanswer.h"
#include "dialogs/dialogseam.h"
#include "dialogs/userdefinedfieldsanswer.h"
#include "document/projectdocument.h"
#include "ground/commandids.h"
#include "libraryanswer.h"
#include "menucommands.h"
#include "menufixture.h"
#include "messageanswer.h"
#include "pagecontrols.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "scratchfolder.h"
#include "userdefinedfield.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/docmdi.h>
#include <wx/listctrl.h>
#include <wx/testing.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using orvanto::UserDefinedFieldsDialog;
using schedule::UserDefinedField;
using schedule::UserDefinedFieldLibrary;
using schedule::UserDefinedType;

namespace {

const char* const kTakenName = "A User Defined Field with that name already exists.";

using pagetest::click;

struct Destroyer {
  void operator()(wxDialog* dialog) const { dialog->Destroy(); }
};

UserDefinedField field(const std::string& name, UserDefinedType type) { return {schedule::newUuid(), name, type}; }

UserDefinedFieldLibrary libraryOf(const std::vector<UserDefinedField>& fields) {
  UserDefinedFieldLibrary library;
  for (const UserDefinedField& each : fields) EXPECT_TRUE(library.insert(each)) << each.name;
  return library;
}

// The library, "name:Type;" in the order of the names' bytes.
std::string fieldsText(const UserDefinedFieldLibrary& library) {
  std::vector<const UserDefinedField*> fields;
  for (const UserDefinedField& each : library) fields.push_back(&each);
  std::sort(fields.begin(), fields.end(),
            [](const UserDefinedField* a, const UserDefinedField* b) { return a->name < b->name; });
  std::string text;
  for (const UserDefinedField* each : fields) {
    text += each->name + ":" + schedule::userDefinedTypeToString(each->type) + ";";
  }
  return text;
}

class LibraryDialogTest : public ::testing::Test {
 protected:
  void open(const UserDefinedFieldLibrary& library) {
    dialog.reset(new UserDefinedFieldsDialog(library, nullptr, "User Defined Fields", wxSize(267, 185)));
    dialog->Show();
    wxtest::pumpPending();
  }

  wxListView& list() { return *dialog->getList(); }

  // The rows, "name:type;" top to bottom.
  std::string rows() {
    std::string text;
    for (long row = 0; row < list().GetItemCount(); ++row) {
      text += list().GetItemText(row, 0).utf8_string() + ":" + list().GetItemText(row, 1).utf8_string() + ";";
    }
    return text;
  }

  // By the exact name: the list's own search ignores case.
  long rowOf(const std::string& name) {
    for (long row = 0; row < list().GetItemCount(); ++row) {
      if (list().GetItemText(row, 0).utf8_string() == name) return row;
    }
    return -1;
  }

  // A click that selects or deselects the row, the others kept as they are.
  void select(const std::string& name, bool on = true) {
    const long row = rowOf(name);
    ASSERT_GE(row, 0) << name;
    list().Select(row, on);
  }

  long selectedCount() { return list().GetSelectedItemCount(); }

  bool rowButtonsEnabled() {
    EXPECT_EQ(dialog->getDeleteButton()->IsEnabled(), dialog->getRenameButton()->IsEnabled());
    return dialog->getDeleteButton()->IsEnabled();
  }

  std::unique_ptr<UserDefinedFieldsDialog, Destroyer> dialog;
};

}  // namespace

// ---- The library dialog on its own ----

// Upper-case ASCII before lower-case, and bytes beyond ASCII after both;
// the Number type, which the add dialog cannot make, listed by its name.
TEST_F(LibraryDialogTest, ListsTheFieldsByTheirUtf8BytesWithTheirTypesAndNothingSelected) {
  open(libraryOf({field("alpha", UserDefinedType::Text), field("Zeta", UserDefinedType::Number),
                  field("Ünit", UserDefinedType::Percent), field("Alpha", UserDefinedType::Date),
                  field("beta", UserDefinedType::Duration), field("Cost", UserDefinedType::Currency),
                  field("Done", UserDefinedType::Boolean)}));
  EXPECT_EQ(rows(), "Alpha:Date;Cost:Currency;Done:Boolean;Zeta:Number;alpha:Text;beta:Duration;Ünit:Percent;");
  EXPECT_EQ(list().GetColumnCount(), 2);
  wxListItem header;
  header.SetMask(wxLIST_MASK_TEXT);
  ASSERT_TRUE(list().GetColumn(0, header));
  EXPECT_EQ(header.GetText(), "Field");
  ASSERT_TRUE(list().GetColumn(1, header));
  EXPECT_EQ(header.GetText(), "Type");
  EXPECT_EQ(selectedCount(), 0);
  EXPECT_FALSE(rowButtonsEnabled());
  EXPECT_TRUE(dialog->getAddButton()->IsEnabled());
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(list().GetId(), 10001);
}

// An empty library leaves the name column at the toolkit's width; a long
// name widens it to fit.
TEST_F(LibraryDialogTest, TheNameColumnFitsTheNamesOnlyWhenThereAreAny) {
  open(UserDefinedFieldLibrary{});
  EXPECT_EQ(rows(), "");
  EXPECT_FALSE(rowButtonsEnabled());
  const int emptyWidth = list().GetColumnWidth(0);
  const std::string longName = "Inspection certificate reference of the north wing";
  open(libraryOf({field(longName, UserDefinedType::Text)}));
  EXPECT_GT(list().GetColumnWidth(0), emptyWidth);
  EXPECT_GE(list().GetColumnWidth(0), list().GetTextExtent(wxString::FromUTF8(longName)).GetWidth());
}

TEST_F(LibraryDialogTest, DeselectingAnyRowDisablesDeleteAndRenameThoughOthersStaySelected) {
  open(libraryOf(
      {field("A", UserDefinedType::Text), field("B", UserDefinedType::Text), field("C", UserDefinedType::Text)}));
  select("A");
  EXPECT_TRUE(rowButtonsEnabled());
  select("B");
  EXPECT_TRUE(rowButtonsEnabled());
  select("B", false);
  EXPECT_EQ(selectedCount(), 1);
  EXPECT_FALSE(rowButtonsEnabled());
  select("C");
  EXPECT_TRUE(rowButtonsEnabled());
  EXPECT_TRUE(dialog->getAddButton()->IsEnabled());
}

// Rows selected from the bottom up: the topmost goes, whatever the order of
// the clicks, and the refill leaves nothing selected.
TEST_F(LibraryDialogTest, DeleteRemovesTheTopmostSelectedFieldOnlyAndAsksNothing) {
  const UserDefinedField b = field("B", UserDefinedType::Date);
  open(libraryOf({field("A", UserDefinedType::Text), b, field("C", UserDefinedType::Number),
                  field("D", UserDefinedType::Text), field("a", UserDefinedType::Text)}));
  select("D");
  select("a");
  select("B");
  ASSERT_EQ(selectedCount(), 3);
  guitest::CancelledDialogs asked;
  click(*dialog->getDeleteButton());
  EXPECT_TRUE(asked.titles.empty());
  EXPECT_EQ(rows(), "A:Text;C:Number;D:Text;a:Text;");
  EXPECT_FALSE(dialog->getLibrary().contains(b.uuid));
  EXPECT_EQ(dialog->getLibrary().size(), 4u);
  EXPECT_EQ(selectedCount(), 0);
  EXPECT_FALSE(rowButtonsEnabled());
}

// Each Add answered as the planner would: the library and the rows after
// it, and what the planner was told. Names compare exactly.
TEST_F(LibraryDialogTest, AddPutsANewFieldInItsSortedPlaceUnlessItsNameIsTaken) {
  struct Case {
    const char* name;
    std::string typed;
    int typeItem;
    int answer;
    std::string told;
    std::string rows;
  };
  const std::vector<Case> cases = {
      {"a name differing in case", "note", 2, wxID_OK, "", "Note:Text;Zeta:Number;note:Duration;"},
      {"a taken name", "Note", 3, wxID_OK, kTakenName, "Note:Text;Zeta:Number;"},
      {"a taken name with a space after it", "Note ", 4, wxID_OK, "", "Note:Text;Note :Currency;Zeta:Number;"},
      {"the first type kept", "Alpha", -1, wxID_OK, "", "Alpha:Text;Note:Text;Zeta:Number;"},
      {"cancelled", "Other", 1, wxID_CANCEL, "", "Note:Text;Zeta:Number;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UserDefinedFieldLibrary library =
        libraryOf({field("Zeta", UserDefinedType::Number), field("Note", UserDefinedType::Text)});
    open(library);
    wxString told;
    wxString title;
    if (c.told.empty()) {
      wxTEST_DIALOG(click(*dialog->getAddButton()), AddFieldAnswer(c.typed, c.typeItem, c.answer));
    } else {
      wxTEST_DIALOG(click(*dialog->getAddButton()), AddFieldAnswer(c.typed, c.typeItem, c.answer),
                    MessageAnswer(told, wxID_OK, &title));
      EXPECT_EQ(title, "Message");
    }
    EXPECT_EQ(told.utf8_string(), c.told);
    EXPECT_EQ(rows(), c.rows);
    EXPECT_EQ(fieldsText(dialog->getLibrary()), c.rows);
    // The fields there before keep their uuids; a new one has its own.
    for (const UserDefinedField& before : library) EXPECT_TRUE(dialog->getLibrary().contains(before.uuid));
    for (const UserDefinedField& after : dialog->getLibrary()) {
      EXPECT_FALSE(after.uuid.is_nil()) << after.name;
    }
  }
}

// The rename form, then the library after it: the field keeps its uuid and
// type under the new name; its own name again, or another's, is refused.
TEST_F(LibraryDialogTest, RenameKeepsTheFieldAndRefusesAnyNameAlreadyThere) {
  struct Case {
    const char* name;
    std::string typed;
    int answer;
    std::string told;
    std::string rows;
  };
  const std::vector<Case> cases = {
      {"a new name", "Remark", wxID_OK, "", "Qty:Number;Remark:Date;"},
      {"the same name", "Note", wxID_OK, kTakenName, "Note:Date;Qty:Number;"},
      {"another field's name", "Qty", wxID_OK, kTakenName, "Note:Date;Qty:Number;"},
      {"only the case changed", "NOTE", wxID_OK, "", "NOTE:Date;Qty:Number;"},
      {"cancelled", "Remark", wxID_CANCEL, "", "Note:Date;Qty:Number;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UserDefinedField note = field("Note", UserDefinedType::Date);
    open(libraryOf({field("Qty", UserDefinedType::Number), note}));
    select("Note");
    std::string form;
    wxString told;
    if (c.told.empty()) {
      wxTEST_DIALOG(click(*dialog->getRenameButton()), AddFieldAnswer(c.typed, -1, c.answer, &form));
    } else {
      wxTEST_DIALOG(click(*dialog->getRenameButton()), AddFieldAnswer(c.typed, -1, c.answer, &form),
                    MessageAnswer(told));
    }
    EXPECT_EQ(form, "Rename User Defined Field | Rename | type hidden | 'Note'");
    EXPECT_EQ(told.utf8_string(), c.told);
    EXPECT_EQ(rows(), c.rows);
    const UserDefinedField* kept = dialog->getLibrary().find(note.uuid);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->type, UserDefinedType::Date);
  }
}

TEST_F(LibraryDialogTest, AFieldDeletedAndAddedAgainUnderItsNameIsANewField) {
  const UserDefinedField cost = field("Cost", UserDefinedType::Currency);
  open(libraryOf({cost}));
  select("Cost");
  click(*dialog->getDeleteButton());
  EXPECT_EQ(rows(), "");
  wxTEST_DIALOG(click(*dialog->getAddButton()), AddFieldAnswer("Cost", 4));
  EXPECT_EQ(rows(), "Cost:Currency;");
  const UserDefinedField* added = dialog->getLibrary().findByName("Cost");
  ASSERT_NE(added, nullptr);
  EXPECT_NE(added->uuid, cost.uuid);
}

// ---- Through the seam ----

TEST(UserDefinedFieldsSeam, AnswersTheEditedCopyOnlyAfterOk) {
  const UserDefinedFieldLibrary start =
      libraryOf({field("Note", UserDefinedType::Text), field("Qty", UserDefinedType::Number)});
  EXPECT_TRUE(orvanto::dialogSeam().isAvailable(orvanto::DialogKind::UserDefinedFieldsDialog));
  for (const int result : {wxID_OK, wxID_CANCEL}) {
    SCOPED_TRACE(result == wxID_OK ? "OK" : "Cancel");
    orvanto::UserDefinedFieldsAnswer answer{start};
    std::string shown;
    const int answered = orvanto::showUserDefinedFieldsDialog(
        {nullptr, "User Defined Fields", wxSize(267, 185)}, answer, [&](UserDefinedFieldsDialog& dialog) {
          shown = dialog.GetTitle().utf8_string() + " " + std::to_string(dialog.getList()->GetItemCount());
          dialog.getList()->Select(dialog.getList()->FindItem(-1, "Note"));
          click(*dialog.getDeleteButton());
          return result;
        });
    EXPECT_EQ(answered, result);
    EXPECT_EQ(shown, "User Defined Fields 2");
    EXPECT_EQ(fieldsText(answer.fields), result == wxID_OK ? "Qty:Number;" : "Note:Text;Qty:Number;");
  }
}

// ---- From Info > User Defined Fields ----

namespace {

// The menu fixture's three tasks in a project window, with the Text field
// "Note" (A100 "x", A110 "y") and the Number field "Qty" (A120 3).
class FieldsWindow {
 public:
  FieldsWindow() {
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(guitest::RecordingView));
    document = dynamic_cast<orvanto::ProjectDocument*>(
        manager->CreateDocument((folder.path() / "fields.ovx").string(), wxDOC_NEW | wxDOC_SILENT));
    EXPECT_NE(document, nullptr);
    auto project = menufixture::project();
    schedule::ActivityManager& plan = *project->getActiveActivityManager();
    EXPECT_TRUE(plan.addUserDefinedField(note));
    EXPECT_TRUE(plan.addUserDefinedField(qty));
    plan.findActivityById("A100")->setUserDefinedData(note.uuid, std::string("x"));
    plan.findActivityById("A110")->setUserDefinedData(note.uuid, std::string("y"));
    plan.findActivityById("A120")->setUserDefinedData(qty.uuid,
                                                      schedule::UserDefinedValue(std::in_place_type<double>, 3.0));
    document->setProjectManager(std::move(project));
    view = dynamic_cast<guitest::RecordingView*>(document->GetDocumentTemplate()->CreateView(document));
    EXPECT_NE(view, nullptr);
    wxtest::pumpPending();
    document->Modify(false);
  }
  ~FieldsWindow() {
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }
  FieldsWindow(const FieldsWindow&) = delete;
  FieldsWindow& operator=(const FieldsWindow&) = delete;

  schedule::ActivityManager& plan() { return *document->getProjectManager().getActiveActivityManager(); }

  // Every activity's values, "ID field=value" by the field's present name
  // ("?" for a field the library lacks), in ID order.
  std::string values() {
    std::string text;
    for (const char* id : {"A100", "A110", "A120"}) {
      for (const auto& [uuid, value] : plan().findActivityById(id)->getAllUserDefinedData()) {
        const UserDefinedField* named = plan().getUserDefinedFields().find(uuid);
        text += std::string(id) + " " + (named ? named->name : "?") + "=";
        if (const auto* words = std::get_if<std::string>(&value)) text += *words;
        if (const auto* number = std::get_if<double>(&value)) text += std::to_string(static_cast<int>(*number));
        text += ";";
      }
    }
    return text;
  }

  filetest::ScratchFolder folder;
  const UserDefinedField note = field("Note", UserDefinedType::Text);
  const UserDefinedField qty = field("Qty", UserDefinedType::Number);
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  orvanto::ProjectDocument* document = nullptr;
  guitest::RecordingView* view = nullptr;
};

void selectRow(UserDefinedFieldsDialog& dialog, const char* name) {
  const long row = dialog.getList()->FindItem(-1, name);
  ASSERT_GE(row, 0) << name;
  dialog.getList()->Select(row);
}

}  // namespace

// The menu item is enabled with the program's own dialog; what each visit
// leaves in the project, and that one Undo brings back the fields and their
// values. OK without a change is still one step that modifies the document.
TEST(InfoUserDefinedFields, OneVisitIsOneUndoableLibraryChangeOrNothingWhenCancelled) {
  const std::string before = "A100 Note=x;A110 Note=y;A120 Qty=3;";
  struct Case {
    const char* name;
    std::function<void(UserDefinedFieldsDialog&)> planner;
    // The name typed into the add or rename dialog the planner opens; empty
    // when it opens none.
    std::string typed;
    int answer;
    std::string fields;
    std::string values;
  };
  const auto deleteNote = [](UserDefinedFieldsDialog& d) {
    selectRow(d, "Note");
    click(*d.getDeleteButton());
  };
  const std::vector<Case> cases = {
      {"a used field deleted, then Cancel", deleteNote, "", wxID_CANCEL, "Note:Text;Qty:Number;", before},
      {"a used field deleted", deleteNote, "", wxID_OK, "Qty:Number;", "A120 Qty=3;"},
      {"a used field renamed",
       [](UserDefinedFieldsDialog& d) {
         selectRow(d, "Note");
         click(*d.getRenameButton());
       },
       "Remark", wxID_OK, "Qty:Number;Remark:Text;", "A100 Remark=x;A110 Remark=y;A120 Qty=3;"},
      {"a used field deleted and added again",
       [deleteNote](UserDefinedFieldsDialog& d) {
         deleteNote(d);
         click(*d.getAddButton());
       },
       "Note", wxID_OK, "Note:Text;Qty:Number;", "A120 Qty=3;"},
      {"nothing changed", [](UserDefinedFieldsDialog&) {}, "", wxID_OK, "Note:Text;Qty:Number;", before},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FieldsWindow window;
    wxMenuBar* bar = dynamic_cast<wxFrame*>(window.view->GetFrame())->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsEnabled(orvanto::command::UserDefinedFields));
    wxWindow& frame = *window.view->GetFrame();
    if (c.typed.empty()) {
      wxTEST_DIALOG(EXPECT_TRUE(guitest::sendMenuCommand(frame, orvanto::command::UserDefinedFields)),
                    LibraryAnswer(c.planner, c.answer));
    } else {
      wxTEST_DIALOG(EXPECT_TRUE(guitest::sendMenuCommand(frame, orvanto::command::UserDefinedFields)),
                    LibraryAnswer(c.planner, c.answer), AddFieldAnswer(c.typed));
    }
    EXPECT_EQ(fieldsText(window.plan().getUserDefinedFields()), c.fields);
    EXPECT_EQ(window.values(), c.values);
    const bool confirmed = c.answer == wxID_OK;
    EXPECT_EQ(guitest::doneCommands(*window.document),
              confirmed ? std::vector<std::string>{"User Defined Library Change"} : std::vector<std::string>{});
    EXPECT_EQ(window.document->IsModified(), confirmed);
    if (!confirmed) continue;
    ASSERT_TRUE(window.document->GetCommandProcessor()->Undo());
    EXPECT_EQ(fieldsText(window.plan().getUserDefinedFields()), "Note:Text;Qty:Number;");
    EXPECT_TRUE(window.plan().getUserDefinedFields().contains(window.note.uuid));
    EXPECT_EQ(window.values(), before);
  }
}
