#pragma once
// The windows of a project window, which its view makes in its child frame
// and the frame destroys. Null until made. The view, its update sink and its
// gestures reach each other's windows through these.

class wxScrolledWindow;
class wxSplitterWindow;
class wxWindow;

namespace orvanto {

class ActivityCodeSelector;
class BarSplitter;
class EditActivity;
class EditUserDefinedFieldsDialog;
class TaskNotes;
class ListControlView;
class LooseTextEdit;
class ListHeaderWindow;
class NetworkLineWindow;
class PredSuccPanel;
class AssignResources;
class ProjectViewVisualWindow;
class TimescaleWindow;

struct ViewWindows {
  // The main splitter: the bar splitter above, the graphs window below while
  // the graphs are shown.
  wxSplitterWindow* splitter = nullptr;
  BarSplitter* barSplitter = nullptr;
  wxWindow* graphs = nullptr;
  NetworkLineWindow* gutter = nullptr;
  ProjectViewVisualWindow* chart = nullptr;
  TimescaleWindow* timescale = nullptr;
  ListHeaderWindow* header = nullptr;
  ListControlView* table = nullptr;
  // The scrolled panel of the header and the table, and the chart's side.
  wxScrolledWindow* columnSide = nullptr;
  wxWindow* chartSide = nullptr;
  // The activity editor pane (the editor scrolls in its own window) and the
  // task notes pane whose text it edits; the activity code pane.
  wxScrolledWindow* editorPanel = nullptr;
  EditActivity* editActivity = nullptr;
  TaskNotes* taskNotes = nullptr;
  ActivityCodeSelector* codesPane = nullptr;
  // The "User Defined Fields" pane.
  EditUserDefinedFieldsDialog* fieldsPane = nullptr;
  // The predecessor and successor panes.
  PredSuccPanel* predecessors = nullptr;
  PredSuccPanel* successors = nullptr;
  // The "Resources" pane of the focused activity's resource assignments.
  AssignResources* resourcesPane = nullptr;
  // The "Text Editor" pane's editor of the network's free texts.
  LooseTextEdit* looseText = nullptr;

  // The header, the table, the timescale and the chart, in this order, let
  // go of the mouse when they hold it.
  void releaseMouseCaptures() const;
  // The windows that scroll with the chart's rows repaint: the table and the
  // network's line gutter.
  void refreshRowWindows() const;
  // The windows that paint with the view's visualizer stop painting, and the
  // panes that work on the view stop working: the frame outlives the view.
  void setClosing() const;
};

}  // namespace orvanto
