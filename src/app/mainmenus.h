#pragma once
// The main frame's menus, built from their tables: File (with the Recent
// Projects submenu the file history fills), Tools (with the Import submenu),
// the developer menu when the settings enable it, and Help, in that order on
// the menu bar.

class wxMenu;
class wxMenuBar;
class wxWindow;

namespace orvanto {

class SettingsStore;

struct MainMenus {
  wxMenuBar* bar = nullptr;  // owns the menus until the frame takes it
  wxMenu* file = nullptr;
  wxMenu* recentProjects = nullptr;
  wxMenu* tools = nullptr;
  wxMenu* import = nullptr;
  wxMenu* developer = nullptr;  // null unless "developer.tools.enable" is true
  wxMenu* help = nullptr;
};

// Item pictures are sized for `window`'s screen. The developer menu's check
// items take "btrieve.available" and "scheduler.experimental" when those have a
// value. Items whose commands have no handler yet are disabled; Help > Orvanto
// Help is enabled exactly when `manualAvailable`.
MainMenus createMainMenus(wxWindow& window, const SettingsStore& settings, bool manualAvailable);

}  // namespace orvanto
