#pragma once
// The work of Tools > Import > Primavera P6 XER without its windows: the
// file is imported, and every way it can end becomes what the user is shown.
// The frame asks for the file, keeps the XER import dialog up as the
// progress window and question, shows the message and opens the project.
//
//   XerImportOutcome outcome = importXerFile(path, chooser, progress);
//   if (auto* failure = std::get_if<ImportFailure>(&outcome)) showMessage(failure->message, failure->title);
//
// Nothing here shows anything or throws.

#include "app/msprojectimportcommand.h"
#include "xer/xerimport.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <variant>

namespace orvanto {

// The open-file dialog's filter, "XER Files|*.xer;*.XER;*.txt": the toolkit
// matches patterns case-sensitively on GTK, and P6 often names its exports
// in capitals.
const char* xerFileFilter();

// A project, the failure to show (under "XER import error"), or the user's Cancel.
using XerImportOutcome = std::variant<std::unique_ptr<schedule::ProjectManager>, ImportFailure, ImportCancelled>;

// Runs `import`. prj_convert::xer_user_error is logged at ERROR
// ("xer_user_error thrown while importing xer file (" text ")") and its text
// shown; no project ("Failed to import project") and any other
// std::exception (logged at ERROR) show "Could not import project.". An
// import the user stopped is logged at INFO ("User cancelled import") and
// shows nothing. The outcome's project is never null.
XerImportOutcome runXerImport(const std::function<std::unique_ptr<schedule::ProjectManager>()>& import);

// Opens the file and runs prj_convert::importXer on it through runXerImport.
// A file that cannot be opened shows "Could not import project.".
XerImportOutcome importXerFile(const std::filesystem::path& path, const prj_convert::XerProjectChooser& chooser,
                               const base::Progress& progress);

}  // namespace orvanto
