#pragma once
// Answers the next file dialog of a wxTEST_DIALOG block with a path (or
// Cancel without one) and keeps what the dialog offered, so that a test can
// check how the planner was asked:
//
//   guitest::OfferedFile offered;
//   wxTEST_DIALOG(command(command::ExportDot), guitest::FileAnswer(folder / "plan.gv", offered));
//   EXPECT_EQ(offered.wildcard, "DOT Files|*.gv");

#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/testing.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <utility>

namespace guitest {

// What a file dialog offered before it was answered.
struct OfferedFile {
  wxString message;
  wxString wildcard;
  // The folder and file it proposed.
  wxString folder;
  wxString file;
  long style = 0;
};

// Chooses `path` in `dialog` and waits until the dialog answers it. The
// toolkit selects a file only once it has read the file's folder, in the
// background; on a machine loaded with other test programs that can take
// seconds, so only a hang may end the wait. A failure names the path. An open
// dialog never selects a file that does not exist (it then answers no path),
// so there is nothing to wait for.
inline void choosePath(wxFileDialog& dialog, const wxString& path) {
  dialog.SetPath(path);
  if (!dialog.HasFlag(wxFD_SAVE) && !std::filesystem::exists(std::filesystem::path(path.utf8_string()))) return;
  EXPECT_TRUE(wxtest::pumpUntil([&] { return dialog.GetPath() == path; }, std::chrono::minutes(1)))
      << "the file dialog did not take " << path << "; it holds " << dialog.GetPath();
}

// Notes what `dialog` offers, then chooses `path` in it once the toolkit has
// taken it: wxID_OK, or wxID_CANCEL when there is no path.
inline int answerFileDialog(wxFileDialog& dialog, const std::optional<std::filesystem::path>& path,
                            OfferedFile& offered) {
  offered.message = dialog.GetMessage();
  offered.wildcard = dialog.GetWildcard();
  offered.style = dialog.GetWindowStyle();
  offered.folder = dialog.GetDirectory();
  offered.file = dialog.GetFilename();
  if (!path) return wxID_CANCEL;
  choosePath(dialog, wxString::FromUTF8(path->string()));
  return wxID_OK;
}

class FileAnswer : public wxExpectModalBase<wxFileDialog, FileAnswer> {
 public:
  FileAnswer(std::optional<std::filesystem::path> path, OfferedFile& offered)
      : path_(std::move(path)), offered_(offered) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override { return answerFileDialog(*dialog, path_, offered_); }

 private:
  std::optional<std::filesystem::path> path_;
  OfferedFile& offered_;
};

}  // namespace guitest
