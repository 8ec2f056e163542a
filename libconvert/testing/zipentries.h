#pragma once
// The files inside a zip archive (an xlsx workbook, for one), read back by the
// tests that check what a writer packed. Stored and deflated entries only; no
// zip64, no encryption.
//
//   const auto entries = converttest::readZipEntries(bytes);   // none: not a zip archive
//   const std::string& workbook = entries->at("xl/workbook.xml");

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace converttest {

// Every entry's name and contents; none when the archive is damaged, an
// entry's method is unknown or its contents do not match its CRC.
std::optional<std::map<std::string, std::string>> readZipEntries(std::string_view archive);

// The file's bytes; empty when it cannot be read.
std::string readWholeFile(const std::string& path);

}  // namespace converttest
