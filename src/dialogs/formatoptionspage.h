#pragma once
// One page of the Format window: a panel that reads the active layout when it
// is made and writes its whole state back in apply, which the window calls on
// OK in its own order, visited or not. A page that edits the layout as the
// planner works instead answers hasChanged, and the window has it revert
// on Cancel.
//
//   class FormatDateDlg : public FormatOptionsPage {
//    public:
//     FormatDateDlg(FormatHost& host, wxWindow* parent);
//     bool apply() override;
//   };
//
// GUI thread only.

#include <wx/panel.h>

namespace schedule {
class Layout;
class ProjectManager;
}  // namespace schedule

namespace orvanto {

class FormatHost;

class FormatOptionsPage : public wxPanel {
 public:
  FormatOptionsPage(FormatHost& host, wxWindow* parent, const wxSize& size = wxDefaultSize);

  // Writes the page into the active layout; false when it could not. The
  // window goes on with the other pages either way.
  virtual bool apply() { return true; }
  // Whether the page has changed the layout while the planner worked.
  virtual bool hasChanged() const { return false; }
  // Gives back what the page changed while the planner worked.
  virtual void revert() {}
  // Its tab has come to show. A page may put off filling costly controls
  // until then: the window builds every page when it opens.
  virtual void pageShown() {}

 protected:
  FormatHost& host() const { return host_; }
  schedule::ProjectManager& project() const;
  // Null, logged, when the project has none.
  schedule::Layout* activeLayout() const;

 private:
  FormatHost& host_;
};

}  // namespace orvanto
