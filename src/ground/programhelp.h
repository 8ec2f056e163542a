#pragma once
// The program's manual, for the windows below the main frame that have a Help
// button but no way up to the frame: the main frame names its help controller
// here, and takes it back before the controller goes.
//
//   setProgramHelp(services.helpController);
//   if (wxHelpControllerBase* help = programHelp()) help->DisplaySection(1025);
//
// GUI thread only.

class wxHelpControllerBase;

namespace orvanto {

// Null when the program has no manual.
wxHelpControllerBase* programHelp();
void setProgramHelp(wxHelpControllerBase* help);

}  // namespace orvanto
