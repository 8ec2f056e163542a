// Placeholder until the task, resource and assignment handlers arrive: empty
// tables, so the reader links and skips those sections.
#include "projectxmlhandlers.h"

namespace mpp {

std::span<const ProjectXmlStartHandler> projectXmlTaskStartHandlers() { return {}; }
std::span<const ProjectXmlEndHandler> projectXmlTaskEndHandlers() { return {}; }

}  // namespace mpp
