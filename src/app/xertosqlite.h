#pragma once
// The developer's "XER to Sqlite3 Database...": every table and field of a
// Primavera P6 XER file staged into an SQLite database file for inspection,
// as the XER import stages them.
//
//   const auto proposed = xerDatabaseProposal("/w/bridge.xer");   // "/w/bridge.sqlite3"
//   if (auto failure = convertXerToSqlite(xer, chosen)) show(failure->message, failure->title);
//
// The database is built in a file of its own beside the target and renamed
// over it only when complete: a failure leaves no file and an existing target
// as it was.

#include "app/msprojectimportcommand.h"

#include <filesystem>
#include <optional>

namespace orvanto {

// The save dialog's proposal: in the XER file's folder, its stem + ".sqlite3".
std::filesystem::path xerDatabaseProposal(const std::filesystem::path& xer);

// Stages the XER file (windows-1252) into the database at `chosen`, with
// ".sqlite3" added when it has no extension. Nothing when it worked;
// otherwise the failure's text under "XER import error", logged at ERROR:
// "Missing XER format file header." for a file that is not XER, for one.
std::optional<ImportFailure> convertXerToSqlite(const std::filesystem::path& xer, const std::filesystem::path& chosen);

}  // namespace orvanto
