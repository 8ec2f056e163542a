#pragma once
// For the tests of the menus: a command sent as a click on its item, the
// names of the commands done (and not undone) on a document, a view's update
// hint in words, and a hook that answers every modal dialog Cancel unshown
// and notes its title.
//
//   EXPECT_TRUE(guitest::sendMenuCommand(*view->GetFrame(), command::SpellCheck));
//   guitest::CancelledDialogs dialogs;
//   EXPECT_EQ(dialogs.titles, std::vector<std::string>{"Import XER file..."});
//   EXPECT_EQ(guitest::doneCommands(*document), std::vector<std::string>{"Activity Change"});

#include <wx/modalhook.h>

#include <string>
#include <vector>

class wxDocument;
class wxObject;
class wxWindow;

namespace guitest {

// Sends the command to `window` (a frame) as a click on its item does;
// whether anybody handled it.
bool sendMenuCommand(wxWindow& window, int id);

// The names of the document's commands up to the current one, oldest first.
std::vector<std::string> doneCommands(wxDocument& document);

// The hint a view's OnUpdate gets, as "<flags in hexadecimal> <reason>":
// "180c schedule > sort".
std::string hintText(const wxObject* hint);

// Every modal dialog and message box, the toolkit's own too, answers Cancel
// unshown; its title is noted (a file dialog's message, which is its title).
class CancelledDialogs : public wxModalDialogHook {
 public:
  CancelledDialogs() { Register(); }
  ~CancelledDialogs() override { Unregister(); }
  CancelledDialogs(const CancelledDialogs&) = delete;
  CancelledDialogs& operator=(const CancelledDialogs&) = delete;

  std::vector<std::string> titles;

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog*) override {}
};

}  // namespace guitest
