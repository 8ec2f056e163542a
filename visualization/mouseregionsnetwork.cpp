/*
 * Builds, describes and copies rectangular hit regions for code headings, loose texts, loose
 * images and image resize handles. The two tooltips that need outside data are worked out when
 * asked for, going from the stored view pointer to the project and on to its active schedule or
 * layout, so those regions hold ids instead of finished text. Each clone hands its type tag to
 * checkCloneType first and then goes through the copy constructor, so a copied region refers to
 * the same view as its original.
 */
#include "mouseregionsnetwork.h"

#include "activitycode.h"
#include "activitymanager.h"
#include "projectmanager.h"

#include <glog/logging.h>

#include <utility>

namespace visualization {

// ---- MR_NetworkCodeHeading ----

MR_NetworkCodeHeading::MR_NetworkCodeHeading(VisualizerView* drawnFor, ActivityCodePath codePath, double left,
                                             double top, double width, double height, double depth)
    : MR_Rectangle(MR_NETWORKCODEHEADING, left, top, width, height, depth), view(drawnFor), path(std::move(codePath)) {}

std::string MR_NetworkCodeHeading::getTooltip() const {
  std::string text;
  const schedule::ProjectManager* project = view ? view->getVisualizedProject() : nullptr;
  const schedule::ActivityManager* schedule = project ? project->getActiveActivityManager() : nullptr;
  // Without a view, a project or an active schedule there is nothing to resolve the ids against,
  // and the tooltip is empty with no log entry.
  if (!schedule) return text;
  for (const auto& [codeUuid, valueUuid] : path) {
    const schedule::ActivityCode* code = schedule->getActivityCode(codeUuid);
    if (!code) {
      LOG(ERROR) << "Couldn't look up code to generate tooltip for network code heading mouse region ("
                 << schedule::uuidToString(codeUuid) << ")";
      // The levels gathered so far are kept: if the second code of three is unknown, the tooltip
      // is just the first value's name.
      return text;
    }
    std::string level;
    // Nil is tested before the lookup because it is a regular state of a path, which would
    // otherwise be logged as an unknown value.
    if (valueUuid.is_nil()) {
      level = "<unassigned>";
    } else if (const schedule::ActivityCode::Value* value = code->findValue(valueUuid)) {
      level = value->name;
    } else {
      LOG(ERROR) << "Couldn't look up code value to generate tooltip for network code heading mouse region ("
                 << schedule::uuidToString(valueUuid) << ")";
      return text;
    }
    // The separator goes in front of a level once there is text, so "North" followed by a nil
    // value gives "North > <unassigned>".
    if (!text.empty()) text += " > ";
    text += level;
  }
  return text;
}

std::unique_ptr<MouseRegion> MR_NetworkCodeHeading::clone() const {
  checkCloneType(m_type, MR_NETWORKCODEHEADING, "MR_NetworkCodeHeading::clone", "m_type == MR_NETWORKCODEHEADING",
                 kWrongCloneMessage);
  // The concrete class is named here, so a class derived from this one needs its own clone or the
  // copy loses the derived part.
  return std::make_unique<MR_NetworkCodeHeading>(*this);
}

// ---- MR_NetworkLooseText ----

MR_NetworkLooseText::MR_NetworkLooseText(std::int32_t textId, bool isFrame, double left, double top, double width,
                                         double height, double depth)
    : MR_Rectangle(MR_NETWORKLOOSETEXT, left, top, width, height, depth), id(textId), frame(isFrame) {}

std::unique_ptr<MouseRegion> MR_NetworkLooseText::clone() const {
  checkCloneType(m_type, MR_NETWORKLOOSETEXT, "MR_NetworkLooseText::clone", "m_type == MR_NETWORKLOOSETEXT",
                 kWrongCloneMessage);
  return std::make_unique<MR_NetworkLooseText>(*this);
}

// ---- MR_NetworkLooseImage ----

MR_NetworkLooseImage::MR_NetworkLooseImage(VisualizerView* drawnFor, std::int32_t imageId, double left, double top,
                                           double width, double height, double depth)
    : MR_Rectangle(MR_NETWORKLOOSEIMAGE, left, top, width, height, depth), view(drawnFor), id(imageId) {}

std::string MR_NetworkLooseImage::getTooltip() const {
  const schedule::ProjectManager* project = view ? view->getVisualizedProject() : nullptr;
  const schedule::Layout* layout = project ? project->getActiveLayout() : nullptr;
  if (!layout) return {};
  const auto image = layout->findLooseImage(id);
  // The lookup answers with an iterator, and the end iterator must be ruled out before the file
  // name is read through it.
  if (image == layout->getLooseImages().end()) return {};
  return "Image: " + image->second.fileName;
}

std::unique_ptr<MouseRegion> MR_NetworkLooseImage::clone() const {
  checkCloneType(m_type, MR_NETWORKLOOSEIMAGE, "MR_NetworkLooseImage::clone", "m_type == MR_NETWORKLOOSEIMAGE",
                 kWrongCloneQuestion);
  return std::make_unique<MR_NetworkLooseImage>(*this);
}

// ---- MR_NetworkLooseImageSizer ----

MR_NetworkLooseImageSizer::MR_NetworkLooseImageSizer(Corner handle, std::int32_t image, double left, double top,
                                                     double width, double height, double depth)
    : MR_Rectangle(MR_NETWORKLOOSEIMAGESIZER, left, top, width, height, depth), corner(handle), imageId(image) {}

std::unique_ptr<MouseRegion> MR_NetworkLooseImageSizer::clone() const {
  checkCloneType(m_type, MR_NETWORKLOOSEIMAGESIZER, "MR_NetworkLooseImageSizer::clone",
                 "m_type == MR_NETWORKLOOSEIMAGESIZER", kWrongCloneQuestion);
  return std::make_unique<MR_NetworkLooseImageSizer>(*this);
}

}  // namespace visualization
