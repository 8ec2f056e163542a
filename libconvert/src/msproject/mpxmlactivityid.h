#pragma once
// Which activity ID a Microsoft Project task becomes. The export appends
// "Orvanto ID: " and the activity ID to every task's notes, so a project keeps
// its IDs through a round trip; the import takes the ID back from the last
// such marker and leaves a marker of its own ("MPX ID: 7", "XML ID: 7") when
// the ID is not the task's, so that the next export finds the task again.
//
//   TaskIdentity identity = activityIdentityOf(7, "Phase 1\nOrvanto ID: A100\nChecked", manager, source);
//   identity.id;      // "A100" (or "A101" when A100 is taken)
//   identity.notes;   // "Phase 1\n\nChecked\n\nMPX ID: 7"

#include "msproject/mpxmlvalues.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace schedule {
class ActivityManager;
}

namespace prj_convert {

struct NotesMarker {
  std::string id;            // the text after the marker up to the end of its line, trailing CR and blanks removed
  std::string notes;         // the notes without the marker and its ID; the line break that ended it stays
  std::size_t position = 0;  // where the marker started in the notes
};

// The last `marker` in `notes` that is followed by something other than a
// line break, as the pattern "(.*)(marker)([^\n]+)(\n?.*)" with a dot that
// matches line breaks finds it; none when there is no such marker.
std::optional<NotesMarker> findNotesMarker(std::string_view notes, std::string_view marker);

// findNotesMarker of "Orvanto ID: ".
std::optional<NotesMarker> findOrvantoIdMarker(std::string_view notes);

struct TaskIdentity {
  std::string id;
  std::string notes;
};

// The ID and notes of the activity made from task `taskId` with (UTF-8)
// `notes`: the marker's ID, else the task ID in decimal; while the schedule
// holds that ID, its trailing number goes up by one (splitActivityId). The
// notes' trailing line feeds go before a marker of the import is appended, so
// that round trips add no blank lines.
TaskIdentity activityIdentityOf(std::int32_t taskId, std::string_view notes, const schedule::ActivityManager& manager,
                                MsProjectSource source);

}  // namespace prj_convert
