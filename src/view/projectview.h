#pragma once
// The view of an open project, in its least form for now: a child frame of
// the main frame titled with the project's title. The document template makes
// one for every project document once its file is read. It tells the main
// frame what it shows through ViewFacts: no dock panes and no chart windows
// yet, plain editing, no menus of its own.
//
// The main frame is the application's top window: a view cannot be made while
// no MDI parent frame is on top. GUI thread only.

#include "view/viewfacts.h"

#include <wx/docview.h>

namespace orvanto {

class MainOrvantoFrame;

class ProjectView : public wxView, public ViewFacts {
 public:
  // Makes the view's child frame (createChildFrame), shows it and brings the
  // main frame's toolbar in step.
  bool OnCreate(wxDocument* document, long flags) override;
  // Nothing to draw yet: the frame's windows paint themselves.
  void OnDraw(wxDC* dc) override;
  // Closes the document and, when asked, destroys the frame.
  bool OnClose(bool deleteWindow) override;
  // The frame keeps the project's title when the file name changes.
  void OnChangeFilename() override;
  void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;

  const schedule::ProjectManager* getProjectManager() const override;
  bool isDockPaneShown(std::string_view pane) const override;
  bool isTimescaledGraphShown() const override { return false; }
  bool isPlainEdit() const override { return true; }
  int getDrawingMode() const override { return Edit; }
  wxMenu* getViewMenu() const override { return nullptr; }
  wxMenu* getDeveloperMenu() const override { return nullptr; }
  void releaseMouseCaptures() override {}

  // While the CPM checker walks the schedule in this view, closing asks first.
  bool isCpmCheckingMode() const { return cpmCheckingMode_; }
  void setCpmCheckingMode(bool checking) { cpmCheckingMode_ = checking; }

 private:
  bool cpmCheckingMode_ = false;

  wxDECLARE_DYNAMIC_CLASS(ProjectView);
};

// The main frame when it is the application's top window; null otherwise.
MainOrvantoFrame* topMainFrame();

}  // namespace orvanto
