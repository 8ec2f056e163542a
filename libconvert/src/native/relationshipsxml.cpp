#include "native/relationshipsxml.h"

#include "activitymanager.h"
#include "native/carvedsections.h"
#include "native/elementrecord.h"
#include "native/enumerationtexts.h"
#include "native/filevalues.h"
#include "native/formatthresholds.h"
#include "native/readertext.h"
#include "native/xmlout.h"
#include "paralleljobs.h"
#include "relationshiprules.h"

#include <glog/logging.h>

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace prj_convert {

using schedule::Activity;
using schedule::ActivityManager;
using schedule::Relationship;

namespace {

// What an end with no ID is looked up as, so that it is found nowhere.
constexpr const char* kMissingActivityId = "ID_MISSING_01";

// Answers with the schedule's own look-up, which logs an ID it does not hold:
// that line is all the log says of a relationship skipped for a missing end.
class LoggingActivityFinder : public ActivityExtractor {
 public:
  explicit LoggingActivityFinder(const ActivityManager& schedule) : schedule_(schedule) {}
  Activity* findActivity(const std::string& id) const override { return schedule_.getActivity(id).value_or(nullptr); }

 private:
  const ActivityManager& schedule_;
};

// The first reason the relationship cannot be written, in the order the
// checks are made; null when it can.
const char* unwritableReason(const Relationship& relationship) {
  const Activity* predecessor = relationship.getPredecessor();
  const Activity* successor = relationship.getSuccessor();
  if (predecessor == nullptr) return "Null predecessor while saving relationship";
  if (successor == nullptr) return "Null successor while saving relationship";
  if (!Relationship::isKnownType(relationship.getType())) return "Invalid relationship type while saving relationship";
  if (predecessor->getId().empty()) return "Empty predecessor id while saving relationship";
  if (successor->getId().empty()) return "Empty successor id while saving relationship";
  if (!schedule::isValidBaseUnit(relationship.getLag().unit))
    return "Could not convert lag to string while saving relationship";
  return nullptr;
}

Activity* findEnd(const ActivityExtractor& activities, const char* text) {
  return activities.findActivity(text != nullptr && *text != '\0' ? text : kMissingActivityId);
}

schedule::BaseSpan requireLag(const char* text, FormatVersion version) {
  if (text == nullptr) throw conversion_error("Could not convert lag '(missing)' during relationship loading");
  if (version < kIsoDateVersion) return parseLegacySpan(text);
  if (const auto lag = parseSpanText(text)) return *lag;
  throw conversion_error(std::string("Could not convert lag '") + text + "' during relationship loading");
}

// A type the two activity types do not allow becomes the nearest allowed one.
// When they allow none (a flag or a hammock as predecessor) the file's type
// stays, and the schedule logs it as it does for an edit.
void repairType(Relationship& relationship) {
  const Activity& predecessor = *relationship.getPredecessor();
  const Activity& successor = *relationship.getSuccessor();
  const std::int32_t allowed =
      schedule::coerceRelationshipType(predecessor.getType(), successor.getType(), relationship.getType());
  if (allowed == relationship.getType() || allowed == Relationship::None) return;
  LOG(INFO) << "Repairing incompatible relationship type. [" << predecessor.getTypeName() << " " << predecessor.getId()
            << " to " << successor.getTypeName() << " " << successor.getId() << " (" << relationship.getTypeName()
            << ") changed to " << schedule::relationshipTypeToString(allowed) << "]";
  relationship.setType(allowed);
}

// The relationship an element's four texts describe (null when missing).
Relationship relationshipFromTexts(const char* predecessorId, const char* successorId, const char* lagText,
                                   const char* typeText, const ActivityExtractor& activities, FormatVersion version) {
  Activity* predecessor = findEnd(activities, predecessorId);
  Activity* successor = findEnd(activities, successorId);
  if (predecessor == nullptr || successor == nullptr)
    throw conversion_error("null activity during relationship loading");
  Relationship relationship(predecessor, successor);
  relationship.setLag(requireLag(lagText, version));
  const std::optional<std::int32_t> type =
      typeText != nullptr ? parseRelationshipTypeName(typeText) : std::optional<std::int32_t>();
  if (!type) throw conversion_error("invalid relationship type during relationship loading");
  relationship.setType(*type);
  return relationship;
}

// Adds the relationship to the schedule; one bad relationship costs only
// itself, and the file's other logic still loads.
template <class ReadRelationship>
void addRead(ActivityManager& schedule, ReadRelationship&& read) {
  try {
    Relationship relationship = read();
    repairType(relationship);
    // Loops are the schedule's to report when it runs; a file that holds one
    // must still open so that the user can break it.
    schedule.addRelationship(relationship, false);
  } catch (const std::exception&) {
  }
}

// The relationships of one carved piece, read on a thread of its own with
// their ends looked up there: the schedule then takes them one after another.
// One that cannot be read is left out, as the schedule would leave it out.
class PieceLinks {
 public:
  void add(const RecordedElement& element, const ActivityExtractor& activities, FormatVersion version) {
    try {
      relationships_.push_back(relationshipFromTexts(element.attribute("predecessor"), element.attribute("successor"),
                                                     element.attribute("lag"), element.attribute("type"), activities,
                                                     version));
    } catch (const std::exception&) {
    }
  }
  const std::vector<Relationship>& relationships() const { return relationships_; }

  std::exception_ptr failure;

 private:
  std::vector<Relationship> relationships_;
};

}  // namespace

void serializeRelationships(tinyxml2::XMLElement* storepointElement, const ActivityManager& schedule) {
  writeSection(storepointElement, "relationships", [&schedule](XmlOut& out) {
    for (auto activity = schedule.activitiesBegin(); activity != schedule.activitiesEnd(); ++activity) {
      for (const Relationship& relationship : (*activity)->getSuccessors()) writeRelationship(out, relationship);
    }
  });
}

void writeRelationship(XmlOut& out, const Relationship& relationship) {
  if (const char* reason = unwritableReason(relationship)) {
    LOG(ERROR) << reason;
    return;
  }
  out.open("relationship");
  out.attribute("predecessor", relationship.getPredecessor()->getId().c_str());
  out.attribute("successor", relationship.getSuccessor()->getId().c_str());
  out.attribute("lag", spanValue(relationship.getLag()).c_str());
  // Known types only reach here, and the names are literals ending in a zero.
  out.attribute("type", kRelationshipTypeNames[static_cast<std::size_t>(relationship.getType())].data());
  out.close();
}

void serializeRelationship(tinyxml2::XMLElement* parent, const Relationship& relationship) {
  TreeOut out(parent);
  writeRelationship(out, relationship);
}

bool deserializeRelationships(const tinyxml2::XMLElement* storepointElement, ActivityManager& schedule,
                              FormatVersion version, const CarvedSections* carved) {
  if (version < kSectionsVersion) {
    LOG(ERROR) << "<relationships> not loaded";
    return false;
  }
  const tinyxml2::XMLElement* section = storepointElement->FirstChildElement("relationships");
  if (section == nullptr) return true;
  const LoggingActivityFinder activities(schedule);
  const std::vector<std::size_t>* pieces = carvedPieces(carved, section);
  if (pieces == nullptr) {
    for (const tinyxml2::XMLElement* element = section->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement())
      addRead(schedule, [&] { return deserializeRelationship(element, activities, version); });
    return true;
  }
  // Looking up the ends only reads the schedule, which takes no activity
  // meanwhile.
  std::vector<PieceLinks> links(pieces->size());
  runJobs(pieces->size(), [&](std::size_t i) {
    try {
      carved->streamPiece((*pieces)[i],
                          [&](const RecordedElement& element) { links[i].add(element, activities, version); });
    } catch (...) {
      links[i].failure = std::current_exception();
    }
  });
  for (const PieceLinks& piece : links) {
    for (const Relationship& relationship : piece.relationships()) addRead(schedule, [&] { return relationship; });
    if (piece.failure) std::rethrow_exception(piece.failure);
  }
  return true;
}

Relationship deserializeRelationship(const tinyxml2::XMLElement* element, const ActivityExtractor& activities,
                                     FormatVersion version) {
  return relationshipFromTexts(element->Attribute("predecessor"), element->Attribute("successor"),
                               element->Attribute("lag"), element->Attribute("type"), activities, version);
}

}  // namespace prj_convert
