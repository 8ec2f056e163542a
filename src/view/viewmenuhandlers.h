#pragma once
// The handlers of a project window's menus, one object per menu, each given
// only the view's menu context. The view owns them; its command table reaches
// their members by class.
//
//   ViewMenuHandlers handlers(context);
//   handlers.get<HelpMenu>().createHelpMenu();

#include "view/chartcommands.h"
#include "view/clipboardcommands.h"
#include "view/cpmcheckerwalk.h"
#include "view/developermenu.h"
#include "view/editmenu.h"
#include "view/filemenu.h"
#include "view/findreplacecommand.h"
#include "view/formatmenu.h"
#include "view/helpmenu.h"
#include "view/infomenu.h"
#include "view/insertmenu.h"
#include "view/schedulemenu.h"
#include "view/toolsmenu.h"
#include "view/viewmenu.h"
#include "view/zoomcommands.h"

#include <tuple>

namespace orvanto {

// Every handler is made from the same context.
template <class... Handlers>
class MenuHandlerSet {
 public:
  explicit MenuHandlerSet(MenuContext& context) : handlers_(contextFor<Handlers>(context)...) {}
  MenuHandlerSet(const MenuHandlerSet&) = delete;
  MenuHandlerSet& operator=(const MenuHandlerSet&) = delete;

  template <class Handler>
  Handler& get() {
    return std::get<Handler>(handlers_);
  }
  template <class Handler>
  const Handler& get() const {
    return std::get<Handler>(handlers_);
  }

 private:
  template <class>
  static MenuContext& contextFor(MenuContext& context) {
    return context;
  }

  std::tuple<Handlers...> handlers_;
};

class ViewMenuHandlers : public MenuHandlerSet<FormatMenu, HelpMenu, InfoMenu, DeveloperMenu, ScheduleMenu, EditMenu,
                                               InsertMenu, FileMenu, ToolsMenu, ViewMenu, CpmCheckerWalk,
                                               ClipboardCommands, FindReplaceCommand, ChartCommands, ZoomCommands> {
 public:
  using MenuHandlerSet::MenuHandlerSet;
};

}  // namespace orvanto
