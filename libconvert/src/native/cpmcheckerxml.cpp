#include "native/cpmcheckerxml.h"

#include "checker/checkerresultsxml.h"
#include "datetimetext.h"
#include "native/conversionerror.h"
#include "native/filevalues.h"
#include "native/formatthresholds.h"

namespace prj_convert {

using tinyxml2::XMLElement;

namespace {

// The results element the checker reads: under "cpm_checker", or in older
// files directly under the root.
const XMLElement* resultsElement(const XMLElement* root) {
  const XMLElement* section = root->FirstChildElement("cpm_checker");
  if (section == nullptr) section = root;
  return schedule::firstChildElementOr(section, "results", "cpmresults");
}

}  // namespace

void serializeCpmChecker(XMLElement* root, const schedule::ProjectManager& project) {
  schedule::writeCpmChecker(root, project);
  // The checker writes its date in its own compact form, to the second; the
  // file keeps every date in one form, fractions included.
  XMLElement* section = root->LastChildElement("cpm_checker");
  XMLElement* results = section != nullptr ? section->FirstChildElement("results") : nullptr;
  if (results != nullptr) results->SetAttribute("date", dateTimeText(project.getCheckerResults().date).c_str());
}

bool deserializeCpmChecker(const XMLElement* root, schedule::ProjectManager& project, FormatVersion version) {
  const bool loaded = readingModelPart([&] { return schedule::readCpmChecker(root, version.fileVersion(), project); });
  if (version < kIsoDateVersion || !project.hasCheckerResults()) return loaded;
  const XMLElement* results = resultsElement(root);
  const char* text = results != nullptr ? schedule::attributeOr(results, "date", "dateran") : nullptr;
  if (text == nullptr) return loaded;
  if (const auto date = parseDateTimeText(text)) {
    schedule::CheckerResults read = project.getCheckerResults();
    read.date = *date;
    project.setCheckerResults(read);
  }
  return loaded;
}

}  // namespace prj_convert
