#pragma once
// A timescaled graph definition: a named list of graph elements, each of which
// spreads a quantity of the project's activities over the timescale. The project
// finds a definition by its uuid or by its name.
//
//   schedule::TimescaledGraph graph("Labor hours", schedule::newUuid());
//   graph.addElement(std::move(histogram));                 // the graph owns it from now on
//   const TimescaledGraphElement* next = graph.removeElement(first);   // the element that took its place
//
// GUI thread only.

#include "uuid.h"

#include <memory>
#include <string>
#include <vector>

namespace schedule {

// One drawn series of a graph; the concrete kinds derive from it.
class TimescaledGraphElement {
 public:
  virtual ~TimescaledGraphElement() = default;

 protected:
  TimescaledGraphElement() = default;
  TimescaledGraphElement(const TimescaledGraphElement&) = default;
  TimescaledGraphElement& operator=(const TimescaledGraphElement&) = default;
};

// Owns its elements; destroying it destroys them. Not copyable: a copy needs
// copies of the elements, not shared ones.
class TimescaledGraph {
 public:
  using Elements = std::vector<std::unique_ptr<TimescaledGraphElement>>;

  // No elements.
  TimescaledGraph(const std::string& name, const Uuid& uuid);
  TimescaledGraph(const TimescaledGraph&) = delete;
  TimescaledGraph& operator=(const TimescaledGraph&) = delete;

  const Uuid& getUuid() const { return uuid_; }
  void setUuid(const Uuid& uuid) { uuid_ = uuid; }
  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }

  // In drawing order.
  const Elements& getElements() const { return elements_; }
  // Appends the element and takes it over. A null element is logged and refused.
  bool addElement(std::unique_ptr<TimescaledGraphElement> element);
  // Removes and destroys the element (found by identity) and returns the one
  // that took its place, or the new last element when it was last; null when
  // the list became empty or the element is not in the list (nothing changes).
  TimescaledGraphElement* removeElement(const TimescaledGraphElement* element);

 private:
  Uuid uuid_;
  std::string name_;
  Elements elements_;
};

}  // namespace schedule
