#include "app/conversionserver.h"

#include "app/settingsstore.h"
#include "decimaltext.h"

#include <glog/logging.h>
#include <unistd.h>
#include <wx/utils.h>

#include <filesystem>
#include <system_error>

namespace orvanto {

namespace {

bool isPortNumber(const std::string& text) {
  const std::optional<int> port = base::readInteger<int>(text, {.signs = base::Signs::None});
  return port && *port >= 1 && *port <= 65535;
}

bool isExecutableFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<std::vector<std::string>> refuse(const std::string& reason) {
  LOG(ERROR) << "Could not get convertserver address or port from settings (" << reason << ")";
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::string>> conversionServerCommand(const std::optional<std::string>& port,
                                                                const std::optional<std::string>& path) {
  if (!port || !path) return refuse("not set");
  if (!isPortNumber(*port)) return refuse("port '" + *port + "' is not a number from 1 to 65535");
  if (!isExecutableFile(*path)) return refuse("'" + *path + "' is not an executable file");
  return std::vector<std::string>{*path, "--port=" + *port};
}

bool startConversionServer(const SettingsStore& settings) {
  const auto command = conversionServerCommand(settings.getStringSetting("developer.convertserver.port"),
                                               settings.getStringSetting("developer.convertserver.path"));
  if (!command) return false;
  std::vector<wxString> arguments;
  for (const std::string& argument : *command) arguments.push_back(wxString::FromUTF8(argument));
  std::vector<const wchar_t*> argv;
  for (const wxString& argument : arguments) argv.push_back(argument.wc_str());
  argv.push_back(nullptr);
  const long pid = wxExecute(argv.data(), wxEXEC_ASYNC);
  if (pid <= 0) LOG(ERROR) << "Could not start the conversion server '" << command->front() << "'";
  return pid > 0;
}

}  // namespace orvanto
