/*
 * Loads a project under a modal progress window, hands it to the caller's function and turns every
 * exception into a log entry, a message box and a false result. The reader's callbacks drive the
 * window, which is destroyed before `use` or a message box runs.
 */
#include "dialogs/loadprojectforimport.h"

#include "deserializationerror.h"
#include "native/projectfile.h"
#include "projectmanager.h"

#include <glog/logging.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

namespace orvanto {

namespace {

constexpr int kReaderSteps = 11;
constexpr int kWindowWidth = 250;

void tellLoadFailed(wxWindow* parent, const std::string& details) {
  LOG(ERROR) << "Unknown error deserializing project: " << details;
  wxMessageBox("Encountered an error trying to load project.\n\nError Details: " + wxString::FromUTF8(details),
               "Could not open project", wxOK | wxICON_WARNING, parent);
}

}  // namespace

bool loadProjectForImport(wxWindow* parent, const std::filesystem::path& path,
                          const std::function<void(schedule::ProjectManager& project)>& use) {
  // Held by pointer so that it can be destroyed before the function ends. With wxPD_AUTO_HIDE a
  // full gauge does not wait for the user to dismiss it.
  auto window = std::make_unique<wxProgressDialog>("Loading Project", "Loading ...", kReaderSteps, parent,
                                                   wxPD_APP_MODAL | wxPD_AUTO_HIDE);
  window->SetSize(kWindowWidth, window->GetSize().GetHeight());
  int step = 0;
  const prj_convert::ReadProgress shown = [&](const std::string& text) {
    // The toolkit asserts on a value past its range.
    step = std::min(step + 1, kReaderSteps);
    // An eleventh report fills the gauge; a twelfth leaves it at 11 and still changes the text.
    if (window) window->Update(step, wxString::FromUTF8(text));
  };
  // Closed at once, not at the next idle time: the windows it disabled must
  // take input again before a message box shows.
  auto close = [&window] { window.reset(); };
  try {
    std::unique_ptr<schedule::ProjectManager> project = prj_convert::loadProjectFromPath(path, shown);
    close();
    if (!project) {
      wxMessageBox("The file could not be opened for importing", "Import Error", wxOK | wxICON_ERROR, parent);
      return false;
    }
    // The project is destroyed when this block ends, so `use` must not keep pointers into it.
    use(*project);
    return true;
  } catch (const prj_convert::deserialization_user_error& error) {
    // When `use` threw, the window is already gone, and resetting an empty pointer does nothing.
    close();
    LOG(ERROR) << "User visible error deserializing project: " << error.what();
    wxMessageBox(wxString::FromUTF8(error.what()), "Could not open project", wxOK | wxICON_WARNING, parent);
  } catch (const std::exception& error) {
    close();
    tellLoadFailed(parent, error.what());
  } catch (...) {
    close();
    tellLoadFailed(parent, "an error of unknown kind");
  }
  return false;
}

}  // namespace orvanto
