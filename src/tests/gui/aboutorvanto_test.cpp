// The About box: what it shows on its two pages and under them, what "Info"
// says when the license text file is missing or cannot be opened, that
// neither the text nor the window can be changed, and Help > About opening it
// over the program window.

#include "dialogs/aboutorvanto.h"
#include "app/mainorvantoframe.h"
#include "dialogs/dialogseam.h"
#include "ground/commandids.h"
#include "ground/programversion.h"
#include "ground/settingsstore.h"
#include "mainframetesting.h"
#include "menucommands.h"
#include "programpictures.h"
#include "scratchfolder.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using orvanto::AboutOrvanto;
using orvanto::AboutSources;

namespace fs = std::filesystem;

// wxWidgets top-level windows are to be released through Destroy(), which can put off the deletion
// until pending events are handled. A plain delete could leave such events with a dead window.
struct DialogDeleter {
  void operator()(AboutOrvanto* dialog) const { dialog->Destroy(); }
};
using DialogPtr = std::unique_ptr<AboutOrvanto, DialogDeleter>;

// Ends both messages about a license file that cannot be shown, after a blank line.
const wxString kContactSupplier =
    "Please contact the supplier of Orvanto Project Manager for the current license text.";

// Binary mode writes line ends and UTF-8 bytes exactly as given. The temporary stream closes with
// the statement, so the file is complete before a dialog reads it.
void writeFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

class AboutBox : public ::testing::Test {
 protected:
  // The tests expect a valid bitmap in the box, so the pictures must be registered before a dialog
  // is made.
  void SetUp() override { guitest::registerProgramPicturesOnce(); }

  // The sources are, in order, the installation folder, the check whether a file opens, and the
  // program version. With null for the last two, the box still tells whether the file can be read
  // and shows the running program's version.
  DialogPtr makeDialog(const AboutSources& sources, wxWindow* parent = nullptr) {
    return DialogPtr(new AboutOrvanto(parent, "About Orvanto", sources));
  }

  // GoogleTest makes a new fixture object for each test, so no test sees a license file written by
  // another.
  filetest::ScratchFolder folder_;
};

TEST_F(AboutBox, ShowsThePictureTheLicenseAndTheVersionAboveOneCloseButton) {
  writeFile(folder_ / "license.txt", "Licensed to the planner.\nSecond line.\n");
  const orvanto::ProgramVersion program(orvanto::ProductVersion{4, 6, 12, 3});
  DialogPtr dialog = makeDialog({folder_.path(), nullptr, &program});

  EXPECT_EQ(dialog->GetTitle(), "About Orvanto");
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(dialog->GetName(), "dialog");
  // The name comes from wxWidgets' own run-time class information and is a wide string, hence the
  // L.
  EXPECT_STREQ(dialog->GetClassInfo()->GetClassName(), L"AboutOrvanto");
  // This style keeps command events in the dialog from travelling on to its parent window.
  EXPECT_TRUE(dialog->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));

  auto* notebook = dynamic_cast<wxNotebook*>(dialog->FindWindow(10001));
  ASSERT_NE(notebook, nullptr);
  ASSERT_EQ(notebook->GetPageCount(), 2u);
  EXPECT_EQ(notebook->GetPageText(0), "About");
  EXPECT_EQ(notebook->GetPage(0)->GetId(), 10004);
  EXPECT_EQ(notebook->GetPageText(1), "Info");
  EXPECT_EQ(notebook->GetPage(1)->GetId(), 10002);
  EXPECT_TRUE(notebook->GetPage(1)->HasFlag(wxBORDER_SUNKEN));

  // The program's picture, at its size on a 96 dpi screen.
  ASSERT_NE(dialog->picture(), nullptr);
  EXPECT_EQ(dialog->picture()->GetParent(), notebook->GetPage(0));
  EXPECT_TRUE(dialog->picture()->GetBitmap().IsOk());
  EXPECT_EQ(dialog->picture()->GetMinSize(), wxSize(400, 300));
  // The dialog has to be at least as wide as the picture, or part of it would be cut off. Borders
  // and margins may add to that, so no exact width is asked for.
  EXPECT_GE(dialog->GetSize().GetWidth(), 400);

  wxTextCtrl* text = dialog->licenseText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetId(), 10003);
  EXPECT_EQ(text->GetParent(), notebook->GetPage(1));
  EXPECT_TRUE(text->IsMultiLine());
  EXPECT_EQ(text->GetValue(), "Licensed to the planner.\nSecond line.\n");

  // The caption is found by its place, as the sibling made just before the version label. Another
  // control created between the two would break this lookup.
  auto* versionCaption = dynamic_cast<wxStaticText*>(dialog->versionLabel()->GetPrevSibling());
  ASSERT_NE(versionCaption, nullptr);
  EXPECT_EQ(versionCaption->GetLabel(), "Version:");
  EXPECT_EQ(dialog->versionLabel()->GetLabel(), "4.6.12.3");

  auto* close = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->GetLabel(), "&Close");
  // Collects the buttons that are direct children of the dialog, to show that "&Close" is the
  // single one. Buttons inside the notebook pages would not be counted.
  std::vector<wxWindowID> buttons;
  for (const wxWindow* child : dialog->GetChildren()) {
    if (dynamic_cast<const wxButton*>(child) != nullptr) buttons.push_back(child->GetId());
  }
  EXPECT_EQ(buttons, std::vector<wxWindowID>{wxID_OK});

  // A window with a caption and a close box, but no border to drag.
  EXPECT_TRUE(dialog->HasFlag(wxCAPTION));
  EXPECT_TRUE(dialog->HasFlag(wxCLOSE_BOX));
  EXPECT_FALSE(dialog->HasFlag(wxRESIZE_BORDER));
  EXPECT_FALSE(dialog->HasFlag(wxMAXIMIZE_BOX));
}

TEST_F(AboutBox, ShowsTheVersionOfTheProgramItIsGivenOrElseOfTheRunningOne) {
  const orvanto::ProgramVersion unreadable(std::nullopt);
  const orvanto::ProgramVersion release(orvanto::ProductVersion{12, 0, 345, 67});
  struct Case {
    const char* name;
    const orvanto::ProgramVersion* program;
    std::string shown;
  };
  const Case cases[] = {
      {"without version information", &unreadable, "0.0.0.0"},
      {"a release", &release, "12.0.345.67"},
      {"the running program", nullptr, orvanto::ProgramVersion::running().versionString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogPtr dialog = makeDialog({folder_.path(), nullptr, c.program});
    EXPECT_EQ(dialog->versionLabel()->GetLabel().utf8_string(), c.shown);
  }
}

TEST_F(AboutBox, InfoSaysWhetherTheLicenseFileIsMissingOrCannotBeOpened) {
  // Mode 000 does not stop root from reading a file, so under root the "cannot be opened" case
  // would open after all. The check below then refuses in its place.
  const bool asRoot = geteuid() == 0;
  struct Case {
    const char* name;
    // What is at license.txt: a file with this text, a folder, or nothing.
    std::optional<std::string> file;
    // Set just where no file text is given, since both would sit at the same path.
    bool folder;
    // The file's mode is 000; a root user, who reads it all the same, is
    // refused by the check the dialog is given.
    bool unreadable;
    const char* problem;  // null: the file's text shows
  };
  const Case cases[] = {
      {"a readable file", "Terms.\n\nMore terms, \xc3\xa9t\xc3\xa9.\n", false, false, nullptr},
      {"an empty file", "", false, false, nullptr},
      {"no file", std::nullopt, false, false, "could not be found"},
      {"a folder of that name", std::nullopt, true, false, "could not be found"},
      {"a file that cannot be opened", "Terms.\n", false, true, "could not be opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case, so that the license file of an earlier one cannot satisfy "no
    // file".
    const filetest::ScratchFolder installation;
    const fs::path license = installation / "license.txt";
    if (c.file) writeFile(license, *c.file);
    if (c.folder) fs::create_directory(license);
    // Has to come after the writing, which the missing permissions would otherwise prevent.
    if (c.unreadable) fs::permissions(license, fs::perms::none);
    std::vector<fs::path> asked;
    const bool refuse = c.unreadable && asRoot;
    // Notes each file it is asked about and then gives the real answer, unless it has to refuse.
    // It holds references to locals declared before the dialog, so they outlive it.
    const orvanto::FileOpenCheck canOpen = [&](const fs::path& file) {
      asked.push_back(file);
      return !refuse && orvanto::canOpenForReading(file);
    };

    DialogPtr dialog = makeDialog({installation.path(), canOpen, nullptr});
    const wxString shown = dialog->licenseText()->GetValue();
    if (c.problem == nullptr) {
      // Every case without a problem must have a file text, because it is dereferenced here.
      EXPECT_EQ(shown.utf8_string(), *c.file);
    } else {
      // The message names the full path and the reason, then a blank line, then whom to contact.
      EXPECT_EQ(shown,
                wxString::Format("The license text file %s %s.\n\n", wxString::FromUTF8(license.string()), c.problem) +
                    kContactSupplier);
    }
    // Only a regular file is tried, and only the one in the installation folder.
    EXPECT_EQ(asked, c.file ? std::vector<fs::path>{license} : std::vector<fs::path>{});
  }
}

// Whether a regular file is there is settled before the open check counts: a folder is Missing
// even with a check that accepts everything. With a null check, an ordinary readable file still
// comes out as Readable.
TEST_F(AboutBox, LicenseFileStateTellsAFileThatOpensFromOneThatDoesNotAndFromNone) {
  writeFile(folder_ / "license.txt", "Terms.");
  fs::create_directory(folder_ / "sub");
  using orvanto::LicenseFileState;
  const auto opens = [](const fs::path&) { return true; };
  const auto refuses = [](const fs::path&) { return false; };
  EXPECT_EQ(orvanto::licenseTextPath(folder_.path()), folder_.path() / "license.txt");
  EXPECT_EQ(orvanto::licenseFileState(folder_ / "license.txt", opens), LicenseFileState::Readable);
  EXPECT_EQ(orvanto::licenseFileState(folder_ / "license.txt", refuses), LicenseFileState::Unopenable);
  EXPECT_EQ(orvanto::licenseFileState(folder_ / "license.txt", nullptr), LicenseFileState::Readable);
  EXPECT_EQ(orvanto::licenseFileState(folder_ / "sub", opens), LicenseFileState::Missing);
  EXPECT_EQ(orvanto::licenseFileState(folder_ / "none.txt", opens), LicenseFileState::Missing);
}

// Keys typed the way a planner types them: first into a text field that takes
// them, which shows that they arrive, then into the license text.
TEST_F(AboutBox, TypingIntoTheLicenseTextChangesNothing) {
  writeFile(folder_ / "license.txt", "Terms.\n");
  DialogPtr dialog = makeDialog({folder_.path(), nullptr, nullptr});
  auto* notebook = dynamic_cast<wxNotebook*>(dialog->FindWindow(10001));
  ASSERT_NE(notebook, nullptr);
  // A frame of its own with a writable field. Without this control, an unchanged license text
  // could just as well mean that no key ever arrived.
  auto* control = new wxFrame(nullptr, wxID_ANY, "typing");
  auto* writable = new wxTextCtrl(control, wxID_ANY, wxString(), wxDefaultPosition, wxSize(200, 100), wxTE_MULTILINE);

  const auto typeInto = [](wxTextCtrl& text) {
    text.SetFocus();
    // Simulated keys go to whichever window has the focus, so typing must wait for it. False tells
    // the caller that the focus never came, which fails the test instead of passing it by
    // accident.
    if (!wxtest::pumpUntil([&] { return wxWindow::FindFocus() == &text; })) return false;
    text.SetInsertionPointEnd();
    wxUIActionSimulator keys;
    // Types "xy", takes the y back and adds a line end, so a field that accepts keys and was empty
    // ends up with "x\n". This tries inserting, deleting and Return in one go.
    keys.Text("xy");
    keys.Char(WXK_BACK);
    keys.Char(WXK_RETURN);
    wxtest::pumpPending();
    return true;
  };

  control->Show();
  ASSERT_TRUE(wxtest::pumpUntil([&] { return control->IsShownOnScreen(); }));
  ASSERT_TRUE(typeInto(*writable));
  ASSERT_TRUE(wxtest::pumpUntil([&] { return writable->GetValue() == "x\n"; })) << writable->GetValue();
  // With this frame gone, the next keys cannot land in the writable field.
  control->Destroy();

  dialog->Show();
  // The license text is on the second page, which has to be selected before the text can be on
  // screen and take the focus.
  notebook->SetSelection(1);
  ASSERT_TRUE(wxtest::pumpUntil([&] { return dialog->licenseText()->IsShownOnScreen(); }));
  ASSERT_TRUE(typeInto(*dialog->licenseText()));
  // The condition is never true, so this handles events for the full 200 milliseconds and its
  // result is of no use. Checking at once could pass merely because the keys were still on their
  // way.
  wxtest::pumpUntil([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(dialog->licenseText()->GetValue(), "Terms.\n");
  EXPECT_FALSE(dialog->licenseText()->IsEditable());
  dialog->Hide();
}

// The seam's About box, held in place: it notes how it was made and what it
// showed, and closes as "&Close" does.
class AboutHeld : public orvanto::DialogSeam {
 public:
  explicit AboutHeld(std::vector<std::string>& seen) : seen_(seen) {}

  // No other dialog is offered while this seam is in place.
  bool isAvailable(orvanto::DialogKind kind) const override { return kind == orvanto::DialogKind::About; }
  int showAbout(const orvanto::DialogPlacement& placement, const fs::path& installationFolder) override {
    // The function passed in gets the finished dialog and returns its result, so the test can look
    // at the box without anyone clicking. The null sources leave the open check and the version to
    // their defaults.
    return orvanto::showAboutDialog(placement, {installationFolder, nullptr, nullptr}, [this](AboutOrvanto& dialog) {
      seen_.push_back(
          std::string(dialog.GetParent() == wxTheApp->GetTopWindow() ? "over the program window" : "elsewhere"));
      seen_.push_back(dialog.GetTitle().utf8_string());
      seen_.push_back(dialog.licenseText()->GetValue().utf8_string());
      return wxID_OK;
    });
  }

 private:
  // Belongs to the test, which declares it before the seam. Locals go in reverse order, so the
  // list outlives the seam that writes to it.
  std::vector<std::string>& seen_;
};

TEST_F(AboutBox, HelpAboutIsEnabledAndOpensTheBoxOverTheProgramWindow) {
  // Asked before any replacement is installed, so this is the answer of the program's own seam.
  EXPECT_TRUE(orvanto::dialogSeam().isAvailable(orvanto::DialogKind::About));
  orvanto::SettingsStore settings(folder_ / "user", folder_ / "program", [] { return false; });
  settings.loadSettings();
  wxDocManager manager;
  const fs::path installation = folder_ / "installation";
  fs::create_directories(installation);
  writeFile(installation / "license.txt", "Installed terms.\n");

  // The program's own seam: the item is there to click.
  orvanto::MainFrameServices services;
  // The path from the frame to the box: the menu command has to hand this folder to showAbout, or
  // the license text seen below would not be "Installed terms.".
  services.installationFolder = installation;
  // A weak reference turns null when the frame is destroyed, so the variable does not dangle
  // between the two frames.
  wxWeakRef<orvanto::MainOrvantoFrame> frame = guitest::showMainFrame(manager, settings, services);
  EXPECT_TRUE(frame->getHelpMenu()->IsEnabled(orvanto::command::About));
  // The first frame goes before the second is shown, as the held box compares its parent with the
  // application's top window.
  guitest::closeMainFrame(manager, frame);

  std::vector<std::string> seen;
  // Replaces the program's seam until the end of the test, and must be in place before the menu
  // command is sent.
  const orvanto::ScopedDialogSeam seam(std::make_unique<AboutHeld>(seen));
  frame = guitest::showMainFrame(manager, settings, services);
  EXPECT_TRUE(guitest::sendMenuCommand(*frame, orvanto::command::About));
  // The entries follow the order of the push_back calls in showAbout: parent, title, license text.
  // Exactly three of them also means that the box was opened once.
  EXPECT_EQ(seen, (std::vector<std::string>{"over the program window", "About Orvanto", "Installed terms.\n"}));
  guitest::closeMainFrame(manager, frame);
}

}  // namespace
