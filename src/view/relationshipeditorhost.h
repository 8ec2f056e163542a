#pragma once
// The project view as the relationship editor sees it (dialogs/
// editrelationshipshost.h): the document of the view's menu context, and the
// chart's own Lag To, on the context relationship it keeps.
//
//   RelationshipEditorHost host(context, chartCommands);
//   dialogSeam().showEditRelationships(placement, host, relationships);
//
// Lives no longer than the context and the chart commands. GUI thread only.

#include "dialogs/editrelationshipshost.h"

namespace orvanto {

class ChartCommands;
class MenuContext;

class RelationshipEditorHost : public EditRelationshipsHost {
 public:
  RelationshipEditorHost(MenuContext& context, ChartCommands& chart) : context_(context), chart_(chart) {}

  schedule::ProjectManager* project() override;
  bool submit(std::unique_ptr<editing::Command> command) override;
  editing::CommandMessages* commandMessages() override;
  std::optional<editing::RelationshipSpec> lagTo(const editing::RelationshipSpec& relationship) override;

 private:
  MenuContext& context_;
  ChartCommands& chart_;
};

}  // namespace orvanto
