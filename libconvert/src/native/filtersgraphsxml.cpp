/*
 * Stores a project's activity filters and timescaled graphs in the "filters" and "graphs" elements
 * under the root, and reads them back. The two sections differ in how they fill the project:
 * filters are collected and handed over as one list, while graphs are added one at a time as each
 * is read. A graph that cannot be read is logged and left out, and the rest still load. A missing
 * section leaves the project as it was and counts as success.
 */
#include "native/filtersgraphsxml.h"

#include "filters/activityfilter.h"
#include "layout/availablecolumns.h"
#include "layout/colour.h"
#include "layout/timescaledgraph.h"
#include "layout/timescaledgraphelements.h"
#include "native/conversionerror.h"
#include "native/elementlocation.h"
#include "native/enumerationtexts.h"
#include "native/readertext.h"

#include <glog/logging.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace prj_convert {

using schedule::TimescaledGraph;
using tinyxml2::XMLElement;

namespace {

// Older files name each filter "activityfilter".
const XMLElement* firstFilter(const XMLElement* filters) {
  const XMLElement* filter = filters->FirstChildElement("filter");
  return filter != nullptr ? filter : filters->FirstChildElement("activityfilter");
}

const XMLElement* nextFilter(const XMLElement* filter) {
  // The older name is tried only when no later sibling has the newer one, so a list written wholly
  // in either name is walked in file order to its end.
  const XMLElement* next = filter->NextSiblingElement("filter");
  return next != nullptr ? next : filter->NextSiblingElement("activityfilter");
}

// Writes no attribute for an unset unit, nor for one that has no text. readGraph treats the
// attribute as optional to match.
void writeBaseUnit(XMLElement* element, const char* attribute, const std::optional<schedule::BaseUnit>& unit) {
  if (!unit) return;
  if (const std::optional<std::string> text = schedule::graphBaseUnitToText(*unit))
    element->SetAttribute(attribute, text->c_str());
}

void writeGraph(XMLElement* graphs, const TimescaledGraph& graph) {
  XMLElement* element = graphs->InsertNewChildElement("graph");
  element->SetAttribute("name", graph.getName().c_str());
  element->SetAttribute("uuid", schedule::uuidToString(graph.getUuid()).c_str());
  // data() may serve as a C string here because the listed names and the "" fallback are literals,
  // whose views end in a zero. A value outside the list is written as an empty text.
  element->SetAttribute("curves_shown", enumerationText(kCurvesShownNames, graph.getCurvesShown()).value_or("").data());
  element->SetAttribute("combined_curve_color", schedule::rgbText(graph.getCombinedCurveColor()).c_str());
  element->SetAttribute("histograms_style",
                        enumerationText(kHistogramsStyleNames, graph.getHistogramsStyle()).value_or("").data());
  writeBaseUnit(element, "curves_base_unit", graph.getCurvesBaseUnit());
  writeBaseUnit(element, "histograms_base_unit", graph.getHistogramsBaseUnit());
  for (const auto& graphElement : graph.getElements()) graphElement->serialize(element);
}

// The graph an element describes with its readable elements, or null (logged).
std::unique_ptr<TimescaledGraph> readGraph(const XMLElement* element,
                                           const std::vector<std::shared_ptr<schedule::Column>>& available) {
  const char* name = element->Attribute("name");
  const char* uuidText = element->Attribute("uuid");
  const char* curvesText = element->Attribute("curves_shown");
  const char* colourText = element->Attribute("combined_curve_color");
  const char* styleText = element->Attribute("histograms_style");
  // These five attributes are required, and without any one of them the whole graph is dropped.
  // The two base units are left out of the test because writeBaseUnit may not have written them.
  if (name == nullptr || uuidText == nullptr || curvesText == nullptr || colourText == nullptr ||
      styleText == nullptr) {
    LOG(ERROR) << "Graph missing required attribute";
    return nullptr;
  }
  const std::optional<schedule::Uuid> uuid = parseOptionalUuid(uuidText);
  if (!uuid) {
    LOG(ERROR) << "Graph missing uuid";
    return nullptr;
  }
  // The graph is filled in step by step from here; an early return below destroys the half-built
  // one, so the caller gets either a complete graph or null.
  auto graph = std::make_unique<TimescaledGraph>(name, *uuid);
  const std::optional<std::int32_t> curves = parseCurvesShown(curvesText);
  if (!curves) {
    LOG(ERROR) << "Could not parse Graph curves_shown";
    return nullptr;
  }
  // The cast relies on the names list standing in the order of the enumeration's values, the same
  // order by which writeGraph picks the text. Reordering one without the other would change the
  // meaning of saved files.
  graph->setCurvesShown(static_cast<TimescaledGraph::CurvesShown>(*curves));
  const std::optional<schedule::rgb_t> colour = schedule::parseRgbText(colourText);
  if (!colour) {
    LOG(ERROR) << "Could not parse Graph combined_curve_color";
    return nullptr;
  }
  graph->setCombinedCurveColor(*colour);
  const std::optional<std::int32_t> style = parseHistogramsStyle(styleText);
  if (!style) {
    LOG(ERROR) << "Could not parse Graph histograms_style";
    return nullptr;
  }
  graph->setHistogramsStyle(static_cast<TimescaledGraph::HistogramsStyle>(*style));
  // Without the attribute the setter is not called, so the graph keeps the unit it was constructed
  // with.
  if (const char* text = element->Attribute("curves_base_unit")) graph->setCurvesBaseUnit(parseUnitText(text));
  if (const char* text = element->Attribute("histograms_base_unit")) graph->setHistogramsBaseUnit(parseUnitText(text));
  for (const XMLElement* child = element->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    // A child that yields no graph element is skipped without giving up the graph. The order of
    // the others is kept.
    if (auto graphElement = schedule::readGraphElement(child, available)) graph->addElement(std::move(graphElement));
  }
  return graph;
}

}  // namespace

void serializeFilters(XMLElement* root, const schedule::ProjectManager& project) {
  XMLElement* element = root->InsertNewChildElement("filters");
  std::vector<schedule::ActivityFilter> filters;
  project.getFilters(filters);
  for (const schedule::ActivityFilter& filter : filters) filter.serialize(element);
}

// Returns true on each normal path, so a filter that fails to read can be reported only by an
// exception.
bool deserializeFilters(const XMLElement* root, schedule::ProjectManager& project) {
  const XMLElement* element = root->FirstChildElement("filters");
  if (element == nullptr) return true;
  std::vector<schedule::ActivityFilter> filters;
  for (const XMLElement* filter = firstFilter(element); filter != nullptr; filter = nextFilter(filter)) {
    // The filter is read in place, into a new last entry of the list.
    readingElement(*filter, [&] { readingModelPart([&] { filters.emplace_back().deserialize(filter); }); });
  }
  // Called once after the loop, so the project never sees a partly read list. An empty "filters"
  // element still gets here and sets an empty list, unlike a missing one.
  project.setFilters(filters);
  return true;
}

void serializeGraphs(XMLElement* root, const schedule::ProjectManager& project) {
  XMLElement* element = root->InsertNewChildElement("graphs");
  for (const auto& graph : project.getTimescaledGraphs()) writeGraph(element, *graph);
}

bool deserializeGraphs(const XMLElement* root, schedule::ProjectManager& project) {
  const XMLElement* element = root->FirstChildElement("graphs");
  if (element == nullptr) return true;
  // The active storepoint does not change while the graphs are read: one list
  // of columns serves every element.
  const std::vector<std::shared_ptr<schedule::Column>> available =
      schedule::makeAvailableColumns(&project, project.getActiveStorepoint(), false, false);
  for (const XMLElement* graph = element->FirstChildElement("graph"); graph != nullptr;
       graph = graph->NextSiblingElement("graph")) {
    // Null means readGraph has already logged why, so the loop just goes on to the next graph.
    // Otherwise ownership passes to the project.
    if (auto read = readGraph(graph, available)) project.addTimescaledGraph(std::move(read));
  }
  return true;
}

}  // namespace prj_convert
