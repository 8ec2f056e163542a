/*
 * Writes exports so that the target is replaced only by a finished file. Stream writers go through
 * CrLfSinkBuffer, which converts line ends and passes large blocks to the atomic write; writers
 * that need a path fill a temporary file beside the target, which is then renamed onto it. Both
 * routes check the target first and end in an ExportOutcome, which reportExportOutcome shows to
 * the planner if it is a failure.
 */
#include "document/exportfile.h"

#include "files.h"
#include "ground/atomicfilewrite.h"
#include "ground/wxconversions.h"

#include <glog/logging.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <stdexcept>
#include <system_error>

namespace orvanto {

namespace {

namespace fs = std::filesystem;

// Large enough that a big export reaches the disk in few writes.
constexpr std::size_t kHandOnSize = 1 << 16;

// A file already at the path that the planner may not replace, or a folder
// under that name: the export stops before anything is made.
bool targetRefusesWriting(const fs::path& path) {
  std::error_code error;
  // Follows symbolic links, so a link is judged by its destination. A status that cannot be read
  // counts as no file, which leaves the verdict to the write itself.
  const fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) return false;
  if (fs::is_directory(status)) return true;
  return !platform::mayWriteTo(path);
}

}  // namespace

std::optional<fs::path> askExportPath(wxWindow* parent, const ExportFileType& type) {
  wxFileDialog dialog(parent, type.title, wxEmptyString, wxEmptyString, type.filter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                      wxDefaultPosition, wxDefaultSize, "filedlg");
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return fs::path(ensureExtension(dialog.GetPath().utf8_string(), type.extension));
}

ExportOutcome writeStreamExport(const fs::path& path, const StreamWriter& writer, const platform::WriteCall& write) {
  if (targetRefusesWriting(path)) {
    LOG(ERROR) << "Cannot write the export to " << std::quoted(path.string());
    return ExportOutcome::CouldNotOpen;
  }
  // Set once the contents are asked for, which happens only after the temporary file was created;
  // this tells a failed write from a failed open.
  bool opened = false;
  bool written = false;
  // A writer's exception must not reach the event loop, which would end the program.
  try {
    written = writeFileAtomically(
        path,
        [&](const FileSink& put) {
          opened = true;
          CrLfSinkBuffer buffer(put);
          std::ostream out(&buffer);
          const bool complete = writer(out);
          // finish comes first because it hands on the last held bytes, which flushing the stream
          // does not do.
          return buffer.finish() && complete && out.good();
        },
        ExistingFile::Replace, write);
  } catch (const std::exception& failure) {
    LOG(ERROR) << "The export to " << std::quoted(path.string()) << " failed: " << failure.what();
    return ExportOutcome::CouldNotWrite;
  }
  if (written) return ExportOutcome::Written;
  return opened ? ExportOutcome::CouldNotWrite : ExportOutcome::CouldNotOpen;
}

ExportOutcome writePathExport(const fs::path& path, const PathWriter& writer) {
  if (targetRefusesWriting(path)) {
    LOG(ERROR) << "Cannot write the export to " << std::quoted(path.string());
    return ExportOutcome::CouldNotOpen;
  }
  std::optional<TemporaryFile> temporary = createTemporaryBeside(path);
  if (!temporary) return ExportOutcome::CouldNotOpen;
  // Only the name is needed from here on; the writer opens the path itself.
  temporary->file.close();
  bool written = false;
  try {
    written = writer(temporary->path);
  } catch (const std::exception& failure) {
    // written is still false here, so the temporary file is removed below.
    LOG(ERROR) << "The export to " << std::quoted(path.string()) << " failed: " << failure.what();
  }
  if (written) {
    if (const std::error_code error = platform::renameReplacing(temporary->path, path)) {
      LOG(ERROR) << "Could not move the export onto " << std::quoted(path.string()) << ": " << error.message();
      written = false;
    }
  }
  if (!written) {
    std::error_code ignored;
    fs::remove(temporary->path, ignored);
    return ExportOutcome::CouldNotWrite;
  }
  return ExportOutcome::Written;
}

bool reportExportOutcome(ExportOutcome outcome, wxWindow* parent) {
  switch (outcome) {
    case ExportOutcome::Written:
      return true;
    case ExportOutcome::CouldNotOpen:
      wxMessageBox("Could not open file for writing.", "Export Error", wxOK | wxICON_ERROR, parent);
      return false;
    case ExportOutcome::CouldNotWrite:
      wxMessageBox("Could not write file.", "Export Error", wxOK | wxICON_ERROR, parent);
      return false;
  }
  return false;
}

// Two spare bytes let a line end go over the mark without reallocating: 65535 held bytes plus CR
// LF make 65537.
CrLfSinkBuffer::CrLfSinkBuffer(Sink sink) : sink_(std::move(sink)) { held_.reserve(kHandOnSize + 2); }

bool CrLfSinkBuffer::handOn() {
  if (failed_) return false;
  // One refusal is final: later calls fail without reaching the sink, so no bytes follow a gap.
  if (!held_.empty() && !sink_(held_)) failed_ = true;
  held_.clear();
  return !failed_;
}

bool CrLfSinkBuffer::finish() { return handOn(); }

CrLfSinkBuffer::int_type CrLfSinkBuffer::overflow(int_type c) {
  // End-of-file means there is no character to store; success must then be reported as some other
  // value.
  if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? traits_type::not_eof(c) : c;
  const char ch = traits_type::to_char_type(c);
  return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize CrLfSinkBuffer::xsputn(const char* data, std::streamsize count) {
  if (failed_) return 0;
  const char* end = data + count;
  // "a\nb" is held as four bytes, a, CR, LF, b. A writer must send bare line feeds, since CR LF
  // would come out as CR CR LF.
  for (const char* at = data; at != end;) {
    const char* lineEnd = std::find(at, end, '\n');
    held_.append(at, lineEnd);
    if (lineEnd != end) {
      held_ += "\r\n";
      ++lineEnd;
    }
    at = lineEnd;
    // Checked after each line or last piece, so a longer line is held whole before it is handed
    // on.
    if (held_.size() >= kHandOnSize && !handOn()) return 0;
  }
  return count;
}

// Hands nothing on, so a writer that flushes after every line still causes few disk writes; it
// only reports an earlier failure.
int CrLfSinkBuffer::sync() { return failed_ ? -1 : 0; }

}  // namespace orvanto
