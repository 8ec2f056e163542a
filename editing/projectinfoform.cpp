/*
 * Carries a project's title, description, settings and two dates into a form and back.
 * loadProjectInfo() replaces dates a picker cannot show, and applyProjectInfo() compares the
 * edited form with the loaded one, not with the project, so a replaced date that nobody touched is
 * not written. Callers must therefore keep the loaded form unchanged until they apply.
 */
#include "projectinfoform.h"

#include "activitymanager.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>

namespace editing {

namespace {

using schedule::Instant;

constexpr std::int32_t kSmallestIncrement = 1;
constexpr std::int32_t kLargestIncrement = 100000;

// The day a picker shows for `t`, or today for a date it cannot show.
Instant shownDay(const Instant& t, const Instant& today, bool& unset) {
  unset = t.is_special();
  return unset ? today : Instant(t.date());
}

// Cuts the time of day off; special instants have no calendar day to cut to and pass through.
Instant day(const Instant& t) { return t.is_special() ? t : Instant(t.date()); }

// Special instants compare by kind: the date library finds no two unset
// dates equal.
bool sameDay(const Instant& a, const Instant& b) {
  if (a.is_special() || b.is_special()) {
    return a.is_not_a_date_time() == b.is_not_a_date_time() && a.is_pos_infinity() == b.is_pos_infinity() &&
           a.is_neg_infinity() == b.is_neg_infinity();
  }
  // Only the day counts: 08:00 and 17:00 on one date are the same.
  return a.date() == b.date();
}

}  // namespace

ProjectInfoForm loadProjectInfo(const schedule::ProjectManager& project, const Instant& today) {
  ProjectInfoForm form;
  form.title = project.title;
  form.description = project.description;
  form.compressFile = project.compressFile;
  const schedule::Storepoint* storepoint = project.getActiveStorepoint();
  const schedule::ActivityManager* schedule = project.getActiveActivityManager();
  form.projectStart =
      shownDay(schedule != nullptr ? schedule->getProjectStart() : Instant(), today, form.projectStartUnset);
  form.dataDate = shownDay(storepoint != nullptr ? storepoint->dataDate : Instant(), today, form.dataDateUnset);
  if (storepoint != nullptr)
    form.idIncrement = std::clamp(storepoint->idIncrement, kSmallestIncrement, kLargestIncrement);
  return form;
}

Instant projectFinishShown(const schedule::ProjectManager& project) {
  const schedule::ActivityManager* schedule = project.getActiveActivityManager();
  if (schedule == nullptr) return {};
  const Instant finish = schedule->getLatestFinish();
  // A finish at 00:00 on 12 March becomes 23:59:59.999999 on 11 March, the last day worked.
  return finish.is_special() ? finish : finish - boost::posix_time::microseconds(1);
}

ProjectInfoChange applyProjectInfo(schedule::ProjectManager& project, const ProjectInfoForm& loaded,
                                   const ProjectInfoForm& edited) {
  schedule::Storepoint* storepoint = project.getActiveStorepoint();
  // Checked before the first write, so a project without an active schedule keeps its title and
  // settings too.
  if (storepoint == nullptr || !storepoint->activityManager) return {};
  project.title = edited.title;
  project.description = edited.description;
  project.compressFile = edited.compressFile;
  storepoint->idIncrement = edited.idIncrement;
  ProjectInfoChange change;
  // An unset start loaded as today and left alone is equal here, so the project's start stays
  // unset.
  if (!sameDay(edited.projectStart, loaded.projectStart)) {
    storepoint->activityManager->setProjectStart(day(edited.projectStart));
    change.startChanged = true;
  }
  if (!sameDay(edited.dataDate, loaded.dataDate)) {
    storepoint->setDataDate(edited.dataDate);
    // The proposed data date moves along with the data date, so the two agree after the edit.
    storepoint->setProposedDataDate(edited.dataDate);
    change.dataDateChanged = true;
  }
  return change;
}

}  // namespace editing
