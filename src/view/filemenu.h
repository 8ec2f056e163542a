#pragma once
// The project window's File menu: the document framework's file commands, and
// the project information, page setup, print preview, page layout and print.
// Print and Print Preview are enabled when the printing seam can print,
// Project Info and Page Layout when the dialog seam has their dialogs.

class wxCommandEvent;

namespace orvanto {

class MenuContext;

class FileMenu {
 public:
  explicit FileMenu(MenuContext& context) : context_(context) {}
  FileMenu(const FileMenu&) = delete;
  FileMenu& operator=(const FileMenu&) = delete;

  // Builds the menu into the context's menus; false without a frame.
  bool createFileMenu();
  void onFileProjectInfo(wxCommandEvent& event);
  // The toolkit's page setup dialog on the application's print data, which
  // takes the dialog's data back even when it is cancelled.
  void onFilePageSetup(wxCommandEvent& event);
  // A window-modal preview frame over the main frame; the project window
  // takes no input until the preview frame is destroyed.
  void onFilePrintPreview(wxCommandEvent& event);
  void onFilePageLayout(wxCommandEvent& event);
  // Prints after the print dialog; the chosen settings stay for the process.
  void onFilePrint(wxCommandEvent& event);
  // Set while File > Print's job runs.
  bool isPrinting() const { return printing_; }

 private:
  MenuContext& context_;
  bool printing_ = false;
};

}  // namespace orvanto
