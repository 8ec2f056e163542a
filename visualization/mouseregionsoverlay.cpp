/*
 * Constructs and copies the regions for balloon notes, their buttons and the data-date line. A
 * note and a button pass their rounded outline to a shared base that answers the hit tests from
 * it, and they differ in their type tag and the button's number. Copies refer to the same note
 * without owning it.
 */
#include "mouseregionsoverlay.h"

#include <utility>

namespace visualization {

MR_BalloonNote::MR_BalloonNote(const BalloonNote* shown, MR_RoundedRectangle outline, double depth)
    : BalloonNoteShapedRegion(MR_BALLOONNOTE, shown, std::move(outline), depth) {}

std::unique_ptr<MouseRegion> MR_BalloonNote::clone() const {
  checkCloneType(m_type, MR_BALLOONNOTE, "MR_BalloonNote::clone", "m_type == MR_BALLOONNOTE", kWrongCloneMessage);
  return std::make_unique<MR_BalloonNote>(*this);
}

MR_BalloonNoteButton::MR_BalloonNoteButton(const BalloonNote* shown, MR_RoundedRectangle outline, std::int32_t number,
                                           double depth)
    : BalloonNoteShapedRegion(MR_NOTEBUTTON, shown, std::move(outline), depth), button(number) {}

std::unique_ptr<MouseRegion> MR_BalloonNoteButton::clone() const {
  checkCloneType(m_type, MR_NOTEBUTTON, "MR_BalloonNoteButton::clone", "m_type == MR_NOTEBUTTON", kWrongCloneMessage);
  return std::make_unique<MR_BalloonNoteButton>(*this);
}

MR_DataDate::MR_DataDate(double left, double top, double width, double height, double depth)
    : MR_Rectangle(MR_DATADATE, left, top, width, height, depth) {}

// The text is fixed, so this region needs no view pointer and no lookup.
std::string MR_DataDate::getTooltip() const { return "Proposed Data Date"; }

std::unique_ptr<MouseRegion> MR_DataDate::clone() const {
  checkCloneType(m_type, MR_DATADATE, "MR_DataDate::clone", "m_type == MR_DATADATE", kWrongCloneMessage);
  return std::make_unique<MR_DataDate>(*this);
}

}  // namespace visualization
