// A layout as one element of the native project file. The file writer puts
// its own attributes on the element (name, uuid, schedule options, rows, view
// kind) and hands it here; the parts' readers and writers are in
// layout_xmlparts.cpp, layout_xmlnetwork.cpp and layout_xmllooseitems.cpp.
//
// Reading repairs what the project no longer has: an active storepoint that is
// gone gives way to the newest one, a layout that tracks the newest storepoint
// is moved to it, and comparisons of storepoints that are gone are dropped.

#include "activitycode.h"
#include "activitymanager.h"
#include "datetimetext.h"
#include "layout/availablecolumns.h"
#include "layout/layout.h"
#include "layout/layoutxmlvalues.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <glog/logging.h>
#include <tinyxml2.h>

#include <map>
#include <string>

namespace schedule {

namespace {

// Files from this version on carry the page layout.
constexpr std::int64_t kFirstVersionWithPageLayout = 27;

std::string describe(const Storepoint& storepoint) { return storepoint.name + ", " + uuidToString(storepoint.uuid); }

}  // namespace

bool Layout::serialize(tinyxml2::XMLElement* element, const ProjectManager& project) {
  if (element == nullptr) {
    LOG(ERROR) << "Cannot write layout '" << name_ << "' without an element";
    return false;
  }
  layoutxml::setFlag(element, "track_newest", trackNewest_);
  writeCriticality(element);
  writeNetworkSettings(element);

  writeSort(element);
  sightlines_.serialize(element);
  table_.serialize(element);
  appliedFilters_.serialize(element);
  dateFormat_.serialize(element);
  pageLayout_.serialize(element);
  writeComparisons(element);
  writeTimescale(element);
  writeCurrency(element);
  if (!looseTexts_.empty()) writeLooseTexts(element);
  writeLooseImages(element);
  writeBars(element);
  writeCodeOptions(element);
  // The layout's own storepoint, the one its reader resolves the IDs in.
  writeNetworkLines(element, project.getStorepoint(storepointUuid_));
  writeStartNodeDates(element);
  writeFinishNodeDates(element);
  writeRolledUpStates(element);
  modified_ = false;
  return true;
}

bool Layout::deserialize(const tinyxml2::XMLElement* element, ProjectManager& project, std::int64_t fileVersion) {
  if (element == nullptr) {
    LOG(ERROR) << "Cannot read layout '" << name_ << "' from a null element";
    return false;
  }
  // The project's own rule, so that a loaded layout and a newly added storepoint
  // agree on which storepoint is the newest, whatever the order of the list.
  const Storepoint* newest = project.getNewestStorepoint();

  const char* trackText = element->Attribute("track_newest");
  const bool trackNewest = trackText == nullptr || layoutxml::isTrueIgnoringCase(trackText);
  sightlines_.deserialize(element, fileVersion);
  readCriticality(element);
  readComparisons(element, trackNewest);

  if (!project.hasStorepoint(storepointUuid_)) {
    LOG(ERROR) << "Active storepoint '" << uuidToString(storepointUuid_)
               << "' not found. Switching to an existing storepoint.";
    if (newest == nullptr) return false;
    setActiveStorepoint(newest->uuid, newest->name);
  }
  if (trackNewest) {
    if (storepointUuid_ != newest->uuid) {
      LOG(ERROR) << "Track Newest is on but active storepoint (" << describe(*project.getStorepoint(storepointUuid_))
                 << ") is not the same as newest storepoint (" << describe(*newest)
                 << "). Overiding active storepoint with newest storepoint.";
    }
    setActiveStorepoint(newest->uuid, newest->name);
    trackNewestStorepoint(newest->uuid);
  } else {
    stopTrackingNewest();
  }

  Storepoint* active = project.getStorepoint(storepointUuid_);
  std::erase_if(comparisons_,
                [&project](const StorepointComparison& comparison) { return !project.hasStorepoint(comparison.uuid); });
  if (comparisons_.empty()) addComparison(active->name, active->uuid);

  // The sort offers no variance columns; the table builds its own catalogue with them.
  readSort(element, makeAvailableColumns(&project, active, false, false));
  table_.deserialize(element, fileVersion, active, &project);

  if (const auto* filters = firstChildElementOr(element, "applied_filters", "appliedfilters")) {
    appliedFilters_ = AppliedFilters();
    appliedFilters_.deserialize(filters);
  }
  dateFormat_ = DateFormat::deserialize(element);

  const ActivityManager* schedule = active->activityManager.get();
  readTimescale(element);
  readCurrency(element);
  readNetworkLines(element, active);
  readLooseTexts(element);
  readLooseImages(element, schedule ? schedule->getProjectStart() : Instant(),
                  schedule ? schedule->getLatestFinish() : Instant());
  readNetworkSettings(element);
  readBars(element, fileVersion);

  // Older files name codes instead of giving their uuids.
  std::map<std::string, const ActivityCode*> codesByName;
  if (schedule) {
    for (const ActivityCode& code : schedule->getActivityCodes()) codesByName.emplace(code.getName(), &code);
  }
  readCodeOptions(element, codesByName);
  readStartNodeDates(element);
  readFinishNodeDates(element);
  readRolledUpStates(element, codesByName);

  if (fileVersion >= kFirstVersionWithPageLayout) pageLayout_.deserialize(element);
  readViewSettings(element);
  modified_ = false;
  return true;
}

}  // namespace schedule
