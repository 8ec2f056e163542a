#include "view/statusbarprogress.h"

#include "ground/orvantostatusbar.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stattext.h>

namespace orvanto {

namespace {

OrvantoStatusBar* progressBar() {
  auto* frame = wxDynamicCast(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxFrame);
  return frame ? dynamic_cast<OrvantoStatusBar*>(frame->GetStatusBar()) : nullptr;
}

}  // namespace

void CommandStatusBarProgress::show() {
  if (OrvantoStatusBar* bar = progressBar()) bar->showProgress();
}

void CommandStatusBarProgress::setProgress(const std::string& step, std::int32_t range, std::int32_t value) {
  OrvantoStatusBar* bar = progressBar();
  if (bar == nullptr) return;
  // The gauge first, so that a new caption never shows beside the value of
  // the work before; an unchanged caption is neither laid out nor painted again.
  bar->setProgressRange(range);
  bar->setProgressValue(value);
  const wxString caption = wxString::FromUTF8(step);
  if (bar->getProgressText()->GetLabel() != caption) bar->setProgressText(caption);
}

void CommandStatusBarProgress::hide() {
  if (OrvantoStatusBar* bar = progressBar()) bar->hideProgress();
}

}  // namespace orvanto
