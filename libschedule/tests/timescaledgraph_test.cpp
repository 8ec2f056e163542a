#include "layout/timescaledgraph.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace schedule;

namespace {

// Counts destructions, so that tests see the graph destroy what it owns.
struct TestElement : TimescaledGraphElement {
  explicit TestElement(int* destroyedCount) : destroyed(destroyedCount) {}
  ~TestElement() override { ++*destroyed; }
  int* destroyed;
};

struct Graph {
  explicit Graph(int count) {
    for (int i = 0; i < count; ++i) {
      auto element = std::make_unique<TestElement>(&destroyed);
      elements.push_back(element.get());
      graph.addElement(std::move(element));
    }
  }
  int destroyed = 0;
  TimescaledGraph graph{"Labor", schedule::newUuid()};
  std::vector<TimescaledGraphElement*> elements;
};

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
    TimescaledGraphElement* result = g.graph.removeElement(g.elements[c.removed]);
    EXPECT_EQ(result, c.expected < 0 ? nullptr : g.elements[c.expected]);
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

}  // namespace
