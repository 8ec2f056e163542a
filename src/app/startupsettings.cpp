/*
 * Turns the settings store into what start-up needs: a yes or no on loading, a window title and a
 * timer interval. The title and the interval are read from the store as it stands, so loading has
 * to come first. Only an XML parse error is explained to the user; a plain false from the store is
 * passed on without a message, and other exceptions leave the function.
 */
#include "app/startupsettings.h"

#include "ground/programversion.h"
#include "ground/settingsstore.h"

#include <glog/logging.h>
#include <wx/msgdlg.h>
#include <boost/property_tree/xml_parser.hpp>

#include <limits>

namespace orvanto {

namespace {

constexpr int kDefaultAutoSaveSeconds = 600;
// With a 32-bit int this is 2147483: times 1000 that gives 2147483000, which still fits, while
// 2147484 seconds would overflow.
constexpr int kLargestAutoSaveSeconds = std::numeric_limits<int>::max() / 1000;

}  // namespace

bool loadSettingsOrExplain(SettingsStore& settings, wxWindow* parent) {
  try {
    return settings.loadSettings();
  } catch (const boost::property_tree::xml_parser_error& error) {
    LOG(ERROR) << "Could not load the settings: " << error.what();
    const wxString text =
        wxString::Format("The settings file\n\n%s\n\ncould not be read: %s (line %lu).",
                         wxString::FromUTF8(error.filename()), wxString::FromUTF8(error.message()), error.line());
    wxMessageBox(text, wxString::FromUTF8(std::string(kApplicationName)), wxOK | wxICON_ERROR, parent);
    return false;
  }
}

std::string mainWindowTitle(const SettingsStore& settings) {
  const std::string edition = settings.getStringSetting("edition").value_or(std::string(kStandardEdition));
  return titleWithEdition(ProgramVersion::running().appTitle(), edition);
}

int autoSaveIntervalSeconds(const SettingsStore& settings) {
  const auto seconds = settings.getIntSetting("autosave.seconds_between");
  if (seconds && *seconds >= 1 && *seconds <= kLargestAutoSaveSeconds) return *seconds;
  LOG(WARNING) << "The auto-save interval "
               << (seconds ? std::to_string(*seconds) + " seconds" : std::string("setting is missing"))
               << " cannot be used; using " << kDefaultAutoSaveSeconds << " seconds";
  return kDefaultAutoSaveSeconds;
}

}  // namespace orvanto
