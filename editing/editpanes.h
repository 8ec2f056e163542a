#pragma once
// What the commands that change a library (user-defined fields, activity
// codes) ask of the editing panes of the view they were made in, which show
// rows built from those libraries. The view supplies it over its dock panes;
// tests record the calls. A command given none leaves the panes alone.
//
//   document.submit(std::make_unique<UdfLibraryAddCommand>(field, &panes));
//
// GUI thread only.

namespace editing {

class EditPanes {
 public:
  virtual ~EditPanes() = default;

  // The "User Defined Fields" pane builds its rows from the library again.
  virtual void rebuildUserDefinedFieldRows() = 0;
  // The editing panes reload; with `rebuildCodes` the activity code pane
  // builds its rows from the code library again.
  virtual void refreshEditPanes(bool rebuildCodes) = 0;
  // The dock panes take their sizes in the frame again.
  virtual void fitDockPanes() = 0;
};

}  // namespace editing
