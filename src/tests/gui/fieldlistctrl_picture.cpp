// A field list of four relationship rows with the second one selected, for a
// person to look at: run it under a virtual display and take a screenshot of
// the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'fieldlistctrl_picture 3 & sleep 2; import -window root fieldlist.png; wait'
//
// The argument is how many seconds the frame stays up (5 by default).
#include "dialogs/fieldlistctrl.h"
#include "picturewindowapp.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

using orvanto::FieldListCtrl;

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>&) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Field list", wxPoint(20, 20), wxSize(560, 260));
  auto* list = new FieldListCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_THEME);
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
  frame->SetSizer(sizer);
  return std::make_unique<picturetest::Picture>(frame);
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 0, .seconds = 5, .make = &makePicture};
}
