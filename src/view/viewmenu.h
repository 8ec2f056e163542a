#pragma once
// The project window's View menu: the chart it shows (bar chart or network),
// its dock panes and graphs, which relationships and activities show, and the
// chart's Hide Other Paths and network node date commands. The checks follow
// the active layout; what the view arranges is asked of the menu context.

#include "uuid.h"

#include <string>

class wxCommandEvent;

namespace schedule {
class Activity;
class Layout;
}  // namespace schedule

namespace orvanto {

class MenuContext;

class ViewMenu {
 public:
  explicit ViewMenu(MenuContext& context) : context_(context) {}
  ViewMenu(const ViewMenu&) = delete;
  ViewMenu& operator=(const ViewMenu&) = delete;

  // Builds the View menu, its checks from the active layout. Its commands and
  // those of the chart's Hide Other Paths (1088) and node date entries (1081,
  // 1082) reach the handlers below through the command table. Manage Layouts
  // is disabled while the program has no layout manager.
  bool createViewMenu();
  void onViewManageLayouts(wxCommandEvent& event);
  void onViewBarchart(wxCommandEvent& event);
  void onViewNetwork(wxCommandEvent& event);
  void onViewActivityCodes(wxCommandEvent& event);
  // The editor's pending edits go to its activity before the pane toggles.
  void onViewActivityEditor(wxCommandEvent& event);
  void onViewPredecessors(wxCommandEvent& event);
  void onViewSuccessors(wxCommandEvent& event);
  void onViewTaskNotes(wxCommandEvent& event);
  void onViewResources(wxCommandEvent& event);
  void onViewTimescaledGraphs(wxCommandEvent& event);
  void onViewUserDefinedFields(wxCommandEvent& event);
  // Show Relationships also brings the two items that depend on it in line
  // at once.
  void onViewToggleRelationships(wxCommandEvent& event);
  void onViewToggleNonDriving(wxCommandEvent& event);
  void onViewToggleRetainedLogic(wxCommandEvent& event);
  void onViewHideCompleted(wxCommandEvent& event);
  void onViewHideNonCritical(wxCommandEvent& event);
  // Shows only the activities connected to the selected ones, through a
  // filter saved in the project and applied alone by the active layout.
  void onViewHideOtherPaths(wxCommandEvent& event);
  // On the context activity's start (finish) end: removes the node date of
  // the targets when it shows one, else asks for the options to show.
  void onViewShowStartNodeDate(wxCommandEvent& event);
  void onViewShowFinishNodeDate(wxCommandEvent& event);
  // The activity under the chart's last context menu; null when none, or
  // when it left the active schedule meanwhile.
  void setContextActivity(const schedule::Activity* activity);
  const schedule::Activity* getContextActivity() const;

 private:
  void toggleRelationshipFlag(bool (schedule::Layout::*get)() const, void (schedule::Layout::*set)(bool),
                              const std::string& reason);
  void toggleNodeDate(bool startEnd);

  MenuContext& context_;
  schedule::Uuid contextActivity_{};
};

}  // namespace orvanto
