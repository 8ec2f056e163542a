// A second program that reads the clipboard of the display it runs on, for
// the tests of what other programs get from Edit > Copy:
//
//   clipboardreader <folder>
//
// It writes the bytes offered as "schedule/activity" to <folder>/activity and
// those offered as "Csv" to <folder>/csv, then exits 0. It exits 1 without a
// folder, 2 when the clipboard cannot be opened and 3 when a format is not
// offered or cannot be fetched.
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool copyTarget(const char* target, const std::filesystem::path& file) {
  const wxDataFormat format(target);
  if (!wxTheClipboard->IsSupported(format)) return false;
  wxCustomDataObject data(format);
  if (!wxTheClipboard->GetData(data)) return false;
  std::ofstream out(file, std::ios::binary);
  out.write(static_cast<const char*>(data.GetData()), static_cast<std::streamsize>(data.GetSize()));
  return static_cast<bool>(out);
}

int readClipboard(const std::filesystem::path& folder) {
  const wxClipboardLocker clipboard;
  if (!clipboard) return 2;
  const bool read = copyTarget("schedule/activity", folder / "activity") && copyTarget("Csv", folder / "csv");
  return read ? 0 : 3;
}

class ReaderApp : public wxApp {
 public:
  // The toolkit's own parser would refuse the folder argument.
  bool OnInit() override {
    if (argc != 2) {
      code_ = 1;
      return true;
    }
    const std::filesystem::path folder(argv[1].utf8_string());
    // Read from inside the event loop: the clipboard waits for the owner's
    // answer by running it.
    CallAfter([this, folder] {
      code_ = readClipboard(folder);
      ExitMainLoop();
    });
    return true;
  }
  int OnRun() override {
    if (code_ == 0) wxApp::OnRun();
    return code_;
  }

 private:
  int code_ = 0;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(ReaderApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
