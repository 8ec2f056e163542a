#pragma once
// The resources section of a storepoint: each resource with its assignments.
// The clipboard's bundle of copied activities uses it with its own library,
// activity finder and tables.
//
//   <resources><resource name="Crew" uuid=".." type="Labor" unitslabel="hours" maximum="4"
//       monetarybase="Hours" unitsperbase="8" monetaryrate="45" monetarycostperuse="0">
//     <assignment activity="A1000" fixedfield="Base" allocation="2" accrueat="Prorated"/>
//   </resource></resources>
//
// Money is written in currency units and read through currencyFromUnits;
// "unitsperbase" keeps its fraction.

#include "activity.h"
#include "native/formatversion.h"
#include "native/loadtables.h"
#include "resourcelibrary.h"

#include <tinyxml2.h>

#include <string>

namespace schedule {
class ActivityManager;
}

namespace prj_convert {

// Finds the activity an assignment names by its ID text; null when none.
class ActivityExtractor {
 public:
  virtual ~ActivityExtractor() = default;
  virtual schedule::Activity* findActivity(const std::string& id) const = 0;
};

// Answers from one schedule's activities.
class ActivityManagerExtractor : public ActivityExtractor {
 public:
  explicit ActivityManagerExtractor(const schedule::ActivityManager* schedule) : schedule_(schedule) {}
  schedule::Activity* findActivity(const std::string& id) const override;

 private:
  const schedule::ActivityManager* schedule_;
};

// Appends "resources", even for an empty library. In a document printed by a
// SectionPrinter the resources are written as it prints, so `library` must
// last until then.
void serializeResources(tinyxml2::XMLElement* parent, const schedule::ResourceLibrary& library);
// Adds the resources of the element's "resources" child (files from 0.50 on)
// to the library. A resource stored without a uuid takes the one its name got
// earlier in this load (tables.resourceUuids). An assignment is skipped,
// logged, when its activity ID names no activity or its resource is not the
// one the library holds under that uuid (a refused name, a repeated uuid). A
// value that does not convert throws conversion_error (for a word the model
// refuses, with the model's sentence) with the element, its line and the
// attribute where known, and fails the load. Always true.
bool deserializeResources(const tinyxml2::XMLElement* storepointElement, schedule::ResourceLibrary& library,
                          const ActivityExtractor& activities, LoadTables& tables, FormatVersion version);

}  // namespace prj_convert
