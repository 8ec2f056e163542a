#pragma once
// The one list of the project window's commands whose work is not built yet:
// each id with a short name of the work that will serve it. Their items are
// shown but disabled, in the menu bar and in the context menus alike; when
// the work lands, its rows go and the items work.
//
//   if (const char* work = unservedWork(command::FindActivity)) ...;   // "activity search"
//   disableUnserved(*menuBar);

#include <span>

class wxMenu;
class wxMenuBar;

namespace orvanto {

struct UnservedCommand {
  int id;
  const char* work;
};

std::span<const UnservedCommand> unservedCommands();

// The work that will serve `id`; null when nothing is missing for it.
const char* unservedWork(int id);

// Disables every listed item of the menu and of its submenus, at any depth.
void disableUnserved(wxMenu& menu);
void disableUnserved(wxMenuBar& bar);

}  // namespace orvanto
