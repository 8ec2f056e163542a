#include "networkdump.h"

#include "activitymanager.h"

#include <glog/logging.h>

#include <cstddef>
#include <fstream>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace prj_convert {

using schedule::Activity;
using schedule::ActivityManager;
using schedule::Relationship;

namespace {

struct EdgeStyle {
  std::string_view color = "grey";
  // One digit, written as a character so that no stream locale can group it.
  char weight = '1';
  std::string_view label;
};

// Which loop each activity on a loop belongs to. A relationship lies on a
// loop exactly when its successor reaches its predecessor, that is when both
// ends are in the same loop: one pass over the network answers for every
// relationship, where a search per relationship would grow with the square.
class LoopMembership {
 public:
  explicit LoopMembership(const ActivityManager& schedule) {
    const std::vector<std::vector<Activity*>> loops = schedule.findLoops();
    for (std::size_t loop = 0; loop < loops.size(); ++loop) {
      for (const Activity* member : loops[loop]) loopOf_.emplace(member, loop);
    }
  }

  bool sameLoop(const Activity* a, const Activity* b) const {
    if (loopOf_.empty()) return false;
    const auto first = loopOf_.find(a);
    const auto second = loopOf_.find(b);
    return first != loopOf_.end() && second != loopOf_.end() && first->second == second->second;
  }

 private:
  std::unordered_map<const Activity*, std::size_t> loopOf_;
};

EdgeStyle edgeStyle(const ActivityManager& schedule, const Relationship& relationship, const LoopMembership& loops) {
  const Activity* predecessor = relationship.getPredecessor();
  const Activity* successor = relationship.getSuccessor();
  EdgeStyle style;
  if (schedule.isDrivingRelationship(relationship)) style = {"black", '2', {}};
  if (predecessor->getTotalFloat().count == 0 && successor->getTotalFloat().count == 0) style = {"red", '3', {}};
  if (predecessor == successor || loops.sameLoop(predecessor, successor))
    style = {"blue", '4', R"(, label="cycle", labelfontcolor="blue")"};
  return style;
}

// The ID as the inside of a DOT quoted string: a quote or a backslash in it
// cannot close the string, and a line break becomes the DOT escape for one.
void writeQuotedId(std::ostream& out, std::string_view id) {
  out << '"';
  for (std::size_t i = 0; i < id.size(); ++i) {
    const char c = id[i];
    if (c == '"' || c == '\\') {
      out << '\\' << c;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < id.size() && id[i + 1] == '\n') ++i;
      out << "\\n";
    } else {
      out << c;
    }
  }
  out << '"';
}

}  // namespace

void writeActivityNetworkDot(const ActivityManager& schedule, std::ostream& out) {
  out << "digraph activities {\n"
         "    node [ fontname=\"Arial-Bold\" style=\"bold\" ]\n"
         "    edge [ style=\"bold\" ]\n"
         "    graph [ rankdir=\"LR\" ]\n";
  const LoopMembership loops(schedule);
  for (auto activity = schedule.activitiesBegin(); activity != schedule.activitiesEnd(); ++activity) {
    for (const Relationship& relationship : (*activity)->getSuccessors()) {
      if (relationship.getPredecessor() == nullptr || relationship.getSuccessor() == nullptr) continue;
      const EdgeStyle style = edgeStyle(schedule, relationship, loops);
      out << "    ";
      writeQuotedId(out, relationship.getPredecessor()->getId());
      out << " -> ";
      writeQuotedId(out, relationship.getSuccessor()->getId());
      out << R"( [ color=")" << style.color << R"(", weight=)" << style.weight << style.label << " ]\n";
    }
  }
  out << '}';
}

bool exportActivityNetworkDot(const ActivityManager& schedule, const std::filesystem::path& path) {
  std::ofstream file(path, std::ios::out | std::ios::trunc);
  if (!file) {
    LOG(ERROR) << "Could not create the activity network file '" << path.string() << "'";
    return false;
  }
  writeActivityNetworkDot(schedule, file);
  file.close();
  if (!file) {
    LOG(ERROR) << "Could not write the activity network file '" << path.string() << "'";
    return false;
  }
  return true;
}

}  // namespace prj_convert
