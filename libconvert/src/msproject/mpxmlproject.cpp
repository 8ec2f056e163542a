#include "msproject/mpxmlproject.h"

#include "activitymanager.h"
#include "clock.h"
#include "layout/layout.h"
#include "mpxprojectdata.h"
#include "native/costaccountsxml.h"
#include "native/projectfile.h"
#include "projectmanager.h"
#include "storepoint.h"

namespace prj_convert {

namespace {

schedule::Instant todayAtMidnight() { return schedule::Instant(base::currentTime().date()); }

}  // namespace

std::unique_ptr<schedule::ProjectManager> makeMsImportProject() {
  std::unique_ptr<schedule::ProjectManager> project = makeEmptyProject();
  schedule::Storepoint* storepoint = project->createStorepoint("Storepoint 1", false);
  project->addDefaultLayout();
  if (schedule::Layout* layout = project->getActiveLayout()) layout->createDefaultBars();
  schedule::ActivityManager* manager = storepoint->activityManager.get();
  if (const auto root = makeTotalProjectCostAccount(manager)) manager->setRootCostAccount(root);
  return project;
}

bool importMsProjectDefaults(schedule::ProjectManager& project, const mpp::MpxProjectData& data,
                             MsProjectSource source) {
  project.setBaseUnit(schedule::BaseUnit::Days);
  if (source == MsProjectSource::ProjectXml) project.newTaskStartDate = data.defaults.newTaskStartDate != 0;
  return true;
}

bool importMsProjectCurrency(schedule::ProjectManager& project, const mpp::MpxProjectData& data,
                             MsProjectSource source) {
  schedule::Layout* layout = project.getActiveLayout();
  if (layout == nullptr) return true;
  schedule::CurrencyOptions options = layout->getCurrencyOptions();
  options.symbol = importedText(data.currency.symbol, source);
  options.position = data.currency.symbolPosition;
  options.digits = data.currency.digits;
  options.thousandsSeparator = importedText(data.currency.thousandsSeparator, source);
  options.decimalSeparator = importedText(data.currency.decimalSeparator, source);
  layout->setCurrencyOptions(options);
  return true;
}

bool importMsProjectHeader(schedule::ProjectManager& project, const mpp::MpxProjectData& data, MsProjectSource source) {
  const auto& header = data.header;
  project.title = importedText(header.title, source);
  project.company = importedText(header.company, source);
  project.manager = importedText(header.manager, source);
  project.comments = importedText(header.comments, source);
  project.subject = importedText(header.subject, source);
  project.author = importedText(header.author, source);
  project.category = importedText(header.category, source);
  project.keywords = importedText(header.keywords, source);
  project.revision = header.revision;

  const schedule::Instant start = header.startDate != 0 ? mpxDateAtMidnight(header.startDate) : todayAtMidnight();
  schedule::Instant dataDate = start;
  if (source == MsProjectSource::ProjectXml && header.statusDate != 0) dataDate = mpxDateAtMidnight(header.statusDate);
  if (schedule::ActivityManager* manager = project.getActiveActivityManager()) manager->setProjectStart(start);
  if (schedule::Storepoint* storepoint = project.getActiveStorepoint()) {
    storepoint->setDataDate(dataDate);
    storepoint->setProposedDataDate(dataDate);
  }
  if (source == MsProjectSource::ProjectXml && header.creationDate != 0)
    project.setCreationTime(mpxDateToInstant(header.creationDate));
  return true;
}

}  // namespace prj_convert
