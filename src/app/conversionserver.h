#pragma once
// Starting the local conversion server that developers run beside the program
// (the developer menu's command). The program is started with an argument
// vector, never through a shell, so nothing in the settings is interpreted:
//
//   conversionServerCommand("39645", "/opt/convertserver")   // {"/opt/convertserver", "--port=39645"}
//   startConversionServer(settings);                         // not watched afterwards

#include <optional>
#include <string>
#include <vector>

namespace orvanto {

class SettingsStore;

// The server's argument vector: the path and "--port=<port>". None, logged at
// ERROR "Could not get convertserver address or port from settings" with the
// reason, when either is missing, the port is not a whole number from 1 to
// 65535 (digits only), or the path is not an existing executable file.
std::optional<std::vector<std::string>> conversionServerCommand(const std::optional<std::string>& port,
                                                                const std::optional<std::string>& path);

// Reads "developer.convertserver.port" and "developer.convertserver.path" and
// starts that program asynchronously. Answers whether it was started.
bool startConversionServer(const SettingsStore& settings);

}  // namespace orvanto
