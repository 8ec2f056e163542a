#pragma once
// The project view as the Format window sees it (dialogs/formathost.h): the
// document, the held updates and the view's own timescale, reached through
// the view's menu context.
//
//   FormatWindowHost host(context);
//   dialogSeam().showOptionsWindow(placement, host, page);
//
// Lives no longer than the context. GUI thread only.

#include "dialogs/formathost.h"
#include "view/viewcolumnspage.h"

namespace orvanto {

class MenuContext;

class FormatWindowHost : public FormatHost {
 public:
  explicit FormatWindowHost(MenuContext& context) : context_(context), columns_(context) {}

  ProjectDocument& document() override;
  void holdUpdates() override;
  void releaseUpdates() override;
  std::unique_ptr<TimescalePreview> makeTimescalePreview(wxWindow* parent,
                                                         const schedule::TimescaleTiers* tiers) override;
  void timescaleTiersChanged() override;
  void refreshEditPanes(bool rebuildCodes) override;
  void clearVisualizerCaches() override;
  void showHelp(int section) override;
  ColumnsPageView* columnsPageView() override { return &columns_; }

 private:
  MenuContext& context_;
  ViewColumnsPage columns_;
};

}  // namespace orvanto
