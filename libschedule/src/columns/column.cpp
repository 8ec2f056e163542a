/*
 * Implements what the columns share: empty and placeholder cells, copying of values, the rank sort
 * and the writing of columns to XML. Both copy functions take the value from getCell and pass it
 * to a setValue, so the receiving column decides what it accepts. A TableColumn writes its label
 * and width, then has its Column add the name to the same element.
 */
#include "columns/column.h"

#include <glog/logging.h>
#include <tinyxml2.h>

#include <algorithm>
#include <numeric>

namespace schedule {

const ColumnCell& ColumnCell::empty() {
  static const ColumnCell cell;
  return cell;
}

ColumnCell ColumnCell::placeholder(std::string text, HAlign alignment) {
  ColumnCell cell;
  cell.text = std::move(text);
  cell.dimmed = true;
  cell.alignment = alignment;
  return cell;
}

bool Column::copyValue(const Activity& source, Activity& target, const ColumnContext& context) const {
  // The typed value is copied, not the text. A placeholder cell such as "N/A" has no value, so
  // setValue receives an empty optional and changes nothing.
  return setValue(target, context, getCell(source, context).value);
}

bool Column::copyValueTo(Activity& activity, const ColumnContext& context,
                         const std::shared_ptr<Column>& target) const {
  if (!target) {
    LOG(ERROR) << "Cannot copy the value of column '" << name() << "' into a missing column";
    return false;
  }
  return target->setValue(activity, context, getCell(activity, context).value);
}

bool Column::serialize(tinyxml2::XMLElement* element) const {
  if (element == nullptr) {
    LOG(ERROR) << "Cannot write column '" << name() << "' into a missing element";
    return false;
  }
  element->SetAttribute("data", name());
  return true;
}

ColumnValue toColumnValue(const UserDefinedValue& value) {
  return std::visit([](const auto& held) { return toColumnValue(held); }, value);
}

void stableSortActivitiesByRanks(std::vector<Activity*>& activities, bool ascending,
                                 const std::vector<std::uint32_t>& ranks, std::uint32_t rankCount) {
  DCHECK_EQ(ranks.size(), activities.size());
  // Where the first activity of each rank goes, then where the next one does.
  std::vector<std::size_t> next(std::size_t(rankCount) + 1, 0);
  for (const std::uint32_t rank : ranks) {
    DCHECK_LT(rank, rankCount);
    // Counting one slot higher lets the running sum turn next[r] into the number of activities
    // ranked below r. Ranks 1, 0, 1 with rankCount 2 count as 0, 1, 2 and sum to 0, 1, 3, so rank
    // 0 starts at position 0 and rank 1 at position 1.
    ++next[rank + 1];
  }
  std::partial_sum(next.begin(), next.end(), next.begin());
  std::vector<Activity*> placed(activities.size());
  // Going forward and advancing the slot after each use keeps equal ranks in order: a, b, c with
  // ranks 1, 0, 1 are placed as b, a, c, and descending then gives c, a, b.
  for (std::size_t i = 0; i < activities.size(); ++i) placed[next[ranks[i]]++] = activities[i];
  if (ascending) {
    std::copy(placed.begin(), placed.end(), activities.begin());
  } else {
    std::reverse_copy(placed.begin(), placed.end(), activities.begin());
  }
}

bool TableColumn::serialize(tinyxml2::XMLNode* parent) const {
  if (parent == nullptr || parent->GetDocument() == nullptr) {
    LOG(ERROR) << "Cannot write table column '" << label << "' without a parent element";
    return false;
  }
  if (!column) {
    LOG(ERROR) << "Cannot write table column '" << label << "' without a column";
    return false;
  }
  // A tinyxml2 node belongs to the document that creates it and can be inserted only there, so the
  // element is made by the parent's document. Creating it after the checks means a refused column
  // leaves nothing behind in that document.
  tinyxml2::XMLElement* element = parent->GetDocument()->NewElement("column");
  element->SetAttribute("label", label.c_str());
  element->SetAttribute("width", width);
  column->serialize(element);
  parent->InsertEndChild(element);
  return true;
}

}  // namespace schedule
