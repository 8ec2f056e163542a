#pragma once
// The view of an open project, in its least form for now: a child frame of
// the main frame titled with the project's title. The document template makes
// one for every project document once its file is read.
//
// The main frame is the application's top window; a view made while there is
// no MDI parent frame on top has no frame. GUI thread only.

#include <wx/docview.h>

namespace orvanto {

class ProjectView : public wxView {
 public:
  // Makes the view's child frame (createChildFrame) and shows it.
  bool OnCreate(wxDocument* document, long flags) override;
  // Nothing to draw yet: the frame's windows paint themselves.
  void OnDraw(wxDC* dc) override;
  // Closes the document and, when asked, destroys the frame.
  bool OnClose(bool deleteWindow) override;
  // The frame keeps the project's title when the file name changes.
  void OnChangeFilename() override;

 private:
  wxDECLARE_DYNAMIC_CLASS(ProjectView);
};

}  // namespace orvanto
