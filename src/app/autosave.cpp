#include "app/autosave.h"

#include "app/mainorvantoframe.h"
#include "app/orvantoapp.h"
#include "app/orvantostatusbar.h"
#include "app/settingsstore.h"
#include "document/autosavepass.h"
#include "document/projectdocument.h"

#include <wx/docview.h>

namespace orvanto {

namespace {

class StatusBarProgress : public AutoSaveProgress {
 public:
  void show(const std::string& text, int range) override {
    if (OrvantoStatusBar* bar = getMainStatusBar()) {
      bar->showProgress();
      bar->setProgressText(wxString::FromUTF8(text));
      bar->setProgressRange(range);
    }
  }
  void setValue(int value) override {
    if (OrvantoStatusBar* bar = getMainStatusBar()) bar->setProgressValue(value);
  }
  void hide() override {
    if (OrvantoStatusBar* bar = getMainStatusBar()) bar->hideProgress();
  }
};

}  // namespace

void autoSaveOpenDocuments(OrvantoApp& app) {
  SettingsStore& settings = app.settings();
  AutoSaveSettings chosen;
  chosen.enabled = app.isAutoSaveEnabled();
  chosen.folder = settings.getStringSetting("autosave.path").value_or("");
  chosen.maximumCopies = [&settings] { return settings.getIntSetting("autosave.maximum_project_backups").value_or(6); };
  chosen.maximumDayAge = settings.getIntSetting("autosave.maximum_day_age").value_or(90);
  chosen.compress = settings.getBoolSetting("autosave.use_compression").value_or(true);

  std::vector<OpenProject> documents;
  if (wxDocManager* manager = wxDocManager::GetDocumentManager()) {
    for (wxDocument* open : manager->GetDocumentsVector()) {
      auto* document = dynamic_cast<ProjectDocument*>(open);
      if (document == nullptr) continue;
      // A document gets its view once its project is read; before that its
      // open may be waiting in a dialog whose event loop let the timer fire.
      const bool loaded = document->GetFirstView() != nullptr;
      documents.push_back({std::filesystem::path(document->GetFilename().utf8_string()), document->IsModified(),
                           loaded ? &document->getProjectManager() : nullptr});
    }
  }
  StatusBarProgress progress;
  AutoSavePass(std::move(chosen), progress).run(documents);
}

}  // namespace orvanto
