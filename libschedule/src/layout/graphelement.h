#pragma once
// One series of a graph definition, as the definition owns and copies it and
// as the native project file stores it. The concrete kinds (histograms and
// curves of a timescaled graph, layout/timescaledgraphelements.h) say what is
// drawn; a definition only clones, writes and orders them.
//
//   std::unique_ptr<GraphElement> copy = element.clone();   // same concrete class
//   tinyxml2::XMLElement* written = element.serialize(graphNode);   // the appended child
//
// GUI thread only.

#include <memory>

namespace tinyxml2 {
class XMLElement;
class XMLNode;
}  // namespace tinyxml2

namespace schedule {

class GraphElement {
 public:
  virtual ~GraphElement() = default;

  // A copy of the same concrete class.
  virtual std::unique_ptr<GraphElement> clone() const = 0;
  // Appends the element's XML as the last child of `parent` and gives that
  // child. Null, with an ERROR logged and nothing appended, when `parent` is
  // null or outside a document, or when the element cannot be written.
  virtual tinyxml2::XMLElement* serialize(tinyxml2::XMLNode* parent) const = 0;

 protected:
  GraphElement() = default;
  GraphElement(const GraphElement&) = default;
  GraphElement& operator=(const GraphElement&) = default;
};

}  // namespace schedule
