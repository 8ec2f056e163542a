// Edit > Cut and Edit > Copy: the selected activities leave through the
// system clipboard, as a bundle for this program and as CSV for others.

#include "view/clipboardcommands.h"

#include "activitycommands.h"
#include "clipboard/activitiescsv.h"
#include "clipboard/copiedactivities.h"
#include "document/activitydataobject.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "layout/layout.h"
#include "organization/organization.h"
#include "progressgauge.h"
#include "projectmanager.h"
#include "view/menucontext.h"
#include "view/statusbarprogress.h"

#include <glog/logging.h>
#include <wx/clipbrd.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orvanto {

namespace {

// Open for one handler, whatever path it takes.
class OpenClipboard {
 public:
  OpenClipboard() : open_(wxTheClipboard->Open()) {}
  ~OpenClipboard() {
    if (open_) wxTheClipboard->Close();
  }
  OpenClipboard(const OpenClipboard&) = delete;
  OpenClipboard& operator=(const OpenClipboard&) = delete;
  bool isOpen() const { return open_; }

 private:
  bool open_;
};

// What Copy and Cut hold for the whole handler, in this order: the
// clipboard open, the status bar's gauge showing. Cut deletes what it put on
// the clipboard while both still stand.
class ClipboardPass {
 public:
  ClipboardPass() : gauge_(&panel_) {}

  // Puts the activities on the clipboard through `put(gauge, sources)`; true
  // when the clipboard took them, a logged failure otherwise.
  template <typename Put>
  bool put(Put&& putActivities) {
    if (!clipboard_.isOpen()) {
      LOG(ERROR) << "Can't open the clipboard";
      return false;
    }
    if (!putActivities(gauge_, sources_)) {
      LOG(ERROR) << "Could not put the activities on the clipboard";
      return false;
    }
    return true;
  }
  const std::vector<const schedule::Activity*>& sources() const { return sources_; }

 private:
  OpenClipboard clipboard_;
  CommandStatusBarProgress panel_;
  editing::ProgressGauge gauge_;
  std::vector<const schedule::Activity*> sources_;
};

}  // namespace

bool ClipboardCommands::putSelectionOnClipboard(bool cut, editing::ProgressGauge& gauge,
                                                std::vector<const schedule::Activity*>& sources) {
  ProjectDocument* document = context_.document();
  schedule::ProjectManager* project = document ? &document->getEditedProject().getProjectManager() : nullptr;
  schedule::Storepoint* storepoint = project ? project->getActiveStorepoint() : nullptr;
  schedule::Layout* layout = project ? project->getActiveLayout() : nullptr;
  if (storepoint == nullptr || storepoint->activityManager == nullptr || layout == nullptr) {
    LOG(ERROR) << "No active schedule or layout to copy from";
    return false;
  }
  const schedule::Organization* organization = context_.activeOrganization();
  const std::vector<schedule::Activity*> rows =
      organization ? organization->getActivities() : std::vector<schedule::Activity*>();
  const std::int32_t rowCount = static_cast<std::int32_t>(rows.size());
  // Each phase counts as the rows: walking them, gathering the bundle, the CSV text.
  gauge.start(cut ? "Cutting (activities)" : "Copying (activities)", 3 * rowCount);
  wxTheClipboard->Clear();
  const editing::ActivitySelection& selection = document->getEditedProject().getSelection();
  sources.clear();
  for (const schedule::Activity* activity : rows) {
    if (selection.contains(activity)) sources.push_back(activity);
    gauge.advance();
  }
  gauge.setStep(cut ? "Cutting (relationships)" : "Copying (relationships)");
  prj_convert::ActivityBundle bundle = prj_convert::copyActivities(sources, *storepoint->activityManager, *layout);
  gauge.advance(rowCount);
  std::vector<std::shared_ptr<schedule::Column>> columns;
  for (const schedule::TableColumn& entry : layout->getTableManager().getColumns()) {
    if (entry.column) columns.push_back(entry.column);
  }
  std::string csv = prj_convert::activitiesToCsvText(sources, columns, *storepoint);
  gauge.advance(rowCount);
  return wxTheClipboard->SetData(new ActivityDataObject(std::move(bundle), std::move(csv)));
}

void ClipboardCommands::onEditCopy(wxCommandEvent&) {
  LOG(INFO) << "Entering Edit > Copy";
  {
    ClipboardPass pass;
    pass.put([this](auto& gauge, auto& sources) { return putSelectionOnClipboard(false, gauge, sources); });
  }
  LOG(INFO) << "Leaving Edit > Copy";
}

void ClipboardCommands::onEditCut(wxCommandEvent&) {
  LOG(INFO) << "Entering Edit > Cut";
  {
    ClipboardPass pass;
    // Activities the clipboard did not take are nowhere else: they stay.
    const bool put =
        pass.put([this](auto& gauge, auto& sources) { return putSelectionOnClipboard(true, gauge, sources); });
    if (ProjectDocument* document = context_.document(); put && document != nullptr && !pass.sources().empty()) {
      document->submit(std::make_unique<editing::ActivityDeleteCommand>(pass.sources(), context_.commandMessages()));
    }
  }
  LOG(INFO) << "Leaving Edit > Cut";
}

}  // namespace orvanto
