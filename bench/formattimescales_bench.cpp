// The Format window's Timescale page over a real project view of a generated,
// scheduled schedule of 10k and 100k activities, in a real toolkit (run under
// xvfb-run).
//
// BM_TimescaleTierChange: the planner picks another unit in tier 2's Display
// choice, as the toolkit delivers it: the page's working copy written, the
// document marked, every tier's controls shown again and the preview header
// rebuilt and measured. The unit goes back and forth between weeks and months
// so that each change is one.
#include "benchsizes.h"
#include "dialogs/formattimescalesdlg.h"
#include "dialogs/timescaletier.h"
#include "document/projectdocument.h"
#include "generatedschedule.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "storepoint.h"
#include "uuid.h"
#include "view/formatwindowhost.h"
#include "view/projecttemplate.h"
#include "view/projectview.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/docmdi.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <array>
#include <filesystem>
#include <memory>

namespace {

std::unique_ptr<schedule::ProjectManager> generatedProject(std::int32_t activities) {
  auto project = std::make_unique<schedule::ProjectManager>();
  std::unique_ptr<schedule::Storepoint> storepoint = generateScheduledStorepoint(activities, "Current");
  const schedule::Uuid storepointUuid = storepoint->uuid;
  project->addStorepoint(std::move(storepoint));
  auto layout = std::make_unique<schedule::Layout>("Timescale", schedule::newUuid());
  const schedule::Uuid layoutUuid = layout->getUuid();
  layout->setActiveStorepoint(storepointUuid, "Current");
  project->addLayout(std::move(layout));
  project->setActiveLayout(layoutUuid);
  return project;
}

void pumpEvents() {
  wxYield();
  // Windows destroyed meanwhile go at idle time.
  wxTheApp->ProcessIdle();
}

// The generated project in its view, as the program opens one, and the
// Timescale page on a notebook in a dialog over it, as the Format window
// holds it.
class TimescalePageWindow {
 public:
  explicit TimescalePageWindow(std::int32_t activities) {
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
    manager_ = std::make_unique<wxDocManager>();
    // The manager owns it.
    new orvanto::ProjectTemplate(manager_.get(), wxCLASSINFO(orvanto::ProjectDocument),
                                 wxCLASSINFO(orvanto::ProjectView));
    parent_ =
        new wxDocMDIParentFrame(manager_.get(), nullptr, wxID_ANY, "Orvanto", wxDefaultPosition, wxSize(1200, 900));
    parent_->CreateStatusBar(5);
    wxTheApp->SetTopWindow(parent_);
    parent_->Show();
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "formattimescales_bench.ovx";
    document_ = dynamic_cast<orvanto::ProjectDocument*>(
        manager_->CreateDocument(wxString::FromUTF8(path.string()), wxDOC_NEW | wxDOC_SILENT));
    if (document_ == nullptr) return;
    document_->setProjectManager(generatedProject(activities));
    view_ = dynamic_cast<orvanto::ProjectView*>(document_->GetDocumentTemplate()->CreateView(document_));
    if (view_ == nullptr) return;
    view_->postHint(editing::ProjectViewUpdateHints::ReorganizedAll, "document opened");
    pumpEvents();
    host_ = std::make_unique<orvanto::FormatWindowHost>(view_->getMenuContext());
    dialog_ = new wxDialog(parent_, wxID_ANY, "Format", wxDefaultPosition, wxSize(600, 500),
                           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* notebook = new wxNotebook(dialog_, 10000);
    page = new orvanto::FormatTimescalesDlg(*host_, notebook);
    notebook->AddPage(page, "Timescale");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(notebook, 1, wxEXPAND);
    dialog_->SetSizer(sizer);
    dialog_->Show();
    pumpEvents();
  }
  ~TimescalePageWindow() {
    if (dialog_ != nullptr) dialog_->Destroy();
    pumpEvents();
    if (document_ != nullptr) {
      for (const auto& layout : document_->getProjectManager().getLayouts()) layout->setModified(false);
      document_->Modify(false);
    }
    manager_->CloseDocuments(true);
    wxTheApp->SetTopWindow(nullptr);
    parent_->Destroy();
    pumpEvents();
  }
  TimescalePageWindow(const TimescalePageWindow&) = delete;
  TimescalePageWindow& operator=(const TimescalePageWindow&) = delete;

  orvanto::FormatTimescalesDlg* page = nullptr;

 private:
  std::unique_ptr<wxDocManager> manager_;
  wxDocMDIParentFrame* parent_ = nullptr;
  orvanto::ProjectDocument* document_ = nullptr;
  orvanto::ProjectView* view_ = nullptr;
  std::unique_ptr<orvanto::FormatHost> host_;
  wxDialog* dialog_ = nullptr;
};

// The planner picks `item` in the choice: the selection moves and the
// choice raises its event.
void pick(wxChoice& choice, int item) {
  choice.SetSelection(item);
  wxCommandEvent event(wxEVT_CHOICE, choice.GetId());
  event.SetEventObject(&choice);
  event.SetInt(item);
  event.SetString(choice.GetString(item));
  choice.ProcessWindowEvent(event);
}

void BM_TimescaleTierChange(benchmark::State& state) {
  TimescalePageWindow window(static_cast<std::int32_t>(state.range(0)));
  if (window.page == nullptr) {
    state.SkipWithError("the view was not made");
    return;
  }
  wxChoice& display = *window.page->getTier(1)->getDisplay();
  const std::array<int, 2> items = {display.FindString("Weeks"), display.FindString("Months")};
  std::size_t turn = 0;
  for (auto _ : state) pick(display, items[turn++ & 1U]);
  const schedule::BaseUnit last = window.page->getWorkingTiers().tiers[1].unit;
  const schedule::BaseUnit expected = (turn & 1U) != 0 ? schedule::BaseUnit::Weeks : schedule::BaseUnit::Months;
  if (last != expected) state.SkipWithError("the tier did not follow the choice");
  state.counters["activities"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_TimescaleTierChange)
    ->ArgName("activities")
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMillisecond);

}  // namespace
