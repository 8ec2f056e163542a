/*
 * Checks the graph as the owner of an ordered list of elements, along with its display settings
 * and the text form of base units. The fixture hands counting elements to a graph and keeps plain
 * pointers to them, so tests can compare positions and identities after a removal, a move or an
 * assignment. The copy test uses real histogram and line elements instead, because it compares the
 * columns they refer to. A counter must outlive the graph whose elements write to it.
 */
#include "layout/timescaledgraph.h"

#include "columns/columncatalogue.h"
#include "layout/availablecolumns.h"
#include "layout/timescaledgraphelements.h"
#include "logcapture.h"
#include "projectmanager.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

using namespace schedule;

namespace {

// Counts destructions, so that tests see the graph destroy what it owns.
struct TestElement : GraphElement {
  explicit TestElement(int* destroyedCount) : destroyed(destroyedCount) {}
  // A copy keeps the same counter pointer, so a clone adds its own destruction to the count of the
  // element it came from.
  TestElement(const TestElement&) = default;
  ~TestElement() override { ++*destroyed; }
  std::unique_ptr<GraphElement> clone() const override { return std::make_unique<TestElement>(*this); }
  // The new element is made by the parent's own document, as tinyxml2 lets a node be inserted only
  // into the document that created it; the document then owns it.
  tinyxml2::XMLElement* serialize(tinyxml2::XMLNode* parent) const override {
    return parent->InsertEndChild(parent->GetDocument()->NewElement("test_element"))->ToElement();
  }
  int* destroyed;
};

// The `elements` pointers do not own anything. After a removal or an assignment some of them
// dangle, so they may be compared as addresses but not followed.
struct Graph {
  explicit Graph(int count) {
    for (int i = 0; i < count; ++i) {
      auto element = std::make_unique<TestElement>(&destroyed);
      // The plain pointer has to be taken before the move, which leaves `element` null.
      elements.push_back(element.get());
      graph.addElement(std::move(element));
    }
  }
  // The graph's elements as indexes into `elements`, -1 for one not among them.
  std::vector<int> order() const {
    std::vector<int> indexes;
    for (const auto& element : graph.getElements()) {
      const auto found = std::find(elements.begin(), elements.end(), element.get());
      indexes.push_back(found == elements.end() ? -1 : static_cast<int>(found - elements.begin()));
    }
    return indexes;
  }
  // Must stay above `graph`: members are destroyed in reverse order, and the elements still add to
  // this counter while the graph goes.
  int destroyed = 0;
  TimescaledGraph graph{"Labor", schedule::newUuid()};
  std::vector<GraphElement*> elements;
};

TEST(TimescaledGraph, StartsWithIndividualCurvesStackedHistogramsAndTheDefaultGrey) {
  const Uuid uuid = newUuid();
  const TimescaledGraph graph("Labor", uuid);
  EXPECT_EQ(graph.getName(), "Labor");
  EXPECT_EQ(graph.getUuid(), uuid);
  EXPECT_EQ(graph.getCurvesShown(), TimescaledGraph::CurvesShown::Individual);
  // 0.620 * 255 is 158.1, which the text form below rounds to 158.
  EXPECT_EQ(graph.getCombinedCurveColor(), rgb_t(0.620, 0.620, 0.620, 1.0));
  EXPECT_EQ(formatRgb(graph.getCombinedCurveColor()), "rgb(158, 158, 158)");
  EXPECT_EQ(graph.getHistogramsStyle(), TimescaledGraph::HistogramsStyle::Stacked);
  EXPECT_FALSE(graph.getCurvesBaseUnit());
  EXPECT_FALSE(graph.getHistogramsBaseUnit());
  EXPECT_TRUE(graph.getElements().empty());
}

TEST(TimescaledGraph, BaseUnitsAreSetAndClearedThroughOptionals) {
  TimescaledGraph graph("Labor", newUuid());
  graph.setCurvesBaseUnit(BaseUnit::Weeks);
  graph.setHistogramsBaseUnit(BaseUnit::Months);
  EXPECT_EQ(graph.getCurvesBaseUnit(), BaseUnit::Weeks);
  EXPECT_EQ(graph.getHistogramsBaseUnit(), BaseUnit::Months);
  graph.setCurvesBaseUnit(std::nullopt);
  EXPECT_FALSE(graph.getCurvesBaseUnit());
  EXPECT_EQ(graph.getHistogramsBaseUnit(), BaseUnit::Months);
}

// The answer is the element that moved into the gap, or the one before it when the last was
// removed. With three elements, removing index 1 gives the former index 2, and removing index 2
// gives index 1.
TEST(TimescaledGraph, RemovingAnElementAnswersTheElementNowInItsPlace) {
  struct Case {
    std::string name;
    int count;
    int removed;
    int expected;  // index into the original elements, -1 for none
  };
  const std::vector<Case> cases = {
      {"last of three gives the new last", 3, 2, 1},
      {"middle of three gives the former third", 3, 1, 2},
      {"only one gives nothing", 1, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Graph g(c.count);
    GraphElement* result = g.graph.removeElement(g.elements[c.removed]);
    EXPECT_EQ(result, c.expected < 0 ? nullptr : g.elements[c.expected]);
    // Read while the graph still lives, so the one destruction comes from the removal itself and
    // not from the end of the fixture.
    EXPECT_EQ(g.destroyed, 1);
    EXPECT_EQ(g.graph.getElements().size(), static_cast<std::size_t>(c.count - 1));
  }
}

TEST(TimescaledGraph, ForeignElementsAndNullAreRefused) {
  Graph g(2);
  int otherDestroyed = 0;
  TestElement foreign(&otherDestroyed);
  EXPECT_EQ(g.graph.removeElement(&foreign), nullptr);
  EXPECT_EQ(g.graph.getElements().size(), 2u);
  LogCapture log;
  EXPECT_FALSE(g.graph.addElement(nullptr));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "null element"));
  EXPECT_EQ(g.graph.getElements().size(), 2u);
}

TEST(TimescaledGraph, DestroyingTheGraphDestroysItsElements) {
  int destroyed = 0;
  {
    TimescaledGraph graph("Cost", schedule::newUuid());
    graph.addElement(std::make_unique<TestElement>(&destroyed));
    graph.addElement(std::make_unique<TestElement>(&destroyed));
  }
  EXPECT_EQ(destroyed, 2);
}

// A move swaps two neighbours and answers whether anything moved. Moving index 1 of {0, 1, 2} up
// gives {1, 0, 2}; moving the first up, the last down or a foreign element answers false and
// leaves the order alone.
TEST(TimescaledGraph, MovingSwapsWithTheNeighbourInsideTheList) {
  struct Case {
    const char* name;
    int moved;  // -1 for an element of another graph
    bool up;
    bool moves;
    std::vector<int> order;
  };
  const Case cases[] = {
      {"first up", 0, true, false, {0, 1, 2}},    {"last down", 2, false, false, {0, 1, 2}},
      {"middle up", 1, true, true, {1, 0, 2}},    {"middle down", 1, false, true, {0, 2, 1}},
      {"last up", 2, true, true, {0, 2, 1}},      {"first down", 0, false, true, {1, 0, 2}},
      {"foreign up", -1, true, false, {0, 1, 2}}, {"foreign down", -1, false, false, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Graph g(3);
    int otherDestroyed = 0;
    TestElement foreign(&otherDestroyed);
    const GraphElement* moved = c.moved < 0 ? &foreign : g.elements[c.moved];
    EXPECT_EQ(c.up ? g.graph.moveElementUp(moved) : g.graph.moveElementDown(moved), c.moves);
    EXPECT_EQ(g.order(), c.order);
    // Swapping must hand ownership along without destroying an element or replacing it by a clone.
    EXPECT_EQ(g.destroyed, 0);
  }
}

TEST(TimescaledGraph, CopiesCloneElementsThatShareTheirColumns) {
  ProjectManager project;
  const auto available = makeAvailableColumns(&project, nullptr, false, false);
  // The cast gives null for a column that is not date-valued, so the names passed here must be
  // those of date columns.
  const auto date = [&](const char* name) {
    return std::dynamic_pointer_cast<DateValuedColumn>(findAvailableColumn(name, available));
  };
  TimescaledGraph graph("Cost", newUuid());
  graph.setCurvesShown(TimescaledGraph::CurvesShown::IndividualAndCombined);
  graph.setCombinedCurveColor(rgb_t(0.1, 0.2, 0.3, 0.4));
  graph.setHistogramsStyle(TimescaledGraph::HistogramsStyle::SideBySide);
  graph.setCurvesBaseUnit(BaseUnit::Days);
  graph.setHistogramsBaseUnit(BaseUnit::Weeks);
  graph.addElement(std::make_unique<TimescaledHistogramGraphElement>(date("Early Start"), date("Early Finish"),
                                                                     findAvailableColumn("Budgeted Cost", available),
                                                                     rgb_t(1.0, 0.0, 0.0, 1.0)));
  graph.addElement(std::make_unique<TimescaledLineGraphElement>(date("Late Start"), date("Late Finish"),
                                                                findAvailableColumn("Total Float", available),
                                                                rgb_t(0.0, 0.0, 1.0, 1.0), true));

  const auto expectCopy = [&graph](const TimescaledGraph& copy) {
    EXPECT_EQ(copy.getName(), graph.getName());
    EXPECT_EQ(copy.getUuid(), graph.getUuid());
    EXPECT_EQ(copy.getCurvesShown(), TimescaledGraph::CurvesShown::IndividualAndCombined);
    EXPECT_EQ(copy.getCombinedCurveColor(), rgb_t(0.1, 0.2, 0.3, 0.4));
    EXPECT_EQ(copy.getHistogramsStyle(), TimescaledGraph::HistogramsStyle::SideBySide);
    EXPECT_EQ(copy.getCurvesBaseUnit(), BaseUnit::Days);
    EXPECT_EQ(copy.getHistogramsBaseUnit(), BaseUnit::Weeks);
    ASSERT_EQ(copy.getElements().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      const auto& original = dynamic_cast<const TimescaledGraphElement&>(*graph.getElements()[i]);
      const auto& copied = dynamic_cast<const TimescaledGraphElement&>(*copy.getElements()[i]);
      // The element must be a new object, while the shared pointers compared below must point to
      // the very same columns; equal but separate columns would fail.
      EXPECT_NE(&copied, &original);
      EXPECT_EQ(typeid(copied), typeid(original));
      EXPECT_EQ(copied.getStartColumn(), original.getStartColumn());
      EXPECT_EQ(copied.getFinishColumn(), original.getFinishColumn());
      EXPECT_EQ(copied.getQuantityColumn(), original.getQuantityColumn());
      EXPECT_EQ(copied.getColor(), original.getColor());
    }
    EXPECT_TRUE(dynamic_cast<const TimescaledLineGraphElement&>(*copy.getElements()[1]).getAccumulate());
  };

  const TimescaledGraph copy(graph);
  expectCopy(copy);

  // Assignment starts from a graph with two counting elements to show that the old contents go:
  // both are destroyed, and the name, UUID and settings become those of the source.
  Graph assigned(2);
  assigned.graph = graph;
  EXPECT_EQ(assigned.destroyed, 2);
  expectCopy(assigned.graph);
}

TEST(GraphBaseUnitToText, NamesTheSevenUnitsAndNothingElse) {
  struct Case {
    // Held as a plain number so that the cases can include -1 and 7, the values just outside the
    // range 0 to 6 that has names.
    std::int32_t unit;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {0, "Seconds"}, {1, "Minutes"}, {2, "Hours"},       {3, "Days"},       {4, "Weeks"},
      {5, "Months"},  {6, "Years"},   {-1, std::nullopt}, {7, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    EXPECT_EQ(graphBaseUnitToText(static_cast<BaseUnit>(c.unit)), c.text);
  }
}

}  // namespace
