#pragma once
// A timescaled graph definition: a named list of graph elements, each of which
// spreads a quantity of the project's activities over the timescale, and how
// they are drawn together. The project finds a definition by its uuid or by
// its name.
//
//   schedule::TimescaledGraph graph("Labor hours", schedule::newUuid());
//   graph.addElement(std::move(histogram));                 // the graph owns it from now on
//   graph.setCurvesShown(TimescaledGraph::CurvesShown::IndividualAndCombined);
//   graph.setHistogramsBaseUnit(BaseUnit::Weeks);          // weekly bars
//   TimescaledGraph edited = graph;                         // elements cloned, columns shared
//   const GraphElement* next = edited.removeElement(first); // the element that took its place
//
// The graph builder dialog edits a copy, which then replaces the project's
// definition of the same uuid. GUI thread only.

#include "layout/colour.h"
#include "layout/graphelement.h"
#include "timebase.h"
#include "uuid.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace schedule {

class TimescaledGraph {
 public:
  using Elements = std::vector<std::unique_ptr<GraphElement>>;

  // Which curves the line elements give. Stored as its number; other numbers
  // are kept as they are and mean nothing here.
  enum class CurvesShown : std::int32_t {
    Individual = 0,             // one curve per line element
    Combined = 1,               // one curve for all line elements together
    IndividualAndCombined = 2,  // both
  };
  // How the histogram elements' bars of one bucket stand. Stored as its
  // number, like CurvesShown.
  enum class HistogramsStyle : std::int32_t {
    Stacked = 0,
    SideBySide = 1,
  };

  // No elements, individual curves, stacked histograms, no base units; the
  // combined curve in the fill of ColorGenerator::defaultColor (grey 500).
  TimescaledGraph(const std::string& name, const Uuid& uuid);
  // Every field, with a clone of each element in order: copies never share
  // elements (the elements' columns are shared).
  TimescaledGraph(const TimescaledGraph& other);
  TimescaledGraph& operator=(const TimescaledGraph& other);
  TimescaledGraph(TimescaledGraph&&) noexcept = default;
  TimescaledGraph& operator=(TimescaledGraph&&) noexcept = default;
  ~TimescaledGraph();

  const Uuid& getUuid() const { return uuid_; }
  void setUuid(const Uuid& uuid) { uuid_ = uuid; }
  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  CurvesShown getCurvesShown() const { return curvesShown_; }
  void setCurvesShown(CurvesShown shown) { curvesShown_ = shown; }
  const rgb_t& getCombinedCurveColor() const { return combinedCurveColor_; }
  void setCombinedCurveColor(const rgb_t& color) { combinedCurveColor_ = color; }
  HistogramsStyle getHistogramsStyle() const { return histogramsStyle_; }
  void setHistogramsStyle(HistogramsStyle style) { histogramsStyle_ = style; }
  // The bucket sizes; absent leaves the choice to the graph window. Setting an
  // absent value clears the field.
  const std::optional<BaseUnit>& getCurvesBaseUnit() const { return curvesBaseUnit_; }
  void setCurvesBaseUnit(const std::optional<BaseUnit>& unit) { curvesBaseUnit_ = unit; }
  const std::optional<BaseUnit>& getHistogramsBaseUnit() const { return histogramsBaseUnit_; }
  void setHistogramsBaseUnit(const std::optional<BaseUnit>& unit) { histogramsBaseUnit_ = unit; }

  // In drawing order.
  const Elements& getElements() const { return elements_; }
  // Appends the element and takes it over. A null element is logged and refused.
  bool addElement(std::unique_ptr<GraphElement> element);
  // Removes and destroys the element (found by identity) and returns the one
  // that took its place, or the new last element when it was last; null when
  // the list became empty or the element is not in the list (nothing changes).
  GraphElement* removeElement(const GraphElement* element);
  // Swap the element (found by identity) with the one before or after it. True
  // when it moved; false, with nothing changed, for the first element moved
  // up, the last moved down and an element not in the list.
  bool moveElementUp(const GraphElement* element);
  bool moveElementDown(const GraphElement* element);

 private:
  Elements::iterator find(const GraphElement* element);

  Uuid uuid_;
  std::string name_;
  CurvesShown curvesShown_ = CurvesShown::Individual;
  rgb_t combinedCurveColor_;
  HistogramsStyle histogramsStyle_ = HistogramsStyle::Stacked;
  std::optional<BaseUnit> curvesBaseUnit_;
  std::optional<BaseUnit> histogramsBaseUnit_;
  Elements elements_;
};

// The text with which the project file writes a graph's base unit: "Seconds",
// "Minutes", "Hours", "Days", "Weeks", "Months", "Years"; nothing for a value
// outside the enumeration.
std::optional<std::string> graphBaseUnitToText(BaseUnit unit);

}  // namespace schedule
