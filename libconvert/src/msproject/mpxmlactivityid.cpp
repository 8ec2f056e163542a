#include "msproject/mpxmlactivityid.h"

#include "activityidcomponents.h"
#include "activitymanager.h"

#include <algorithm>

namespace prj_convert {

namespace {

constexpr std::string_view kMarker = "Orvanto ID: ";

// Blanks, tabs and a CR left by a file written with CR LF line breaks.
std::string withoutTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(" \t\r");
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

}  // namespace

std::optional<NotesMarker> findOrvantoIdMarker(std::string_view notes) { return findNotesMarker(notes, kMarker); }

std::optional<NotesMarker> findNotesMarker(std::string_view notes, std::string_view marker) {
  std::size_t at = notes.rfind(marker);
  while (at != std::string_view::npos) {
    const std::size_t idStart = at + marker.size();
    if (idStart < notes.size() && notes[idStart] != '\n') {
      const std::size_t lineEnd = std::min(notes.find('\n', idStart), notes.size());
      NotesMarker found;
      found.id = withoutTrailingBlanks(notes.substr(idStart, lineEnd - idStart));
      found.notes.reserve(at + notes.size() - lineEnd);
      found.notes.append(notes.substr(0, at));
      found.notes.append(notes.substr(lineEnd));
      found.position = at;
      return found;
    }
    if (at == 0) break;
    at = notes.rfind(marker, at - 1);
  }
  return std::nullopt;
}

TaskIdentity activityIdentityOf(std::int32_t taskId, std::string_view notes, const schedule::ActivityManager& manager,
                                MsProjectSource source) {
  const std::string taskIdText = std::to_string(taskId);
  TaskIdentity identity{taskIdText, std::string(notes)};
  if (std::optional<NotesMarker> marker = findOrvantoIdMarker(notes)) {
    identity.notes = std::move(marker->notes);
    // A marker with nothing but blanks after it names no ID.
    if (!marker->id.empty()) identity.id = std::move(marker->id);
  }
  // Every step visits an ID the schedule holds, so more steps than activities
  // would mean the steps came round again: the add then refuses the ID.
  std::size_t steps = 0;
  while (manager.hasActivity(identity.id) && steps++ <= manager.getActivityCount()) {
    std::string prefix;
    std::uint32_t number = 0;
    schedule::splitActivityId(identity.id, prefix, number);
    identity.id = prefix + std::to_string(static_cast<std::uint64_t>(number) + 1);
  }
  if (identity.id != taskIdText) {
    while (!identity.notes.empty() && identity.notes.back() == '\n') identity.notes.pop_back();
    if (!identity.notes.empty()) identity.notes += "\n\n";
    identity.notes += source == MsProjectSource::ProjectXml ? "XML ID: " : "MPX ID: ";
    identity.notes += taskIdText;
  }
  return identity;
}

}  // namespace prj_convert
