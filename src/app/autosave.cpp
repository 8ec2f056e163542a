/*
 * Gathers the auto-save settings and the facts of each open project document, then hands both to a
 * headless pass that reports through the main status bar. The progress adapter does nothing
 * without a status bar, so its calls need no check by the pass.
 */
#include "app/autosave.h"

#include "app/mainorvantoframe.h"
#include "app/orvantoapp.h"
#include "document/projectdocument.h"
#include "ground/orvantostatusbar.h"
#include "ground/settingsstore.h"

#include <wx/docview.h>

namespace orvanto {

void StatusBarProgress::show(const std::string& text, int range) {
  if (bar_ == nullptr) return;
  bar_->showProgress();
  bar_->setProgressText(wxString::FromUTF8(text));
  bar_->setProgressRange(range);
}

void StatusBarProgress::setValue(int value) {
  if (bar_ != nullptr) bar_->setProgressValue(value);
}

void StatusBarProgress::hide() {
  if (bar_ != nullptr) bar_->hideProgress();
}

void autoSaveOpenDocuments(OrvantoApp& app) {
  SettingsStore& settings = app.settings();
  AutoSaveSettings chosen;
  chosen.enabled = app.isAutoSaveEnabled();
  chosen.folder = settings.getStringSetting("autosave.path").value_or("");
  // Passed as a function, so the setting is read at each call and not once here; 6 applies when it
  // is unset. It refers to the app's settings store, which must outlive it.
  chosen.maximumCopies = [&settings] { return settings.getIntSetting("autosave.maximum_project_backups").value_or(6); };
  chosen.maximumDayAge = settings.getIntSetting("autosave.maximum_day_age").value_or(90);
  chosen.compress = settings.getBoolSetting("autosave.use_compression").value_or(true);

  std::vector<OpenProject> documents;
  // Without a document manager the list stays empty and the pass still runs.
  if (wxDocManager* manager = wxDocManager::GetDocumentManager()) {
    for (wxDocument* open : manager->GetDocumentsVector()) {
      // The manager may hold other kinds of document; the cast leaves those out.
      auto* document = dynamic_cast<ProjectDocument*>(open);
      if (document == nullptr) continue;
      // A document gets its view once its project is read; before that its
      // open may be waiting in a dialog whose event loop let the timer fire.
      const bool loaded = document->GetFirstView() != nullptr;
      // A document still being read keeps its place in the list with its path and modified flag,
      // but gets a null project.
      documents.push_back({std::filesystem::path(document->GetFilename().utf8_string()), document->IsModified(),
                           loaded ? &document->getProjectManager() : nullptr});
    }
  }
  StatusBarProgress progress(getMainStatusBar());
  AutoSavePass(std::move(chosen), progress).run(documents);
}

}  // namespace orvanto
