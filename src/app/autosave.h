#pragma once
// The auto-save timer's pass over the program's open documents: their facts
// for the headless pass (document/autosavepass.h), the "autosave.*" settings,
// and the main frame's status bar as its progress.
//
//   autoSaveOpenDocuments(app);   // each AutoSaveTimer tick
//
// GUI thread only.

namespace orvanto {

class OrvantoApp;

void autoSaveOpenDocuments(OrvantoApp& app);

}  // namespace orvanto
