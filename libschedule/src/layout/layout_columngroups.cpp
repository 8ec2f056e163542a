#include "layout/layout.h"

#include <utility>

namespace schedule {

// Groups are never saved, so adding one leaves nothing for the file to catch up on.
void Layout::addColumnGroup(const std::string& name, std::vector<GroupCondition> allConditions,
                            std::vector<GroupCondition> anyConditions, std::vector<TableColumn> columns) {
  columnGroups_.push_back(
      ColumnGroup{name, std::move(allConditions), std::move(anyConditions), ColumnGroup::Plain, std::move(columns)});
}

}  // namespace schedule
