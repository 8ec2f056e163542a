#pragma once
// The steps every export of a document shares: asking for the target file,
// writing it so that the path holds either its old bytes or the whole new
// file, and telling the planner when that failed.
//
//   const ExportFileType mpx{"Export MPX File...", "MPX Files|*.mpx", ".mpx"};
//   const std::optional<std::filesystem::path> path = askExportPath(mainFrame, mpx);
//   if (!path) return false;                                  // cancelled
//   const ExportOutcome outcome = writeStreamExport(*path, [&](std::ostream& out) { return write(out); });
//   return reportExportOutcome(outcome, mainFrame);
//
// GUI thread only.

#include "files.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <streambuf>
#include <string>

class wxWindow;

namespace orvanto {

// How an export's file dialog asks, and the extension a chosen name without
// one gets.
struct ExportFileType {
  const char* title;
  const char* filter;
  const char* extension;
};

// The toolkit's file dialog over `parent` (save, confirm overwrite, window
// name "filedlg"), then the extension added when the chosen name has none;
// none when the planner cancelled.
std::optional<std::filesystem::path> askExportPath(wxWindow* parent, const ExportFileType& type);

enum class ExportOutcome {
  Written,
  // Nothing could be made at the path: the folder refuses a new file, or the
  // file there may not be written.
  CouldNotOpen,
  // The writer or the disk failed; the path holds what it held before.
  CouldNotWrite,
};

// Writes what the writer puts on the stream through a temporary file beside
// `path`, each "\n" reaching the file as CR LF; the file takes the path's name
// only once the writer answered true and every byte is on the disk. `write`
// replaces the system's write(2) (tests make it fail).
using StreamWriter = std::function<bool(std::ostream&)>;
ExportOutcome writeStreamExport(const std::filesystem::path& path, const StreamWriter& writer,
                                const platform::WriteCall& write = {});

// For writers that open their file themselves: they write a new file at the
// path they are handed, beside `path`, which is renamed onto `path` only when
// they answer true; otherwise it is removed.
using PathWriter = std::function<bool(const std::filesystem::path&)>;
ExportOutcome writePathExport(const std::filesystem::path& path, const PathWriter& writer);

// True for Written. Otherwise shows "Could not open file for writing." or
// "Could not write file." under "Export Error" with the error icon over
// `parent`, and answers false.
bool reportExportOutcome(ExportOutcome outcome, wxWindow* parent);

// A stream buffer that hands its bytes on in large pieces, each "\n" as
// "\r\n". Once the sink refuses, every later output fails, so the stream
// writing through it goes bad.
class CrLfSinkBuffer : public std::streambuf {
 public:
  using Sink = std::function<bool(std::string_view)>;
  explicit CrLfSinkBuffer(Sink sink);
  CrLfSinkBuffer(const CrLfSinkBuffer&) = delete;
  CrLfSinkBuffer& operator=(const CrLfSinkBuffer&) = delete;

  // Hands on what is held; false when the sink refused this or anything before.
  bool finish();
  bool failed() const { return failed_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* data, std::streamsize count) override;
  int sync() override;

 private:
  bool handOn();

  Sink sink_;
  std::string held_;
  bool failed_ = false;
};

}  // namespace orvanto
