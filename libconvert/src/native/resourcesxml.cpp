#include "native/resourcesxml.h"

#include "activitymanager.h"
#include "native/currencyunits.h"
#include "native/elementlocation.h"
#include "native/filevalues.h"
#include "native/readertext.h"
#include "native/xmlout.h"

#include <glog/logging.h>
#include <boost/lexical_cast.hpp>

#include <memory>
#include <stdexcept>
#include <string>

namespace prj_convert {

using schedule::Resource;
using schedule::ResourceAssignment;

namespace {

// Files before this version kept no resources.
constexpr FormatVersion kFirstResourcesVersion{0, 50};

// The model's text forms; a word the model does not know makes it log and throw.
template <typename Value>
std::string wordText(Value value) {
  return boost::lexical_cast<std::string>(value);
}

// The whole text of the attribute must be one of the model's words; a missing
// attribute, a text with more than the word and a word the model refuses
// (its sentence kept) are values that do not convert.
template <typename Value>
Value requireWord(const tinyxml2::XMLElement& element, const char* attribute, const char* what) {
  const char* text = element.Attribute(attribute);
  const auto fail = [&](const std::string& sentence) {
    return conversion_error(sentence, elementLocation(element, attribute));
  };
  if (text == nullptr) throw fail(std::string("Could not convert ") + what + " '(missing)'");
  try {
    return boost::lexical_cast<Value>(text);
  } catch (const boost::bad_lexical_cast&) {
    throw fail(std::string("Could not convert ") + what + " '" + text + "'");
  } catch (const std::runtime_error& refused) {
    throw fail(refused.what());
  }
}

std::string textOrEmpty(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

schedule::BaseUnit readMonetaryBase(const tinyxml2::XMLElement* element) {
  const char* text = element->Attribute("monetarybase");
  if (text == nullptr) return schedule::BaseUnit::Hours;
  if (const auto unit = parseUnitText(text)) return *unit;
  throw conversion_error(std::string("Could not convert base unit '") + text + "'");
}

// The stored uuid; without one, the uuid the name got earlier in this load
// (maybe in another storepoint), else a fresh one that the name keeps.
schedule::Uuid readResourceUuid(const tinyxml2::XMLElement* element, const std::string& name, LoadTables& tables) {
  if (const char* text = element->Attribute("uuid")) return requireUuid(text);
  return tables.resourceUuids.try_emplace(name, schedule::newUuid()).first->second;
}

std::shared_ptr<Resource> readResource(const tinyxml2::XMLElement* element, LoadTables& tables) {
  const char* name = element->Attribute("name");
  if (name == nullptr) throw conversion_error("Could not convert resource name '(missing)'");
  return std::make_shared<Resource>(name, requireWord<Resource::Type>(*element, "type", "resource type"),
                                    textOrEmpty(element->Attribute("unitslabel")), readMonetaryBase(element),
                                    requireDouble(element->Attribute("maximum")),
                                    requireDouble(element->Attribute("unitsperbase")),
                                    currencyFromUnits(requireDouble(element->Attribute("monetaryrate"))),
                                    currencyFromUnits(requireDouble(element->Attribute("monetarycostperuse"))),
                                    readResourceUuid(element, name, tables));
}

void readAssignments(const tinyxml2::XMLElement* resourceElement, const std::shared_ptr<Resource>& resource,
                     bool resourceHeld, schedule::ResourceLibrary& library, const ActivityExtractor& activities) {
  for (const tinyxml2::XMLElement* element = resourceElement->FirstChildElement("assignment"); element != nullptr;
       element = element->NextSiblingElement()) {
    const std::string activityId = textOrEmpty(element->Attribute("activity"));
    const auto fixedType = requireWord<ResourceAssignment::FixedType>(*element, "fixedfield", "fixed field");
    const double allocation =
        readingAttribute(*element, "allocation", [element] { return requireDouble(element->Attribute("allocation")); });
    const auto accrual = requireWord<ResourceAssignment::AccrueAt>(*element, "accrueat", "accrual");
    if (!resourceHeld) {
      LOG(ERROR) << "Resource assignment to activity '" << activityId << "' skipped: resource '" << resource->getName()
                 << "' is not in the resource library";
      continue;
    }
    schedule::Activity* activity = activities.findActivity(activityId);
    if (activity == nullptr) {
      LOG(ERROR) << "Resource assignment of resource '" << resource->getName() << "' skipped: no activity has the ID '"
                 << activityId << "'";
      continue;
    }
    if (!library.addAssignment(ResourceAssignment(activity, resource, fixedType, allocation, accrual))) {
      LOG(ERROR) << "Resource assignment of resource '" << resource->getName() << "' to activity '" << activityId
                 << "' skipped: the activity already has that resource";
    }
  }
}

}  // namespace

schedule::Activity* ActivityManagerExtractor::findActivity(const std::string& id) const {
  return schedule_ != nullptr ? schedule_->findActivityById(id) : nullptr;
}

void serializeResources(tinyxml2::XMLElement* parent, const schedule::ResourceLibrary& library) {
  // Streamed as the file is printed: a schedule holds as many assignments as activities.
  writeSection(parent, "resources", [&library](XmlOut& out) {
    for (const std::shared_ptr<Resource>& resource : library.getResources()) {
      out.open("resource");
      out.attribute("name", resource->getName().c_str());
      out.attribute("uuid", schedule::uuidToString(resource->getUuid()).c_str());
      out.attribute("type", wordText(resource->getType()).c_str());
      out.attribute("unitslabel", resource->getUnitsLabel().c_str());
      out.attribute("maximum", doubleText(resource->getMaximum()).c_str());
      out.attribute("monetarybase", schedule::baseUnitToString(resource->getMonetaryBase(), false, 2).c_str());
      out.attribute("unitsperbase", doubleText(resource->getUnitsPerBase()).c_str());
      out.attribute("monetaryrate", doubleText(unitsOfCurrency(resource->getMonetaryRate())).c_str());
      out.attribute("monetarycostperuse", doubleText(unitsOfCurrency(resource->getMonetaryCostPerUse())).c_str());
      // Assignments are keyed by the resource's uuid: a second resource sharing
      // it would list the first one's assignments again.
      if (library.findResource(resource->getUuid()) == resource) {
        for (const ResourceAssignment& assignment : library.getAssignmentsOfResource(resource)) {
          out.open("assignment");
          out.attribute("activity", assignment.getActivity()->getId().c_str());
          out.attribute("fixedfield", wordText(assignment.getFixedType()).c_str());
          out.attribute("allocation", doubleText(assignment.getAllocation()).c_str());
          out.attribute("accrueat", wordText(assignment.getAccrueAt()).c_str());
          out.close();
        }
      }
      out.close();
    }
  });
}

bool deserializeResources(const tinyxml2::XMLElement* storepointElement, schedule::ResourceLibrary& library,
                          const ActivityExtractor& activities, LoadTables& tables, FormatVersion version) {
  if (version < kFirstResourcesVersion) return true;
  const tinyxml2::XMLElement* resources = storepointElement->FirstChildElement("resources");
  if (resources == nullptr || resources->NoChildren()) return true;
  for (const tinyxml2::XMLElement* element = resources->FirstChildElement("resource"); element != nullptr;
       element = element->NextSiblingElement()) {
    const std::shared_ptr<Resource> resource = readingElement(*element, [&] { return readResource(element, tables); });
    // The library refuses a name it already holds (and logs it); a uuid it
    // already holds leaves this resource unreachable by uuid, which is how
    // assignments name it.
    const bool held = library.addResource(resource) && library.findResource(resource->getUuid()) == resource;
    readAssignments(element, resource, held, library, activities);
  }
  return true;
}

}  // namespace prj_convert
