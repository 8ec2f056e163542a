#pragma once
// Reads another project file for a dialog that takes something out of it
// (codes, filters): behind a "Loading Project" window that counts the
// reader's eleven steps, with every failure told to the planner in a message
// box over `parent` and logged, never thrown on. The loading window is gone
// before any message box shows.
//
//   loadProjectForImport(this, path, [&](schedule::ProjectManager& source) {
//     tree.importCodes(source.getActiveActivityManager()->getActivityCodes());
//   });
//
// `use` runs while the project lives; what it throws is told as a load
// failure is, and what it changed before stays. GUI thread only.

#include <filesystem>
#include <functional>

class wxWindow;

namespace schedule {
class ProjectManager;
}  // namespace schedule

namespace orvanto {

// Whether the file was read and `use` returned.
bool loadProjectForImport(wxWindow* parent, const std::filesystem::path& path,
                          const std::function<void(schedule::ProjectManager& project)>& use);

}  // namespace orvanto
