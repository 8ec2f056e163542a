#pragma once
// The series of a timescaled graph: each spreads a quantity of every activity
// (a resource's units, a cost, a duration) over the working time between two of
// its dates, and is drawn in one colour either as histogram bars per time bucket
// or as a curve, optionally accumulated.
//
//   auto available = makeAvailableColumns(&project, &storepoint, false, false);
//   TimescaledLineGraphElement curve(earlyStart, earlyFinish, budgetedCost, rgb_t(0, 0, 1, 1), /*accumulate=*/true);
//   curve.serialize(graphNode);
//   // <line_element start_column="Early Start" finish_column="Early Finish"
//   //               quantity_column="Budgeted Cost" color="rgb(0, 0, 255)" accumulate="true"/>
//   std::unique_ptr<GraphElement> read = readGraphElement(graphNode->FirstChildElement(), available);
//
// Columns are stored by display name only, so an element whose column is no
// longer offered under that name (a removed resource, code or user-defined
// field) cannot be read back and is dropped.

#include "columns/column.h"
#include "layout/colour.h"
#include "layout/graphelement.h"
#include "timebase.h"

#include <memory>
#include <utility>
#include <vector>

namespace schedule {

// Where an activity's quantity begins and ends: a column whose values are instants.
using DateValuedColumn = TypedColumn<Instant>;

// What the histograms and curves share. Copies share the column objects.
class TimescaledGraphElement : public GraphElement {
 public:
  const std::shared_ptr<DateValuedColumn>& getStartColumn() const { return start_; }
  void setStartColumn(std::shared_ptr<DateValuedColumn> column) { start_ = std::move(column); }
  const std::shared_ptr<DateValuedColumn>& getFinishColumn() const { return finish_; }
  void setFinishColumn(std::shared_ptr<DateValuedColumn> column) { finish_ = std::move(column); }
  // Of any value type.
  const std::shared_ptr<Column>& getQuantityColumn() const { return quantity_; }
  void setQuantityColumn(std::shared_ptr<Column> column) { quantity_ = std::move(column); }
  const rgb_t& getColor() const { return color_; }
  void setColor(const rgb_t& color) { color_ = color; }

 protected:
  TimescaledGraphElement(std::shared_ptr<DateValuedColumn> start, std::shared_ptr<DateValuedColumn> finish,
                         std::shared_ptr<Column> quantity, const rgb_t& color);
  TimescaledGraphElement(const TimescaledGraphElement&) = default;
  TimescaledGraphElement& operator=(const TimescaledGraphElement&) = default;

  // A new element called `elementName` in `parent`'s document, not yet
  // appended, with the three column names and the colour set; null (logged)
  // when there is no document to make it in or a column is missing.
  tinyxml2::XMLElement* newElement(tinyxml2::XMLNode* parent, const char* elementName) const;

 private:
  std::shared_ptr<DateValuedColumn> start_;
  std::shared_ptr<DateValuedColumn> finish_;
  std::shared_ptr<Column> quantity_;
  rgb_t color_;
};

// Bars per time bucket.
class TimescaledHistogramGraphElement : public TimescaledGraphElement {
 public:
  TimescaledHistogramGraphElement(std::shared_ptr<DateValuedColumn> start, std::shared_ptr<DateValuedColumn> finish,
                                  std::shared_ptr<Column> quantity, const rgb_t& color);

  std::unique_ptr<GraphElement> clone() const override;
  // Appends <histogram_element start_column=".." finish_column=".."
  // quantity_column=".." color="rgb(r, g, b)"/>. Refused (logged, null) as
  // GraphElement::serialize says, and when a column is missing.
  tinyxml2::XMLElement* serialize(tinyxml2::XMLNode* parent) const override;
};

// A curve through the buckets' values, or through their running total.
class TimescaledLineGraphElement : public TimescaledGraphElement {
 public:
  TimescaledLineGraphElement(std::shared_ptr<DateValuedColumn> start, std::shared_ptr<DateValuedColumn> finish,
                             std::shared_ptr<Column> quantity, const rgb_t& color, bool accumulate);

  bool getAccumulate() const { return accumulate_; }
  void setAccumulate(bool accumulate) { accumulate_ = accumulate; }

  std::unique_ptr<GraphElement> clone() const override;
  // Appends <line_element ... accumulate="true"|"false"/>, the attributes of
  // the histogram element first. Refused as the histogram element is.
  tinyxml2::XMLElement* serialize(tinyxml2::XMLNode* parent) const override;

 private:
  bool accumulate_;
};

// The element that `element` ("histogram_element" or "line_element", exactly)
// describes, holding the columns of `available` whose names equal the stored
// ones exactly (the list's own objects, not clones). Start and finish must be
// date-valued columns; the quantity may be any. "color" is read by parseRgb,
// and "accumulate" is false only for "false" in any letter case. Every failure
// (another element name, a missing attribute, an unknown or unsuitable column,
// a colour parseRgb refuses, a null element) gives null without logging: the
// project file reader skips such elements.
std::unique_ptr<GraphElement> readGraphElement(const tinyxml2::XMLElement* element,
                                               const std::vector<std::shared_ptr<Column>>& available);

}  // namespace schedule
