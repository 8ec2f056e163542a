/*
 * Turns the port and path settings into an argument vector and hands it to the launcher. Both
 * settings are checked first, and a refusal is logged with its reason and returned as an empty
 * optional, so a missing or malformed setting starts nothing.
 */
#include "app/conversionserver.h"

#include "decimaltext.h"
#include "ground/launcher.h"
#include "ground/settingsstore.h"
#include "processes.h"

#include <glog/logging.h>

#include <system_error>

namespace orvanto {

namespace {

// Signs::None refuses a leading sign, so "+80" fails as "-80" does. Text that is not an integer
// gives an empty optional, while 0 and 65536 are read but fall outside the range.
bool isPortNumber(const std::string& text) {
  const std::optional<int> port = base::readInteger<int>(text, {.signs = base::Signs::None});
  return port && *port >= 1 && *port <= 65535;
}

// Logs the reason and returns the empty result, so each check in conversionServerCommand can end
// in one return.
std::optional<std::vector<std::string>> refuse(const std::string& reason) {
  LOG(ERROR) << "Could not get convertserver address or port from settings (" << reason << ")";
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::string>> conversionServerCommand(const std::optional<std::string>& port,
                                                                const std::optional<std::string>& path,
                                                                const std::filesystem::path& applicationFolder) {
  if (!port || !path) return refuse("not set");
  if (!isPortNumber(*port)) return refuse("port '" + *port + "' is not a number from 1 to 65535");
  // Relative to the current folder, the setting would name a different
  // program depending on where the program was started from.
  const std::filesystem::path given(*path);
  // An absolute path is passed on exactly as set. An empty path counts as relative and yields the
  // application folder itself.
  const std::string program = given.is_relative() ? (applicationFolder / given).string() : *path;
  if (!platform::isExecutableFile(program)) return refuse("'" + program + "' is not an executable file");
  return std::vector<std::string>{program, "--port=" + *port};
}

bool startConversionServer(const SettingsStore& settings, const std::filesystem::path& applicationFolder) {
  const auto command =
      conversionServerCommand(settings.getStringSetting("developer.convertserver.port"),
                              settings.getStringSetting("developer.convertserver.path"), applicationFolder);
  // The reason is already in the log by now.
  if (!command) return false;
  std::error_code error;
  if (!launcher().startProgram(*command, error)) {
    LOG(ERROR) << "Could not start the conversion server '" << command->front() << "': " << error.message();
    return false;
  }
  return true;
}

}  // namespace orvanto
