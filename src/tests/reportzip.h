#pragma once
// What a report upload carried, read back as the report service would read
// it: the one archive of the multipart body, then the archive's entries with
// their comments.
//
//   const std::optional<std::string> archive = reportArchiveOf(body, contentType);
//   const ReportZipEntries entries = unzipReport(*archive);   // "version.txt" -> {"4.6.0.0", "version information"}

#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace reporttest {

struct ReportZipEntry {
  std::string bytes;
  std::string comment;
};
using ReportZipEntries = std::map<std::string, ReportZipEntry>;

// The archive of `body` when the body is exactly the one part the report
// upload sends under the content type's boundary; none when its framing is
// anything else.
inline std::optional<std::string> reportArchiveOf(std::string_view body, std::string_view contentType) {
  constexpr std::string_view kPrefix = "multipart/form-data; boundary=";
  if (!contentType.starts_with(kPrefix)) return std::nullopt;
  const std::string boundary(contentType.substr(kPrefix.size()));
  const std::string opening = "--" + boundary + "\r\n";
  const std::string closing = "\r\n--" + boundary + "--\r\n";
  if (!body.starts_with(opening) || !body.ends_with(closing)) return std::nullopt;
  const std::size_t headersEnd = body.find("\r\n\r\n");
  if (headersEnd == std::string_view::npos) return std::nullopt;
  const std::size_t start = headersEnd + 4;
  if (start > body.size() - closing.size()) return std::nullopt;
  return std::string(body.substr(start, body.size() - closing.size() - start));
}

// The archive's entries by name; an archive that cannot be read gives the
// entries before the fault.
inline ReportZipEntries unzipReport(const std::string& archive) {
  ReportZipEntries entries;
  wxMemoryInputStream in(archive.data(), archive.size());
  wxZipInputStream zip(in);
  for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
    std::string bytes;
    char buffer[4096];
    while (zip.Read(buffer, sizeof buffer).LastRead() > 0) bytes.append(buffer, zip.LastRead());
    entries[entry->GetName().utf8_string()] = {bytes, entry->GetComment().utf8_string()};
  }
  return entries;
}

}  // namespace reporttest
