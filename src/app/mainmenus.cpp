/*
 * Builds the main frame's menus from rows of command, label, help text, kind and picture, and
 * returns raw pointers to them. Each menu is filled first, then has items disabled or checked, and
 * goes onto the bar last. Nothing here handles a command; the rows only carry the identifiers that
 * the frame binds.
 */
#include "app/mainmenus.h"

#include "ground/commandids.h"
#include "ground/menurows.h"
#include "ground/settingsstore.h"
#include "view/helpmenurows.h"

#include <wx/menu.h>

namespace orvanto {

MainMenus createMainMenus(wxWindow& window, const SettingsStore& settings, bool manualAvailable) {
  MainMenus menus;

  menus.file = new wxMenu;
  menus.recentProjects = new wxMenu;
  appendRows(*menus.file, window,
             {{wxID_NEW, "&New...\tCtrl+N", "Create a new project.", wxITEM_NORMAL, "document-@x.png"},
              {wxID_OPEN, "&Open...\tCtrl+O", "Open an existing Orvanto project.", wxITEM_NORMAL,
               "folder-horizontal-open-@x.png"}});
  menus.file->AppendSeparator();
  menus.file->Append(new wxMenuItem(menus.file, command::RecentProjects, "&Recent Projects",
                                    "A list of projects you have recently worked on.", wxITEM_NORMAL,
                                    menus.recentProjects));
  // Exit has its own call because rows land in call order, and it must come after the Recent
  // Projects submenu, which is appended by hand.
  appendRows(*menus.file, window, {kSeparator, {wxID_EXIT, "E&xit"}});

  menus.tools = new wxMenu;
  menus.import = new wxMenu;
  menus.tools->Append(new wxMenuItem(menus.tools, command::ImportMenu, "&Import", "", wxITEM_NORMAL, menus.import));
  appendRows(*menus.import, window,
             {{command::ImportXer, "Primavera P6 &XER..."},
              {command::ImportP3, "&Primavera 3.1..."},
              {command::ImportSureTrak, "Primavera &Suretrak..."},
              {command::ImportMsProjectXml, "Microsoft Pro&ject XML..."},
              {command::ImportMpx, "&MPX..."},
              {command::ImportCsv, "&CSV..."}});
  disable(*menus.import, {command::ImportP3, command::ImportSureTrak, command::ImportCsv});

  // A missing setting counts as off. menus.developer then stays null, which the menu bar step
  // below tests.
  if (settings.getBoolSetting("developer.tools.enable").value_or(false)) {
    menus.developer = new wxMenu;
    appendRows(*menus.developer, window,
               {{command::ShowLog, "Show Log"},
                kSeparator,
                {command::ForceCrash, "Force Crash"},
                kSeparator,
                {command::StartConversionServer, "Start local conversion server"},
                {command::BtrieveAvailable, "Btrieve available", "", wxITEM_CHECK},
                kSeparator,
                {command::DecompressProject, "Decompress project..."},
                {command::XerToSqlite, "XER to Sqlite3 Database..."},
                kSeparator,
                {command::ExperimentalScheduler, "Experimental Scheduler", "", wxITEM_CHECK}});
    // The check marks are set only once the rows exist, because an item must be in the menu before
    // it can be checked.
    checkFromSetting(*menus.developer, command::BtrieveAvailable, settings, "btrieve.available");
    checkFromSetting(*menus.developer, command::ExperimentalScheduler, settings, "scheduler.experimental");
  }

  menus.help = new wxMenu;
  appendHelpRows(*menus.help, window);
  menus.help->Enable(command::HelpManual, manualAvailable);
  disable(*menus.help,
          {command::CheckForUpdates, command::SendFeedback, command::ShowAutoSaves, command::Website, wxID_ABOUT});

  // The order of the Append calls is the order on screen. The bar owns what is appended to it, so
  // the pointers in `menus` stay valid only as long as the bar does.
  menus.bar = new wxMenuBar;
  menus.bar->Append(menus.file, "&File");
  menus.bar->Append(menus.tools, "&Tools");
  if (menus.developer != nullptr) menus.bar->Append(menus.developer, "&DEVTOOLS");
  menus.bar->Append(menus.help, "&Help");
  return menus;
}

}  // namespace orvanto
