// The user-defined field dialogs, for a person to look at: run it under a
// virtual display and take a screenshot of the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'udfdialogs_picture library 3 & sleep 2; import -window root fields.png; wait'
//
// The first argument names the window: "library" (the default; nine fields,
// every type, two names differing only in case, "Note" selected), "add"
// (the add dialog, a name typed and "Duration" chosen) or "rename" (its
// rename form for "Note"); then how many seconds it stays up (5 by default).
#include "dialogs/adduserdefinedfielddialog.h"
#include "dialogs/userdefinedfieldsdialog.h"
#include "picturewindowapp.h"
#include "userdefinedfield.h"

#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <memory>

namespace {

schedule::UserDefinedFieldLibrary pictureLibrary() {
  using schedule::UserDefinedType;
  schedule::UserDefinedFieldLibrary library;
  const struct {
    const char* name;
    UserDefinedType type;
  } fields[] = {{"Note", UserDefinedType::Text},
                {"Share", UserDefinedType::Percent},
                {"Price", UserDefinedType::Currency},
                {"Span", UserDefinedType::Duration},
                {"Qty", UserDefinedType::Number},
                {"Due", UserDefinedType::Date},
                {"Done", UserDefinedType::Boolean},
                {"note", UserDefinedType::Text},
                {"Inspection certificate", UserDefinedType::Date}};
  for (const auto& field : fields) library.insert({schedule::newUuid(), field.name, field.type});
  return library;
}

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  const wxString which = arguments.empty() ? wxString("library") : arguments.front();
  if (which == "add" || which == "rename") {
    auto* dialog = new orvanto::AddUserDefinedFieldDialog(nullptr, "Add User Defined Field", wxSize(267, 185));
    if (which == "rename") {
      dialog->showAsRename("Note");
    } else {
      dialog->getNameField()->ChangeValue("Span of the works");
      dialog->getTypeChoice()->SetSelection(2);
    }
    return std::make_unique<picturetest::Picture>(dialog);
  }
  auto* dialog =
      new orvanto::UserDefinedFieldsDialog(pictureLibrary(), nullptr, "User Defined Fields", wxSize(267, 185));
  dialog->getList()->Select(dialog->getList()->FindItem(-1, "Note"));
  return std::make_unique<picturetest::Picture>(dialog);
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 1, .seconds = 5, .make = &makePicture};
}
