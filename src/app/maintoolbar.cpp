/*
 * Builds the main toolbar from a constant table, one row for each button or separator, in the
 * order they appear. The builder first settles a scale from the frame's screen, then sizes the
 * toolbar and requests its pictures with that same value, so buttons and pictures agree. It then
 * walks the table once, and a row's kind decides whether a gap or a tool is added. A new tool
 * therefore needs only a new row, with no change to the loop.
 */
#include "app/maintoolbar.h"

#include "bitmapmanager.h"
#include "ground/commandids.h"
#include "screenresolution.h"

#include <wx/toolbar.h>

#include <algorithm>

namespace orvanto {

namespace {

// One entry of the table. The text fields are plain pointers, so they must point to strings that
// outlive the table, as literals do.
struct ToolRow {
  wxWindowID id;  // wxID_SEPARATOR for a separator
  // The loop tells separators from tools by this field, not by the id.
  wxItemKind kind;
  const char* label;
  const char* tooltip;
  const char* picture;
};

constexpr ToolRow kSeparator{wxID_SEPARATOR, wxITEM_SEPARATOR, "", "", ""};

// Neighbouring wxITEM_RADIO rows form one group in which a single button is down, so the mouse
// modes must stay together: a separator or a tool of another kind between them would split the
// group.
constexpr ToolRow kTools[] = {
    {wxID_NEW, wxITEM_NORMAL, "New", "Create a new Project", "document-@x.png"},
    {wxID_OPEN, wxITEM_NORMAL, "Open", "Open an existing Project", "folder-horizontal-open-@x.png"},
    {wxID_SAVE, wxITEM_NORMAL, "Save", "Save the current Project", "disk-black-@x.png"},
    {command::Print, wxITEM_NORMAL, "Print", "Print the current Project", "printer-@x.png"},
    kSeparator,
    {command::Cut, wxITEM_NORMAL, "Cut", "Cut", "scissors-@x.png"},
    {command::Copy, wxITEM_NORMAL, "Copy", "Copy", "document-copy-@x.png"},
    {command::Paste, wxITEM_NORMAL, "Paste", "Paste", "clipboard-paste-@x.png"},
    {wxID_UNDO, wxITEM_NORMAL, "Undo", "Undo", "arrow-return-180-@x.png"},
    {wxID_REDO, wxITEM_NORMAL, "Redo", "Redo", "arrow-return-@x.png"},
    kSeparator,
    {command::ToggleActivityEditor, wxITEM_CHECK, "Activity Editor", "Toggle Activity Editor",
     "application-form-@x.png"},
    {command::ToggleActivityCodes, wxITEM_CHECK, "Activity Code Editor", "Toggle Activity Code Toolbar",
     "activity-codes-@x.png"},
    {command::TogglePredecessors, wxITEM_CHECK, "Predecessors", "Toggle Predecessor Window", "predecessors-@x.png"},
    {command::ToggleSuccessors, wxITEM_CHECK, "Successors", "Toggle Successor Window", "successors-@x.png"},
    {command::ToggleTaskNotes, wxITEM_CHECK, "Task Notes", "Toggle Task Notes Editor", "sticky-note-@x.png"},
    {command::ToggleResourceAssignments, wxITEM_CHECK, "Resource Assignments", "Toggle Resource Assignments Window",
     "application-block-@x.png"},
    {command::ToggleTimescaledGraphs, wxITEM_CHECK, "Timescaled Graphs", "Toggle Timescaled Graphs", "chart-@x.png"},
    {command::ToggleUserDefinedFields, wxITEM_CHECK, "User Defined Fields", "Toggle User Defined Fields",
     "card--plus-@x.png"},
    kSeparator,
    {command::Filters, wxITEM_NORMAL, "Filters", "Filters", "funnel-@x.png"},
    kSeparator,
    {command::ScheduleNow, wxITEM_NORMAL, "Schedule Now", "Schedule Now", "clock-history-frame-flipped-@x.png"},
    kSeparator,
    {command::ZoomIn, wxITEM_NORMAL, "Zoom in", "Zoom In", "magnifier-zoom-in-@x.png"},
    {command::ZoomActual, wxITEM_NORMAL, "Zoom Actual", "Zoom Actual", "magnifier-zoom-actual-@x.png"},
    {command::ZoomOut, wxITEM_NORMAL, "Zoom out", "Zoom Out", "magnifier-zoom-out-@x.png"},
    kSeparator,
    {command::SpellCheck, wxITEM_NORMAL, "Spell Check", "Spell Check", "spell-check-@x.png"},
    kSeparator,
    {command::MouseModeEdit, wxITEM_RADIO, "Edit", "Edit", "cursor-@x.png"},
    {command::MouseModeDrawActivity, wxITEM_RADIO, "Draw Activity", "Draw Activity", "node-design-@x.png"},
    {command::MouseModeDrawText, wxITEM_RADIO, "Draw Text", "Draw Text", "ui-text-field-@x.png"},
    {command::MouseModeDrawImage, wxITEM_RADIO, "Draw Image", "Draw Image", "image-@x.png"},
};

}  // namespace

// A factor of 0 gives 1.0, and 1.5 stays 1.5. With 1.0 as the first argument, a NaN would also
// give 1.0.
double mainToolScale(double screenScaleFactor) { return std::max(1.0, screenScaleFactor); }

wxToolBar* createMainToolBar(wxWindow& frame) {
  const double scale = mainToolScale(getScreenScaleFactor(frame));
  // The frame is the parent and destroys the toolbar with itself, so callers must not delete the
  // returned pointer. Without wxTB_TEXT the buttons show pictures only.
  auto* toolBar = new wxToolBar(&frame, 0, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT, "toolbar");
  // The cast drops the fraction: a scale of 1.25 gives 20 pixels, and 1.1 gives 17 from 17.6.
  const int side = static_cast<int>(16 * scale);
  toolBar->SetToolBitmapSize(wxSize(side, side));
  const BitmapManager& pictures = BitmapManager::instance();
  for (const ToolRow& row : kTools) {
    if (row.kind == wxITEM_SEPARATOR) {
      toolBar->AddSeparator();
      continue;
    }
    // With wxNullBitmap the toolkit makes the greyed picture itself. The tooltip is the short
    // help, and the last argument leaves the long help empty.
    toolBar->AddTool(row.id, row.label, pictures.getScaledBitmap(row.picture, *toolBar, scale), wxNullBitmap, row.kind,
                     row.tooltip, wxEmptyString);
  }
  return toolBar;
}

}  // namespace orvanto
