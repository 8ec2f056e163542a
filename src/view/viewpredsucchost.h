#pragma once
// The project view as its predecessor and successor panes see it
// (dialogs/predsucchost.h): what the menu handlers reach of it, and the
// chart's Lag To.

#include "dialogs/predsucchost.h"

namespace orvanto {

class ChartCommands;
class MenuContext;

class ViewPredSuccHost final : public PredSuccHost {
 public:
  ViewPredSuccHost(MenuContext& context, ChartCommands& chart) : context_(context), chart_(chart) {}
  ViewPredSuccHost(const ViewPredSuccHost&) = delete;
  ViewPredSuccHost& operator=(const ViewPredSuccHost&) = delete;

  wxView& view() override;
  ProjectDocument* document() const override;
  editing::ActivitySelection* selection() const override;
  editing::CommandMessages* commandMessages() override;
  wxWindow* frame() const override;
  void postHint(unsigned flags, const std::string& reason) override;
  // The relationship becomes the chart's context relationship, and the
  // chart's Lag To runs on it.
  void lagTo(const editing::RelationshipSpec& relationship) override;
  void toggleDockPane(std::string_view pane) override;
  wxAcceleratorTable acceleratorTable() const override;
  wxEvtHandler* mainFrameHandler() const override;

 private:
  MenuContext& context_;
  ChartCommands& chart_;
};

}  // namespace orvanto
