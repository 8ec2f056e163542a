#pragma once
// The toolkit side of the GUI tests. Linking wxtesting.cpp starts a wx
// application before the first test (wx log to stderr, failed wx assertions
// thrown as std::logic_error: a modal assertion box would freeze the virtual
// display) and ends it after the last.

#include <wx/event.h>
#include <wx/image.h>

#include <chrono>
#include <functional>

class wxWindow;

namespace wxtest {

// Handles toolkit events (paints, timers, queued calls) until `done` holds or
// `limit` has passed; answers done().
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5));
// Handles the events that are pending now, deferred deletions included.
void pumpPending();

// Sends `type` from `control` as the control sends it when the user changes
// it (SetValue and ChangeValue send nothing): a command event with the
// control's id and the control as its object, carrying the state of a check
// box or radio button (int), a choice or list (selection and string) or a text
// field (string). It travels up to the parents as the real one would; answers
// whether a handler took it.
bool fire(wxWindow& control, wxEventType type);

// What the window shows now, read back from its client area.
wxImage readClientArea(wxWindow& window);

}  // namespace wxtest
