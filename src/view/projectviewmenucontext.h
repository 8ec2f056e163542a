/*
 * Lets menu handlers work on the project view through the MenuContext interface instead of through
 * the view's own class. Each call is answered from the view at the moment it is made, so handlers
 * see its current state and nothing is cached between calls.
 */
#pragma once
// The project view as its menu handlers see it (menucontext.h).

#include "view/menucontext.h"

namespace orvanto {

// Declaring the class is enough here, because only a reference to it is kept. The bodies that call
// into the view need its full definition and so stand in the .cpp.
class ProjectView;

class ProjectViewMenuContext final : public MenuContext {
 public:
  // Binds to the view without owning it: the view must outlive the context.
  explicit ProjectViewMenuContext(ProjectView& view) : view_(view) {}
  // Not copied, so handlers share the context by reference.
  ProjectViewMenuContext(const ProjectViewMenuContext&) = delete;
  ProjectViewMenuContext& operator=(const ProjectViewMenuContext&) = delete;

  wxView& view() override;
  wxWindow* frame() const override;
  ProjectDocument* document() const override;
  void postHint(unsigned flags, const std::string& reason) override;
  visualization::ScheduleVisualizer& visualizer() override;
  ProjectMenus& menus() override;
  SettingsStore* settings() const override;
  ViewFacts& facts() override;
  bool isFpsShown() const override;
  void setFpsShown(bool shown) override;
  void fitTableToColumns() override;
  editing::CommandMessages* commandMessages() override;
  editing::UpdatePipeline* updatePipeline() override;
  const schedule::Organization* activeOrganization() const override;
  void holdUpdates() override;
  void releaseUpdates() override;
  void selectNext(bool extend, bool fromFocus, bool createAtEnd) override;
  void chooseDrawingTool(int tool, int toolbarTool) override;
  const SpellCheckHandOver* spellCheck() const override;
  void setSpellCheckActivity(const schedule::Activity* activity) override;
  bool isSpellCheckCancelled() const override;
  void setSpellCheckCancelled(bool cancelled) override;
  void toggleDockPane(std::string_view pane) override;
  void setGraphsShown(bool on) override;
  bool updateLayout() override;
  void enterActivityEdits() override;
  void createDrawnNetworkActivity(int relate, bool insertLine, int line, const schedule::Activity* related,
                                  bool asSuccessor, bool secondRelation, bool secondAsPredecessor,
                                  const schedule::Activity* second, std::optional<schedule::Instant> start,
                                  schedule::BaseSpan duration) override;
  void syncMainFrame() override;
  void scrollToActivity(const schedule::Activity& activity, bool centre) override;
  DockManager* dockManager() const override;
  void refreshSelectionPanes() override;
  void selectDescriptionText(long start, long end) override;
  void clearSelectedObjects() override;
  void closeDirectVisualTextBox() override;
  void refreshEditPanes(bool rebuildCodes) override;
  wxWindow* timescaleWindow() const override;
  wxWindow* lineGutter() const override;

 private:
  // A reference, so it is there from construction on and cannot be pointed at another view later.
  ProjectView& view_;
};

}  // namespace orvanto
