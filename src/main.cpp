// The program's entry: everything else is in the floors of src/ (orvanto_app and below).
#include "app/orvantoapp.h"

#include <wx/log.h>

int main(int argc, char** argv) {
  // A failed toolkit check reports nothing (checks that return early still
  // do), and the toolkit's debug and trace messages are dropped.
  wxSetAssertHandler(nullptr);
  wxLog::SetLogLevel(wxLOG_Info);
  wxApp::SetInstance(new orvanto::OrvantoApp);
  return wxEntry(argc, argv);
}
