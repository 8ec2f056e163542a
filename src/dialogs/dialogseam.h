#pragma once
// The one way the menus' handlers reach their modal dialogs. There is one
// call per dialog kind: it shows the dialog modally with the parent, caption
// and size the handler gives, and answers the dialog's result (wxID_OK or
// another id) with the values the handler reads back. A kind whose dialog the
// program does not have yet answers false to isAvailable, and the menu
// builder disables its item; its call answers wxID_CANCEL and changes nothing.
//
//   DialogSeam& seam = dialogSeam();
//   if (seam.isAvailable(DialogKind::Sort)) ...
//   SortAnswer answer{current keys};
//   if (seam.showSort({frame, "Sort Schedule", {267, 185}}, answer) == wxID_OK) apply(answer);
//
// Tests put a seam of their own in place for a scope, answering OK or Cancel
// with the values they choose:
//
//   class SortOkSeam : public DialogSeam { ... override showSort and isAvailable ... };
//   ScopedDialogSeam seam(std::make_unique<SortOkSeam>());
//
// GUI thread only.

#include "layout/nodedateoptions.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>

class wxWindow;

namespace orvanto {

class ProjectView;

enum class DialogKind {
  ProjectInfo,
  PageLayout,
  Calculations,
  SchedulingOptions,
  BeginUpdate,
  UpdateOnSchedule,
  LayoutManager,
  Sort,
  CreateStorepoint,
  ManageStorepoints,
  Comparison,
  NodeDateOptions,
  P3Import,
};

// Where and how a dialog shows.
struct DialogPlacement {
  wxWindow* parent = nullptr;
  wxString caption;
  wxSize size;
};

// ---- The View menu's dialogs ----

// The node date options dialog edits `options`, which it starts from.
struct NodeDateOptionsAnswer {
  schedule::NodeDateOptions options;
};

class DialogSeam {
 public:
  virtual ~DialogSeam();

  // The program's own seam has none of these dialogs yet.
  virtual bool isAvailable(DialogKind kind) const;

  // One call per dialog kind follows, each with its answer's values; the
  // base answers wxID_CANCEL after logging that the dialog is missing.

  // ---- The View menu's dialogs ----
  // The layout manager of `view`, which makes its own changes.
  virtual int showLayoutManager(const DialogPlacement& placement, ProjectView& view);
  virtual int showNodeDateOptions(const DialogPlacement& placement, NodeDateOptionsAnswer& answer);

 protected:
  // Logs, at ERROR, that a handler reached a dialog the program lacks.
  static int unavailable(DialogKind kind);
};

// The seam in place: the program's own unless a test installed another.
DialogSeam& dialogSeam();

// Puts a seam in place for its own lifetime and the previous one back after.
class ScopedDialogSeam {
 public:
  explicit ScopedDialogSeam(std::unique_ptr<DialogSeam> seam);
  ~ScopedDialogSeam();
  ScopedDialogSeam(const ScopedDialogSeam&) = delete;
  ScopedDialogSeam& operator=(const ScopedDialogSeam&) = delete;

  DialogSeam& get() const { return *seam_; }

 private:
  std::unique_ptr<DialogSeam> seam_;
  DialogSeam* previous_;
};

}  // namespace orvanto
