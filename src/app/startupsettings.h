#pragma once
// What start-up makes of the settings store: loading it with the user told
// when a file is malformed, and the values read once at start with their
// fallbacks.
//
//   if (!loadSettingsOrExplain(settings, nullptr)) return false;   // start-up stops
//   const std::string title = mainWindowTitle(settings);          // "... 4 [Professional]"
//   timer.Start(autoSaveIntervalSeconds(settings) * 1000);
//
// GUI thread only (the failure is shown in a message box).

#include <string>

class wxWindow;

namespace orvanto {

class SettingsStore;

// Loads both settings files. A file that cannot be read or is malformed is
// logged at ERROR and shown in a modal message box naming the file and the
// parser's message, child of `parent` (may be null); the answer is then false
// and the program should not go on with settings it could not read.
bool loadSettingsOrExplain(SettingsStore& settings, wxWindow* parent);

// The program's title with the edition setting ("edition", "Standard" when
// unset) appended unless it is the standard edition.
std::string mainWindowTitle(const SettingsStore& settings);

// "autosave.seconds_between", or 600 (with a WARNING) when it is missing,
// below 1, or too large for the timer's 32-bit milliseconds.
int autoSaveIntervalSeconds(const SettingsStore& settings);

}  // namespace orvanto
