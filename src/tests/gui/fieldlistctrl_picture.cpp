// A field list of four relationship rows with the second one selected, for a
// person to look at: run it under a virtual display and take a screenshot of
// the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'fieldlistctrl_picture 3 & sleep 2; import -window root fieldlist.png; wait'
//
// The argument is how many seconds the frame stays up (5 by default).
#include "dialogs/fieldlistctrl.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <cstdlib>

namespace {

using orvanto::FieldListCtrl;

class FieldListPictureApp : public wxApp {
 public:
  bool OnInit() override {
    const int seconds = argc > 1 ? std::atoi(argv[1].utf8_str()) : 5;
    frame_ = new wxFrame(nullptr, wxID_ANY, "Field list", wxPoint(20, 20), wxSize(560, 260));
    auto* list =
        new FieldListCtrl(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_THEME);
    FieldListCtrl::ColumnDefinition description("Description");
    description.growable = true;
    description.horizontalAlignment = 0;
    FieldListCtrl::ColumnDefinition driving("Driving relationship");
    driving.width = -2;
    list->setColumnDefinitions({FieldListCtrl::ColumnDefinition("ID"), description,
                                FieldListCtrl::ColumnDefinition("Type"), FieldListCtrl::ColumnDefinition("Lag"),
                                driving});
    const wxString types[] = {"Finish to Start", "Start to Start", "Finish to Finish", "Start to Finish"};
    const char* const names[][2] = {
        {"A1000", "Site survey"}, {"A1010", "Foundations"}, {"A1020", "Steel frame"}, {"A1030", "Roof"}};
    int row = 0;
    for (const auto& [id, name] : names) {
      FieldListCtrl::Row& added = list->addRow();
      added.setControl("ID", new wxStaticText(list, wxID_ANY, id));
      added.setControl("Description", new wxStaticText(list, wxID_ANY, name));
      auto* type = new wxChoice(list, wxID_ANY, wxDefaultPosition, wxDefaultSize, 4, types);
      type->SetSelection(row % 2 == 0 ? 0 : 1);
      added.setControl("Type", type);
      added.setControl("Lag", new wxTextCtrl(list, wxID_ANY, wxString::Format("%dd", row * 2)));
      auto* box = new wxCheckBox(list, wxID_ANY, "");
      box->SetValue(row == 1);
      added.setControl(driving.id, box);
      ++row;
    }
    list->selectRow("1");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list, 1, wxEXPAND | wxALL, 8);
    frame_->SetSizer(sizer);
    frame_->Show();
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { frame_->Destroy(); });
    timer_.StartOnce(seconds * 1000);
    return true;
  }

 private:
  wxFrame* frame_ = nullptr;
  wxTimer timer_;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(FieldListPictureApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
