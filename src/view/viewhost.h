#pragma once
// What the windows and gestures of a project window reach of the view that
// made them: each other through the view's windows, the update pipeline, the
// visualizer they paint with, and the few duties of the view a window starts
// (moving the selection, the activity editor, the menus' handlers). The
// project view is the one implementation; the windows depend on this, not on
// how the view is made or what its menus do.
//
//   ProjectViewVisualWindow* chart = host.getChartWindow();
//   host.holdUpdates();
//   ...                      // hints sent meanwhile only merge
//   host.releaseUpdates();   // one update

#include "dialogs/commandmessagessource.h"
#include "timebase.h"
#include "updatepipeline.h"
#include "view/viewfacts.h"
#include "view/viewwindows.h"
#include "visualizerview.h"

#include <wx/docview.h>

#include <cstdint>
#include <memory>
#include <optional>

class wxKeyEvent;

namespace schedule {
class Activity;
class Column;
}  // namespace schedule

namespace editing {
class CommandMessages;
}

namespace visualization {
class ScheduleVisualizer;
}

namespace orvanto {

class DirectVisualTextBox;
class ImageCache;
class LooseItemSelection;
class ProjectDocument;
class ViewMenuHandlers;

class ViewHost : public wxView, public ViewFacts, public visualization::VisualizerView, public CommandMessagesSource {
 public:
  ViewHost();
  ~ViewHost() override;

  const ViewWindows& windows() const { return windows_; }
  ListHeaderWindow* getHeaderWindow() const { return windows_.header; }
  NetworkLineWindow* getGutterWindow() const { return windows_.gutter; }
  BarSplitter* getBarSplitter() const { return windows_.barSplitter; }
  // The scrolled panel of the header and the table.
  wxScrolledWindow* getColumnPanel() const { return windows_.columnSide; }
  TimescaleWindow* getTimescaleWindow() const { return windows_.timescale; }
  ProjectViewVisualWindow* getChartWindow() const { return windows_.chart; }
  ListControlView* getListControlView() const { return windows_.table; }
  // The pixels of the chart's rows above its first shown row, which the
  // gutter and the table start from.
  int getChartVerticalScrollOffset() const;
  void refreshRowWindows() { windows_.refreshRowWindows(); }
  void releaseMouseCaptures() override { windows_.releaseMouseCaptures(); }

  // Hints from now on only merge; the release runs them as one update.
  void holdUpdates() { pipeline_->holdUpdates(); }
  void releaseUpdates() { pipeline_->releaseUpdates(); }
  editing::UpdatePipeline& getUpdatePipeline() { return *pipeline_; }
  // Null until the view is made.
  editing::UpdatePipeline* getUpdatePipelineIfMade() { return pipeline_.get(); }
  // What the chart and the timescale draw with.
  visualization::ScheduleVisualizer& getVisualizer() { return *visualizer_; }

  // The in-place box over a network activity, while one is open.
  DirectVisualTextBox& getTextBox() { return *textBox_; }
  const DirectVisualTextBox& getTextBox() const { return *textBox_; }

  // The chart draws its render statistics in its bottom-right corner.
  bool isFpsShown() const { return fpsShown_; }
  void setFpsShown(bool shown) { fpsShown_ = shown; }

  // The message boxes of the commands this view submits; they live as long
  // as the view.
  editing::CommandMessages* getCommandMessages() override = 0;
  // The pictures of this view's loose images and printouts, kept while it lives.
  virtual ImageCache& getImageCache() = 0;
  // The handlers of the project window's menus and commands.
  virtual ViewMenuHandlers& getMenuHandlers() = 0;
  // The network's loose texts and images the view has in hand.
  virtual LooseItemSelection& getLooseItemSelection() = 0;

  // ---- What the activity table asks ----

  // The Insert key's quick insertion.
  virtual void insertActivity() = 0;
  // A row up or down from the focused activity (or, without `fromFocus`, the
  // first selected row); with `extend` the row is toggled instead of becoming
  // the only one selected. With nothing to start from, the last or first row
  // is selected. Down from the last row inserts an activity with
  // `createAtEnd`. During an update only rows in its window count.
  virtual void selectPrevious(bool extend) = 0;
  virtual void selectNext(bool extend, bool fromFocus, bool createAtEnd) = 0;
  // The activity editor pane's pending edits go to its activity. The editor
  // keeps none until it comes.
  virtual void enterActivityEdits() {}
  // The activity editor pane drops its pending edits and shows the selection
  // again; nothing until the editor comes.
  virtual void cancelActivityEdits() {}
  // The activity editor's field of `column` takes the focus, and `key` (may be
  // null) as its first input; nothing until the editor comes.
  virtual void focusActivityEditorField(const std::shared_ptr<schedule::Column>& column, wxKeyEvent* key);
  // The pages of the Format options window the view's windows open.
  enum FormatPage : int { TimescalePage = 0, ColumnsPage = 1 };
  // Opens the Format options window on `page` over no window, through the
  // dialog seam.
  virtual void showFormatOptions(int page) = 0;

 protected:
  ViewWindows windows_;
  std::unique_ptr<editing::UpdatePipeline> pipeline_;
  std::unique_ptr<visualization::ScheduleVisualizer> visualizer_;
  bool fpsShown_ = false;

 private:
  std::unique_ptr<DirectVisualTextBox> textBox_;
};

// The project document `view` shows; null without a view or a project document.
ProjectDocument* projectDocumentOf(const wxView* view);

}  // namespace orvanto
