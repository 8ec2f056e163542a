#pragma once
// The frame of one project view inside the main frame, and how a view gets
// one: titled with the project's title (the program's title for any other
// document), sized 800 x 600 at 96 pixels per inch and scaled with the screen.
//
//   wxFrame* frame = createChildFrame(document, view, mainFrame);
//   view->SetFrame(frame);
//   frame->Show();

#include <wx/docmdi.h>

namespace orvanto {

class CustomMDIChildFrame : public wxDocMDIChildFrame {
 public:
  CustomMDIChildFrame(wxDocument* document, wxView* view, wxMDIParentFrame* parent, const wxString& title,
                      const wxPoint& position, const wxSize& size, const wxString& name);
};

// A new child frame of `parent` (not null) for the view, at the default
// position, named "frame", not yet shown.
CustomMDIChildFrame* createChildFrame(wxDocument* document, wxView* view, wxMDIParentFrame* parent);

// The title a document's frame shows: a project document's project title,
// otherwise the program's title.
wxString childFrameTitle(const wxDocument* document);

}  // namespace orvanto
