#pragma once
// A project window over the menu fixture's schedule (project start Monday
// 2024-01-01, A120 finishing on 2024-01-11), its storepoint "Update 3" dated
// Friday 2024-01-05, with the program's own dialogs; the view notes every
// hint it gets. Today is Wednesday 2024-01-03 by the program's clock.
//
//   TEST_F(DataDateWindow, ...) {
//     wxTEST_DIALOG(command(command::BeginUpdate), DialogPlanner<BeginUpdateDlg>(act, frame(), seen));
//     EXPECT_EQ(guitest::doneCommands(*document), std::vector<std::string>{"Begin Update"});
//   }

#include "clock.h"
#include "document/projectdocument.h"
#include "ground/wxconversions.h"
#include "menucommands.h"
#include "menufixture.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "scheduletime.h"
#include "scratchfolder.h"
#include "storepoint.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/docmdi.h>
#include <wx/frame.h>
#include <wx/testing.h>

#include <functional>
#include <memory>
#include <string>

class DataDateWindow : public ::testing::Test {
 protected:
  DataDateWindow() : clock_([] { return scheduletest::at(2024, 1, 3, 9, 30); }) {
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(guitest::RecordingView));
    auto project = menufixture::project();
    project->getActiveStorepoint()->name = "Update 3";
    project->getActiveStorepoint()->setDataDate(scheduletest::at(2024, 1, 5));
    project->getActiveStorepoint()->setProposedDataDate(scheduletest::at(2024, 1, 5));
    view = projectwindowtest::openNewWindow<guitest::RecordingView>(*manager, folder.path() / "dated.ovx",
                                                                    std::move(project));
    EXPECT_NE(view, nullptr);
    if (view == nullptr) return;
    document = dynamic_cast<orvanto::ProjectDocument*>(view->GetDocument());
    view->updates.clear();
  }
  ~DataDateWindow() override {
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  schedule::ProjectManager& project() { return document->getProjectManager(); }
  schedule::Storepoint& storepoint() { return *project().getActiveStorepoint(); }
  wxWindow* frame() { return view->GetFrame(); }
  bool command(int id) { return guitest::sendMenuCommand(*frame(), id); }

 private:
  base::ClockOverride clock_;

 protected:
  filetest::ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  orvanto::ProjectDocument* document = nullptr;
  guitest::RecordingView* view = nullptr;
};

// As the planner's pick in the drop-down does: the picker tells its listeners.
inline void pickDay(wxDatePickerCtrl& picker, const schedule::Instant& day) {
  const wxDateTime picked = orvanto::toWxDateTime(day);
  picker.SetValue(picked);
  wxDateEvent changed(&picker, picked, wxEVT_DATE_CHANGED);
  picker.HandleWindowEvent(changed);
}

// The day a picker shows, at 00:00.
inline schedule::Instant shownDay(const wxDatePickerCtrl& picker) {
  return orvanto::fromWxDateTime(picker.GetValue().GetDateOnly());
}

// Answers the dialog of a wxTEST_DIALOG block as a planner would: `act` works
// it, then `answer` ends it; OK goes through the dialog's own acceptance,
// which may refuse it and leave Cancel. Notes the caption and whether the
// dialog came up over `frame`.
//
//   wxTEST_DIALOG(command(command::BeginUpdate), DialogPlanner<BeginUpdateDlg>(act, frame(), seen));
template <class Dialog>
class DialogPlanner : public wxExpectModalBase<Dialog, DialogPlanner<Dialog>> {
 public:
  DialogPlanner(std::function<void(Dialog&)> act, wxWindow* frame, std::string& seen, int answer = wxID_OK)
      : act_(std::move(act)), frame_(frame), seen_(seen), answer_(answer) {}

 protected:
  int OnInvoked(Dialog* dialog) const override {
    seen_ = dialog->GetTitle().utf8_string() + (dialog->GetParent() == frame_ ? " over the project window" : "");
    act_(*dialog);
    if (answer_ != wxID_OK) return answer_;
    return dialog->tryAccept() ? wxID_OK : wxID_CANCEL;
  }

 private:
  std::function<void(Dialog&)> act_;
  wxWindow* frame_;
  std::string& seen_;
  int answer_;
};
