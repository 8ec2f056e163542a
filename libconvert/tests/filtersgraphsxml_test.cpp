/*
 * Checks how saved filters and timescaled graphs are written to project XML and read back,
 * including damaged or older input. Most tests fill a small project and pass it through readBack,
 * or through readEdited, whose callback changes the XML before it is read. Others call the
 * deserialize functions on a hand-written document, to show what happens to a project that already
 * holds items. A filters section replaces what is there, a graphs section adds to it, and a
 * missing section leaves either untouched.
 */
#include "native/filtersgraphsxml.h"

#include "editedfile.h"
#include "filters/activityfilter.h"
#include "layout/availablecolumns.h"
#include "layout/timescaledgraph.h"
#include "layout/timescaledgraphelements.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using converttest::readBack;
using converttest::readEdited;
using projectfiletest::smallProject;
using schedule::ActivityFilter;
using schedule::BaseUnit;
using schedule::ProjectManager;
using schedule::rgb_t;
using schedule::TimescaledGraph;
using tinyxml2::XMLElement;

// Wraps the out-parameter of getFilters so that whole lists can be compared in one expression.
// Vector equality goes position by position, so order is checked as well.
std::vector<ActivityFilter> filtersOf(const ProjectManager& project) {
  std::vector<ActivityFilter> filters;
  project.getFilters(filters);
  return filters;
}

std::vector<std::string> filterNames(const ProjectManager& project) {
  std::vector<std::string> names;
  for (const ActivityFilter& filter : filtersOf(project)) names.push_back(filter.getName());
  return names;
}

// The column names in these two snippets must be among the available columns, since an element
// naming an unknown column is left out when a graph is read.
constexpr const char* kHistogram =
    "<histogram_element start_column=\"Early Start\" finish_column=\"Early Finish\" "
    "quantity_column=\"Budgeted Cost\" color=\"rgb(128, 128, 128)\"/>";
constexpr const char* kLine =
    "<line_element start_column=\"Late Start\" finish_column=\"Late Finish\" quantity_column=\"Total Float\" "
    "color=\"rgb(255, 0, 0)\" accumulate=\"true\"/>";

// A graph with an element of each kind, combined curves, side-by-side bars
// and weekly curves.
std::unique_ptr<TimescaledGraph> labourGraph(ProjectManager& project) {
  // Only the curves get a base unit. The histograms' unit stays unset on purpose, because the
  // attribute test expects no histograms_base_unit in the file.
  auto graph = std::make_unique<TimescaledGraph>("Labour", schedule::newUuid());
  graph->setCurvesShown(TimescaledGraph::CurvesShown::IndividualAndCombined);
  graph->setHistogramsStyle(TimescaledGraph::HistogramsStyle::SideBySide);
  // Colours are stored as whole numbers from 0 to 255, so the green part is given as 128 / 255.0.
  // A value such as 0.5 falls between two steps and could not come back equal.
  graph->setCombinedCurveColor(rgb_t(0.0, 128 / 255.0, 1.0, 1.0));
  graph->setCurvesBaseUnit(BaseUnit::Weeks);
  // The elements are read from XML instead of being built by hand. The wrapper must stay alive
  // through the loop below, as e points into its document.
  scheduletest::WrappedXml elements("graph", std::string(kHistogram) + kLine);
  const auto available = schedule::makeAvailableColumns(&project, project.getActiveStorepoint(), false, false);
  // The document order becomes the element order: histogram first, then line.
  for (const XMLElement* e = elements.root()->FirstChildElement(); e; e = e->NextSiblingElement())
    graph->addElement(schedule::readGraphElement(e, available));
  return graph;
}

// ---- Filters ----

TEST(FiltersXml, RoundTripsTheSavedFiltersInOrder) {
  // The two filters differ in their flag, and only the first has a criterion, so both flag values
  // and an empty criteria list make the trip.
  auto project = smallProject();
  ActivityFilter critical("Critical", true);
  critical.addCriterion(schedule::FilterCriterion("Total Float", schedule::CriteriaComparison::IsEqualTo, 0.0));
  ActivityFilter any("Either", false);
  project->addFilter(critical);
  project->addFilter(any);
  const auto back = readBack(*project);
  EXPECT_EQ(filtersOf(*back), filtersOf(*project));

  // No saved filters: an empty section, which leaves the read project without any.
  const auto none = readBack(*smallProject());
  EXPECT_TRUE(filtersOf(*none).empty());
}

TEST(FiltersXml, ReadsOlderNamesAndReplacesOrKeepsTheFilters) {
  auto project = smallProject();
  project->addFilter(ActivityFilter("First", true));
  project->addFilter(ActivityFilter("Second", false));
  // Renames each saved filter to the older element name before reading. SetName leaves the sibling
  // links alone, so the loop can go on from the renamed element.
  const auto older = readEdited(*project, [](XMLElement* root) {
    for (XMLElement* f = root->FirstChildElement("filters")->FirstChildElement(); f; f = f->NextSiblingElement())
      f->SetName("activityfilter");
  });
  EXPECT_EQ(filterNames(*older), (std::vector<std::string>{"First", "Second"}));

  // Reading into a project that has filters: a section replaces them, even
  // an empty one; no section keeps them.
  tinyxml2::XMLDocument document;
  ASSERT_EQ(document.Parse("<project><filters/></project>"), tinyxml2::XML_SUCCESS);
  // The same target serves both reads below, and their order matters: the document without a
  // section comes first, while "Kept" is still there to be kept, and the empty section then
  // removes it. Both calls return true, so a missing section does not count as a failure.
  auto target = smallProject();
  target->addFilter(ActivityFilter("Kept", true));
  tinyxml2::XMLDocument without;
  ASSERT_EQ(without.Parse("<project/>"), tinyxml2::XML_SUCCESS);
  EXPECT_TRUE(prj_convert::deserializeFilters(without.RootElement(), *target));
  EXPECT_EQ(filterNames(*target), std::vector<std::string>{"Kept"});
  EXPECT_TRUE(prj_convert::deserializeFilters(document.RootElement(), *target));
  EXPECT_TRUE(filterNames(*target).empty());
}

// ---- Graphs ----

TEST(GraphsXml, RoundTripsGraphsWithTheirElements) {
  auto project = smallProject();
  project->addTimescaledGraph(labourGraph(*project));
  // A graph with nothing but a name and uuid checks that defaults and an empty element list also
  // survive.
  project->addTimescaledGraph(std::make_unique<TimescaledGraph>("Plain", schedule::newUuid()));
  const auto back = readBack(*project);
  // Must stop the test on a wrong count, because the loop indexes both lists up to 1.
  ASSERT_EQ(back->getTimescaledGraphs().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    // Graphs are paired by position, not by uuid, so a changed order fails too.
    const TimescaledGraph& written = *project->getTimescaledGraphs()[i];
    const TimescaledGraph& read = *back->getTimescaledGraphs()[i];
    SCOPED_TRACE(written.getName());
    EXPECT_EQ(read.getName(), written.getName());
    EXPECT_EQ(read.getUuid(), written.getUuid());
    EXPECT_EQ(read.getCurvesShown(), written.getCurvesShown());
    EXPECT_EQ(read.getHistogramsStyle(), written.getHistogramsStyle());
    EXPECT_EQ(read.getCurvesBaseUnit(), written.getCurvesBaseUnit());
    EXPECT_EQ(read.getHistogramsBaseUnit(), written.getHistogramsBaseUnit());
    // Only the number of elements is compared here. Their contents are covered by the byte
    // comparison after the loop.
    EXPECT_EQ(read.getElements().size(), written.getElements().size());
  }
  // Colours survive as their 0-255 text.
  EXPECT_EQ(back->getTimescaledGraphs()[0]->getCombinedCurveColor(), rgb_t(0.0, 128 / 255.0, 1.0, 1.0));
  // Writing the read project again must give the same bytes, which catches differences the getters
  // above do not ask about, such as the columns of an element.
  EXPECT_EQ(projectfiletest::fileBytes(*back, false), projectfiletest::fileBytes(*project, false));
}

TEST(GraphsXml, WritesItsAttributesAndOnlyTheBaseUnitsItHas) {
  auto project = smallProject();
  project->addTimescaledGraph(labourGraph(*project));
  tinyxml2::XMLDocument document;
  ASSERT_EQ(document.Parse(projectfiletest::fileBytes(*project, false).c_str()), tinyxml2::XML_SUCCESS);
  const XMLElement* graph = document.RootElement()->FirstChildElement("graphs")->FirstChildElement("graph");
  ASSERT_NE(graph, nullptr);
  EXPECT_STREQ(graph->Attribute("curves_shown"), "individual_and_combined");
  // The fractions are scaled by 255: 0.0, 128/255 and 1.0 become 0, 128 and 255. The fourth
  // component, 1.0, does not appear in the text.
  EXPECT_STREQ(graph->Attribute("combined_curve_color"), "rgb(0, 128, 255)");
  EXPECT_STREQ(graph->Attribute("histograms_style"), "side_by_side");
  EXPECT_STREQ(graph->Attribute("curves_base_unit"), "Weeks");
  // An unset unit leaves the attribute out altogether; an empty text would not pass as null here.
  EXPECT_EQ(graph->Attribute("histograms_base_unit"), nullptr);
  EXPECT_STREQ(graph->FirstChildElement()->Name(), "histogram_element");
  EXPECT_STREQ(graph->LastChildElement()->Name(), "line_element");
}

// One change to a graph and its expected outcome. When logLine is set, the graph must be dropped
// and check is never called, which is why those rows pass an empty function.
struct GraphCase {
  const char* name;
  std::function<void(XMLElement*)> edit;
  const char* logLine;  // null: the graph is read
  std::function<void(const TimescaledGraph&)> check;
};

TEST(GraphsXml, LeavesOutGraphsItCannotReadAndSkipsUnknownElements) {
  auto project = smallProject();
  project->addTimescaledGraph(labourGraph(*project));
  const auto none = [](const TimescaledGraph&) {};
  // The damage decides how much is lost. A bad required attribute costs the whole graph: a colour
  // of 300 is refused, not cut to 255. A bad child element costs only that child, so the count
  // falls from 2 to 1. A bad base unit costs only the unit, and blanks inside a colour are
  // optional.
  const std::vector<GraphCase> cases = {
      {"curves shown with a capital", [](XMLElement* g) { g->SetAttribute("curves_shown", "Combined"); },
       "Could not parse Graph curves_shown", none},
      {"colour above 255", [](XMLElement* g) { g->SetAttribute("combined_curve_color", "rgb(300, 0, 0)"); },
       "Could not parse Graph combined_curve_color", none},
      {"histograms style unknown", [](XMLElement* g) { g->SetAttribute("histograms_style", "Stacked"); },
       "Could not parse Graph histograms_style", none},
      {"no uuid", [](XMLElement* g) { g->DeleteAttribute("uuid"); }, "Graph missing required attribute", none},
      {"no name", [](XMLElement* g) { g->DeleteAttribute("name"); }, "Graph missing required attribute", none},
      {"uuid 1234", [](XMLElement* g) { g->SetAttribute("uuid", "1234"); }, "Graph missing uuid", none},
      {"colour without blanks", [](XMLElement* g) { g->SetAttribute("combined_curve_color", "rgb(255,0,0)"); }, nullptr,
       [](const TimescaledGraph& g) { EXPECT_EQ(g.getCombinedCurveColor(), rgb_t(1, 0, 0, 1)); }},
      {"unknown child skipped", [](XMLElement* g) { g->InsertFirstChild(g->GetDocument()->NewElement("pie_element")); },
       nullptr, [](const TimescaledGraph& g) { EXPECT_EQ(g.getElements().size(), 2u); }},
      {"element naming no column skipped",
       [](XMLElement* g) { g->FirstChildElement()->SetAttribute("quantity_column", "No Such Column"); }, nullptr,
       [](const TimescaledGraph& g) { EXPECT_EQ(g.getElements().size(), 1u); }},
      {"unit text that is no unit gives none",
       [](XMLElement* g) {
         // Here an unknown unit gives no unit at all, whereas parseUnitName would answer Days for
         // the same text. The valid histograms unit set next shows that one bad unit does not
         // spoil the other.
         g->SetAttribute("curves_base_unit", "fortnights");
         g->SetAttribute("histograms_base_unit", "Days");
       },
       nullptr,
       [](const TimescaledGraph& g) {
         EXPECT_EQ(g.getCurvesBaseUnit(), std::nullopt);
         EXPECT_EQ(g.getHistogramsBaseUnit(), BaseUnit::Days);
       }},
  };
  for (const GraphCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Created anew for each case and before the read, so that a line logged by an earlier case
    // cannot satisfy this one.
    LogCapture log;
    const auto read = readEdited(*project, [&c](XMLElement* root) {
      XMLElement* graphs = root->FirstChildElement("graphs");
      // A second, untouched graph shows that reading goes on after a failure.
      XMLElement* copy = graphs->FirstChildElement("graph")->DeepClone(root->GetDocument())->ToElement();
      // DeepClone gives a node that is not yet in the tree, and it carries the original's uuid and
      // name. Both are changed so that the copy is a graph of its own and can be told apart by
      // name.
      copy->SetAttribute("uuid", schedule::uuidToString(schedule::newUuid()).c_str());
      copy->SetAttribute("name", "Copy");
      graphs->InsertEndChild(copy);
      // An element that is no graph goes in front, so each case also shows that the reader passes
      // over unknown entries in the section.
      graphs->InsertFirstChild(root->GetDocument()->NewElement("chart"));
      // The edit comes last, after the copy was taken, so the copy stays intact. Asking for
      // "graph" by name skips the chart element and finds the original, as the copy stands at the
      // end.
      c.edit(graphs->FirstChildElement("graph"));
    });
    if (c.logLine != nullptr) {
      EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logLine));
      // The count must be right before front() is used, which is undefined on an empty list. The
      // survivor has to be the copy, not the damaged original.
      ASSERT_EQ(read->getTimescaledGraphs().size(), 1u);
      EXPECT_EQ(read->getTimescaledGraphs().front()->getName(), "Copy");
    } else {
      ASSERT_EQ(read->getTimescaledGraphs().size(), 2u);
      // Reading keeps the file order, so the edited graph is still the first.
      c.check(*read->getTimescaledGraphs().front());
    }
  }
}

TEST(GraphsXml, ReadingAppendsAndWithoutTheSectionKeepsTheGraphs) {
  auto target = smallProject();
  target->addTimescaledGraph(std::make_unique<TimescaledGraph>("Kept", schedule::newUuid()));
  tinyxml2::XMLDocument document;
  // Carries the attributes a graph needs, but no base units and no elements, which are optional.
  ASSERT_EQ(document.Parse("<project><graphs><graph name=\"New\" uuid=\"1b4e28ba-2fa1-11d2-883f-0016d3cca427\" "
                           "curves_shown=\"combined\" combined_curve_color=\"rgb(1, 2, 3)\" "
                           "histograms_style=\"stacked\"/></graphs></project>"),
            tinyxml2::XML_SUCCESS);
  tinyxml2::XMLDocument without;
  ASSERT_EQ(without.Parse("<project/>"), tinyxml2::XML_SUCCESS);
  // The read without a section comes first, while one graph is present. The second read then adds
  // "New" at index 1 behind "Kept", where a filters section would have replaced the list.
  EXPECT_TRUE(prj_convert::deserializeGraphs(without.RootElement(), *target));
  ASSERT_EQ(target->getTimescaledGraphs().size(), 1u);
  EXPECT_TRUE(prj_convert::deserializeGraphs(document.RootElement(), *target));
  ASSERT_EQ(target->getTimescaledGraphs().size(), 2u);
  EXPECT_EQ(target->getTimescaledGraphs()[1]->getName(), "New");
  EXPECT_EQ(target->getTimescaledGraphs()[1]->getCurvesShown(), TimescaledGraph::CurvesShown::Combined);
}

}  // namespace
