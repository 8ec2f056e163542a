#include "app/importguard.h"

#include "ground/orvantostatusbar.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

namespace orvanto {

void StatusBarPanel::setText(const std::string& text) {
  if (statusBar_ != nullptr) statusBar_->setProgressText(wxString::FromUTF8(text));
}

void StatusBarPanel::setThousandths(std::int32_t thousandths) {
  if (statusBar_ != nullptr) statusBar_->setProgressValue(thousandths);
}

bool StatusBarPanel::isCancelRequested() { return statusBar_ != nullptr && statusBar_->isCancelRequested(); }

ImportGuard::ImportGuard(wxFrame& frame, wxWindow& importWindow)
    : frame_(frame),
      statusBar_(dynamic_cast<OrvantoStatusBar*>(frame.GetStatusBar())),
      panel_(statusBar_),
      otherWindows_(std::make_unique<wxWindowDisabler>(&frame, &importWindow)) {
  disableFrameInput(frame);
  frame_.Bind(wxEVT_CLOSE_WINDOW, &ImportGuard::onFrameClose, this);
  if (statusBar_ != nullptr) {
    // A click left over from an earlier run must not stop this one.
    statusBar_->isCancelRequested();
    statusBar_->setProgressText(wxEmptyString);
    statusBar_->setProgressRange(base::Progress::kFractionSteps);
    statusBar_->setProgressValue(0);
    statusBar_->showCancel(true);
    statusBar_->showProgress();
  }
}

ImportGuard::~ImportGuard() {
  if (statusBar_ != nullptr) {
    statusBar_->hideProgress();
    statusBar_->showCancel(false);
    statusBar_->isCancelRequested();
  }
  frame_.Unbind(wxEVT_CLOSE_WINDOW, &ImportGuard::onFrameClose, this);
  for (const auto& [bar, position] : disabledMenus_) {
    if (bar) bar->EnableTop(position, true);
  }
  for (const wxWeakRef<wxWindow>& window : disabledWindows_) {
    if (window) window->Enable();
  }
  otherWindows_.reset();
}

void ImportGuard::disableFrameInput(wxFrame& frame) {
  const auto disableWindow = [this](wxWindow* window) {
    if (window == nullptr || !window->IsEnabled()) return;
    window->Disable();
    disabledWindows_.emplace_back(window);
  };
  const auto disableMenus = [this](wxMenuBar* bar) {
    if (bar == nullptr) return;
    for (std::size_t position = 0; position < bar->GetMenuCount(); ++position) {
      if (!bar->IsEnabledTop(position)) continue;
      bar->EnableTop(position, false);
      disabledMenus_.emplace_back(bar, position);
    }
  };
  disableMenus(frame.GetMenuBar());
  disableWindow(frame.GetToolBar());
  if (auto* parent = dynamic_cast<wxMDIParentFrame*>(&frame)) {
    if (wxMDIClientWindowBase* client = parent->GetClientWindow()) {
      // Each project window has its menu bar of its own.
      for (wxWindow* child : client->GetChildren()) {
        if (auto* project = dynamic_cast<wxFrame*>(child)) disableMenus(project->GetMenuBar());
      }
      disableWindow(client);
    }
  }
}

void ImportGuard::yield() {
  // Paints and input only: a timer (auto-save's, say) must not start other
  // work on the project windows halfway through the import.
  constexpr long kPaintsAndInput = wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT;
  if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
    loop->YieldFor(kPaintsAndInput);
    return;
  }
  // Outside the main loop (before it runs, or in a test), as the toolkit's own
  // Yield does then.
  const std::unique_ptr<wxEventLoopBase> temporary(wxTheApp->GetTraits()->CreateEventLoop());
  temporary->YieldFor(kPaintsAndInput);
}

void ImportGuard::onFrameClose(wxCloseEvent& event) {
  // The import is still using the frame's windows.
  if (event.CanVeto()) {
    event.Veto();
    return;
  }
  event.Skip();
}

}  // namespace orvanto
