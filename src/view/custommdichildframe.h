#pragma once
// The frame of one project view inside the main frame, and how a view gets
// one: titled with the project's title (the program's title for any other
// document), sized 800 x 600 at 96 pixels per inch and scaled with the screen.
//
//   wxFrame* frame = createChildFrame(document, view, mainFrame);
//   view->SetFrame(frame);
//   frame->Show();

#include <wx/accel.h>
#include <wx/docmdi.h>

#include <memory>
#include <vector>

class wxFindDialogEvent;
class wxFindReplaceData;
class wxFindReplaceDialog;

namespace editing {
class DescriptionFindReplace;
}

namespace orvanto {

// The project window's two keys, without modifiers: F9 schedules now (1139),
// Insert inserts an activity (1090). The frame and its editor panes each take
// a table of them, so that both work wherever the focus is.
std::vector<wxAcceleratorEntry> projectWindowKeys();
wxAcceleratorTable projectWindowAccelerators();

// Escape cancels a mouse gesture of the frame's view: its captures are let go
// and the view repaints (AllPanesOfCurrentView, "mdi frame key down"). The
// mouse leaving the frame gets the arrow back.
//
// The frame also keeps the find-and-replace search of its view's
// descriptions (childframefindreplace.cpp): the texts and options of the
// dialog for the frame's life, the activity found last, and the one open
// dialog, whose events come here.
class CustomMDIChildFrame : public wxDocMDIChildFrame {
 public:
  CustomMDIChildFrame(wxDocument* document, wxView* view, wxMDIParentFrame* parent, const wxString& title,
                      const wxPoint& position, const wxSize& size, const wxString& name);
  ~CustomMDIChildFrame() override;

  // Opens the modeless "Find/Replace" dialog on the kept texts and options,
  // the next search starting at the first row; nothing while one is open.
  void showFindReplaceDialog();
  // The open dialog; null while none is.
  wxFindReplaceDialog* getFindReplaceDialog() const { return findDialog_; }

 private:
  void onKeyDown(wxKeyEvent& event);
  void onMouseLeave(wxMouseEvent& event);
  void setUpFindReplace();
  // Find and Find Next are one search: the next match after the activity
  // found last.
  void onFind(wxFindDialogEvent& event);
  void onFindNext(wxFindDialogEvent& event);
  void onReplace(wxFindDialogEvent& event);
  void onReplaceAll(wxFindDialogEvent& event);
  // The dialog goes; the texts and the activity found last stay.
  void onFindClose(wxFindDialogEvent& event);

  std::unique_ptr<wxFindReplaceData> findData_;
  wxFindReplaceDialog* findDialog_ = nullptr;
  std::unique_ptr<editing::DescriptionFindReplace> search_;
};

// A new child frame of `parent` (not null) for the view, at the default
// position, named "frame", not yet shown.
CustomMDIChildFrame* createChildFrame(wxDocument* document, wxView* view, wxMDIParentFrame* parent);

// The title a document's frame shows: a project document's project title,
// otherwise the program's title.
wxString childFrameTitle(const wxDocument* document);

}  // namespace orvanto
