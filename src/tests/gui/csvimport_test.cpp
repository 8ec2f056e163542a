// The CSV import dialog on a small file, and Tools > Import > CSV of the main
// frame as a planner meets it: the file dialog, the CSV import dialog and the
// project window that opens.

#include "activitymanager.h"
#include "app/mainorvantoframe.h"
#include "csvimportseam.h"
#include "dialogs/csvimportdlg.h"
#include "dialogs/fieldlistctrl.h"
#include "document/projectdocument.h"
#include "fileanswer.h"
#include "ground/commandids.h"
#include "ground/settingsstore.h"
#include "mainframetesting.h"
#include "programpictures.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "scratchfolder.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using orvanto::CsvImportDlg;
using prj_convert::CsvImportField;

std::filesystem::path csvFixture() { return std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "csv" / "activities.csv"; }

std::string fixtureBytes() {
  // Binary mode keeps the line ends as stored, so the copy made from these bytes matches the
  // fixture exactly.
  std::ifstream in(csvFixture(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Drives the dialog without showing it modally: each helper sets a control and then sends the
// event a user's action would have raised, and the tests read the outcome from the controls and
// the dialog's getters.
class CsvImportDialog : public ::testing::Test {
 protected:
  void TearDown() override {
    // The weak reference turns null if the window has already gone. Destroying a top-level window
    // is deferred in wxWidgets, so pending work is pumped afterwards to give the deletion its
    // turn.
    if (dialog_) dialog_->Destroy();
    wxtest::pumpPending();
  }

  void open(const std::filesystem::path& path) {
    dialog_ = new CsvImportDlg(wxString::FromUTF8(path.string()), nullptr, "Import CSV", wxSize(267, 185));
  }

  template <typename T>
  T* control(wxWindowID id) const {
    // The cast gives null both for an unknown id and for a control of another class. That is
    // reported with the id but still returned, so callers must pass the id of an existing control
    // of type T.
    auto* found = dynamic_cast<T*>(dialog_->FindWindow(id));
    EXPECT_NE(found, nullptr) << id;
    return found;
  }

  // The choices have consecutive ids in row order, with rows counted from 0, so row 5 is
  // kFirstChoiceId + 5.
  wxChoice* choiceOfRow(int row) const { return control<wxChoice>(CsvImportDlg::kFirstChoiceId + row); }

  // What the planner does, each with the event it raises.
  void choose(int row, int selection) {
    wxChoice* choice = choiceOfRow(row);
    // SetSelection changes the control without raising an event, so the dialog would not notice
    // the change unless the event were sent by hand. As a command event it also travels up from
    // the choice to its parents.
    choice->SetSelection(selection);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(selection);
    choice->GetEventHandler()->ProcessEvent(event);
  }
  void setSpin(wxWindowID id, int value) {
    auto* spin = control<wxSpinCtrl>(id);
    spin->SetValue(value);
    wxSpinEvent event(wxEVT_SPINCTRL, id);
    event.SetEventObject(spin);
    // The event carries the new value as its position, matching what the control already holds.
    event.SetPosition(value);
    spin->GetEventHandler()->ProcessEvent(event);
  }
  void setHeader(bool checked) {
    auto* box = control<wxCheckBox>(CsvImportDlg::kHeaderId);
    box->SetValue(checked);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(checked);
    box->GetEventHandler()->ProcessEvent(event);
  }
  void selectDelimiter(wxWindowID id) {
    auto* button = control<wxRadioButton>(id);
    // Setting one button clears the others of its group, so only the newly chosen one needs an
    // event.
    button->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, id);
    event.SetEventObject(button);
    event.SetInt(1);
    button->GetEventHandler()->ProcessEvent(event);
  }

  std::vector<std::string> itemsOfRow(int row) const {
    std::vector<std::string> items;
    for (const wxString& item : choiceOfRow(row)->GetStrings()) items.push_back(item.utf8_string());
    return items;
  }

  filetest::ScratchFolder folder_;
  // Not an owner: TearDown destroys the dialog, and the reference clears itself when that happens.
  wxWeakRef<CsvImportDlg> dialog_;
};

TEST_F(CsvImportDialog, TheFixtureAssignsItsFiveFieldsAndBeginsAtLineTwo) {
  open(csvFixture());
  EXPECT_EQ(dialog_->GetId(), CsvImportDlg::kDialogId);
  EXPECT_EQ(dialog_->GetTitle(), "Import CSV");
  orvanto::FieldListCtrl& list = *dialog_->getFieldList();
  ASSERT_EQ(list.getRowCount(), 14u);
  // Rows are addressed by id, not by position, so the position is first turned into an id.
  const auto labelOfRow = [&](std::size_t row) {
    const wxControl* label = list.getRow(list.getRowIdAt(row)).getControl(CsvImportDlg::kAssignedTypeColumn);
    return dynamic_cast<const wxStaticText*>(label)->GetLabel();
  };
  EXPECT_EQ(labelOfRow(0), "Activity ID");
  EXPECT_EQ(labelOfRow(13), "Successors");
  EXPECT_EQ(list.getRow(list.getRowIdAt(5)).getControl(CsvImportDlg::kCsvFieldColumn), choiceOfRow(5));
  // The way back: from a control to its row's id, and from that to the position it started from.
  EXPECT_EQ(list.getRowIndex(list.locateControl(choiceOfRow(5)).rowId), 5u);
  // The unassigned entry takes position 0, so the position of each other item equals its column
  // number counted from 1.
  EXPECT_EQ(itemsOfRow(0), (std::vector<std::string>{"< Not Assigned >", "Activity ID", "Description",
                                                     "Original Duration", "Start Date", "Predecessors"}));

  // Value-initialised, so fields without a matching column expect 0, the same number as the
  // unassigned item's position.
  auto expected = std::array<std::int32_t, prj_convert::kCsvImportFieldCount>{};
  expected[csvFieldIndex(CsvImportField::ActivityId)] = 1;
  expected[csvFieldIndex(CsvImportField::Description)] = 2;
  expected[csvFieldIndex(CsvImportField::OriginalDuration)] = 3;
  expected[csvFieldIndex(CsvImportField::StartDate)] = 4;
  expected[csvFieldIndex(CsvImportField::Predecessors)] = 5;
  EXPECT_EQ(dialog_->getFieldColumnMap(), expected);
  EXPECT_EQ(control<wxSpinCtrl>(CsvImportDlg::kStartLineId)->GetValue(), 2);
  // The control counts lines from 1 and the getter from 0, so the 2 on screen, the line after the
  // header, is reported as 1.
  EXPECT_EQ(dialog_->getStartLine(), 1);
  EXPECT_EQ(choiceOfRow(0)->GetSelection(), 1);
  EXPECT_EQ(choiceOfRow(3)->GetSelection(), 0) << "Remaining Duration is not assigned";

  const prj_convert::CsvImportOptions options = dialog_->getOptions();
  EXPECT_EQ(options.delimiter, ',');
  EXPECT_TRUE(options.hasHeaderRow);
  EXPECT_EQ(options.hoursPerDay, 8);
  EXPECT_EQ(options.daysPerWeek, 5);
  // 5 days a week times 52 weeks gives 260.
  EXPECT_EQ(options.daysPerYear, 260);
  EXPECT_EQ(control<wxSpinCtrl>(CsvImportDlg::kHoursPerDayId)->GetMin(), 1) << "no day of 0 hours";
}

TEST_F(CsvImportDialog, WhatThePlannerChangesAndWhatFollows) {
  // A first line with a header that differs in case and a CR LF line end.
  const auto path = folder_.path() / "lower.csv";
  // Split at commas, the first line gives three fields, the first with a tab inside it. The tab
  // lets the same file be split another way later, and the CR must not end up in the "Start Date"
  // item.
  std::ofstream(path, std::ios::binary) << "activity id\tnote,Description,Start Date\r\nA1\tx,y,z\r\n";
  open(path);
  EXPECT_EQ(itemsOfRow(1),
            (std::vector<std::string>{"< Not Assigned >", "activity id\tnote", "Description", "Start Date"}));
  EXPECT_EQ(choiceOfRow(0)->GetSelection(), 0) << "a header differing in case assigns nothing";
  EXPECT_EQ(choiceOfRow(1)->GetSelection(), 2);

  // Row 10 is Milestone, and item 1 is the first column, so the map must hold 1 for that field.
  choose(10, 1);
  EXPECT_EQ(dialog_->getFieldColumnMap()[csvFieldIndex(CsvImportField::Milestone)], 1);

  // The tab splits the line into two fields: the assignment to column 3 is
  // kept but has no item any more.
  selectDelimiter(CsvImportDlg::kTabId);
  EXPECT_EQ(dialog_->getDelimiter(), '\t');
  EXPECT_EQ(itemsOfRow(1),
            (std::vector<std::string>{"< Not Assigned >", "activity id", "note,Description,Start Date"}));
  EXPECT_EQ(choiceOfRow(5)->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(dialog_->getFieldColumnMap()[csvFieldIndex(CsvImportField::StartDate)], 3);
  // Assignments are kept by column number and not by heading: Description stays on column 2
  // although that column now reads "note,Description,Start Date", and Milestone stays on column 1.
  EXPECT_EQ(choiceOfRow(1)->GetSelection(), 2);
  EXPECT_EQ(choiceOfRow(10)->GetSelection(), 1);
  EXPECT_EQ(choiceOfRow(4)->GetId(), CsvImportDlg::kFirstChoiceId + 4);

  // Without headers the items are numbered and Begin at line goes back to the user's value.
  setSpin(CsvImportDlg::kStartLineId, 4);
  setHeader(false);
  EXPECT_EQ(itemsOfRow(0), (std::vector<std::string>{"< Not Assigned >", "Field 1", "Field 2"}));
  EXPECT_EQ(dialog_->getStartLine(), 3);
  setSpin(CsvImportDlg::kStartLineId, 1);
  setHeader(true);
  EXPECT_EQ(control<wxSpinCtrl>(CsvImportDlg::kStartLineId)->GetValue(), 2);
  EXPECT_EQ(choiceOfRow(0)->GetSelection(), 0) << "toggling the header reads nothing again";

  // The year follows the week until the user sets it.
  setSpin(CsvImportDlg::kDaysPerWeekId, 6);
  EXPECT_EQ(dialog_->getDaysPerYear(), 312);
  setSpin(CsvImportDlg::kDaysPerYearId, 300);
  setSpin(CsvImportDlg::kDaysPerWeekId, 4);
  EXPECT_EQ(dialog_->getDaysPerYear(), 300);
}

TEST_F(CsvImportDialog, AFileThatCannotBeReadLeavesTheListEmpty) {
  // The file is never created, so the constructor has to get through a failed read and leave a
  // dialog that can still be queried.
  open(folder_.path() / "missing.csv");
  EXPECT_EQ(dialog_->getFieldList()->getRowCount(), 0u);
  EXPECT_EQ(dialog_->getFieldColumnMap(), (std::array<std::int32_t, prj_convert::kCsvImportFieldCount>{}));
}

// Puts up the real main frame on a document manager with the project template registered, so that
// a menu command can open a document and its window.
class CsvImportMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    guitest::registerProgramPicturesOnce();
    settings_.loadSettings();
    manager_ = std::make_unique<wxDocManager>();
    projectwindowtest::addProjectTemplate(*manager_);
    frame_ = guitest::showMainFrame(*manager_, settings_);
  }
  void TearDown() override {
    // The frame is closed while the manager still exists; the manager is freed only later, with
    // the fixture's members.
    guitest::closeMainFrame(*manager_, frame_);
    wxtest::pumpPending();
  }

  filetest::ScratchFolder folder_;
  // Built from folder_, so it must be declared after it: members are initialised in the order of
  // their declaration.
  orvanto::SettingsStore settings_{folder_ / "user", folder_ / "program", [] { return false; }};
  std::unique_ptr<wxDocManager> manager_;
  wxWeakRef<orvanto::MainOrvantoFrame> frame_;
};

TEST_F(CsvImportMenu, TheFileOpensAsAProjectWindowNamedAfterIt) {
  // The import names the project after its source and places it in the same folder, so a scratch
  // copy keeps the new name out of the test data folder.
  const auto source = folder_.path() / "activities.csv";
  std::ofstream(source, std::ios::binary) << fixtureBytes();
  EXPECT_TRUE(frame_->getImportMenu()->IsEnabled(orvanto::command::ImportCsv));

  guitest::OfferedFile offered;
  prj_convert::CsvImportOptions seen;
  try {
    // Must be in place before the command is sent, because the import dialog comes up while the
    // event is being handled. The macro answers the file dialog and this seam the import dialog,
    // whose options end up in seen.
    const orvanto::ScopedDialogSeam seam(std::make_unique<guitest::CsvImportAsItOpens>(&seen));
    wxCommandEvent event(wxEVT_MENU, orvanto::command::ImportCsv);
    wxTEST_DIALOG(frame_->GetEventHandler()->ProcessEvent(event), guitest::FileAnswer(source, offered));
  } catch (const std::logic_error& refused) {
    ADD_FAILURE() << refused.what();
  }
  EXPECT_EQ(offered.message, "Import CSV file...");
  EXPECT_EQ(seen.delimiter, ',') << "the delimiter comes from the dialog";

  // Stops the test here when no document was opened, since front() needs a document to return.
  ASSERT_EQ(manager_->GetDocumentsVector().size(), 1u);
  auto* document = dynamic_cast<orvanto::ProjectDocument*>(manager_->GetDocumentsVector().front());
  ASSERT_NE(document, nullptr);
  // Only the extension differs from the source: activities.csv becomes activities.ovx.
  EXPECT_EQ(document->GetFilename().utf8_string(), (folder_.path() / "activities.ovx").string());
  EXPECT_EQ(document->GetViews().size(), 1u) << "no project window";
  const schedule::ActivityManager& schedule = *document->getProjectManager().getActiveActivityManager();
  EXPECT_EQ(schedule.getActivityCount(), 3u);
  for (const char* id : {"A10", "A20", "A30"}) EXPECT_TRUE(schedule.hasActivity(id)) << id;
}

}  // namespace
