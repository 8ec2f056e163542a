#pragma once
// Starting the local conversion server that developers run beside the program
// (the developer menu's command). The program is started with an argument
// vector, never through a shell, so nothing in the settings is interpreted. A
// relative path names a program in the application's folder, wherever the
// program was started from:
//
//   conversionServerCommand("39645", "/opt/convertserver", appFolder)   // {"/opt/convertserver", "--port=39645"}
//   conversionServerCommand("39645", "bin/convertserver", "/opt/orvanto")
//                                                  // {"/opt/orvanto/bin/convertserver", "--port=39645"}
//   startConversionServer(settings, appFolder);    // not watched afterwards

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvanto {

class SettingsStore;

// The server's argument vector: the path (a relative one joined to
// `applicationFolder`) and "--port=<port>". None, logged at ERROR "Could not
// get convertserver address or port from settings" with the reason, when
// either is missing, the port is not a whole number from 1 to 65535 (digits
// only), or the path is not an existing executable file.
std::optional<std::vector<std::string>> conversionServerCommand(const std::optional<std::string>& port,
                                                                const std::optional<std::string>& path,
                                                                const std::filesystem::path& applicationFolder);

// Reads "developer.convertserver.port" and "developer.convertserver.path" and
// starts that program asynchronously through the launcher. Answers whether
// it was started.
bool startConversionServer(const SettingsStore& settings, const std::filesystem::path& applicationFolder);

}  // namespace orvanto
