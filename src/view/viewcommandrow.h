#pragma once
// One row of the project view's command table: the id, or the range first to
// last, and the handler that serves it. The handler is a member of the view or
// of one of its menu handlers (viewmenuhandlers.h), reached through a function
// the table makes for it; `data` goes to handlers that serve several rows
// alike, as the relationship type of Link and Unlink.

#include <wx/defs.h>

#include <cstdint>

class wxCommandEvent;

namespace orvanto {

class ProjectView;

using ViewCommandHandler = void (*)(ProjectView& view, wxCommandEvent& event, std::int32_t data);

struct ViewCommandRow {
  wxWindowID first;
  wxWindowID last;
  ViewCommandHandler handler;
  std::int32_t data = 0;
};

}  // namespace orvanto
