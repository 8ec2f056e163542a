#pragma once
// Where File > Print and File > Print Preview get the printouts of a view and
// the frame that shows a preview. Tests put a seam of their own in place for a
// scope, with printouts that draw nothing and a preview frame they can watch:
//
//   class FakePrinting : public PrintingSeam { ... override createPrintout ... };
//   ScopedPrintingSeam printing(std::make_unique<FakePrinting>());
//
// GUI thread only.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>

class wxPreviewFrame;
class wxPrintPreview;
class wxPrintout;
class wxView;
class wxWindow;

namespace orvanto {

// How the preview frame shows.
struct PreviewPlacement {
  wxWindow* parent = nullptr;
  wxString title;
  wxSize size;
  long style = 0;
  wxString name;
};

class PrintingSeam {
 public:
  virtual ~PrintingSeam();

  // Whether the view can be printed and previewed; the File menu's Print and
  // Print Preview items are disabled otherwise. The program's view has no
  // printout yet.
  virtual bool isAvailable() const;
  // A new printout of `view`, which the caller owns: the view's own
  // (wxView::OnCreatePrintout); null when there is none.
  virtual wxPrintout* createPrintout(wxView& view);
  // The frame that shows `preview` and owns it, made but neither initialised
  // nor shown.
  virtual wxPreviewFrame* createPreviewFrame(wxView& view, wxPrintPreview* preview, const PreviewPlacement& placement);
};

// The seam in place: the program's own unless a test installed another.
PrintingSeam& printingSeam();

// Puts a seam in place for its own lifetime and the previous one back after.
class ScopedPrintingSeam {
 public:
  explicit ScopedPrintingSeam(std::unique_ptr<PrintingSeam> seam);
  ~ScopedPrintingSeam();
  ScopedPrintingSeam(const ScopedPrintingSeam&) = delete;
  ScopedPrintingSeam& operator=(const ScopedPrintingSeam&) = delete;

  PrintingSeam& get() const { return *seam_; }

 private:
  std::unique_ptr<PrintingSeam> seam_;
  PrintingSeam* previous_;
};

}  // namespace orvanto
