/*
 * Holds the texts, style word and anchor of a plain balloon note and decides whether two notes are
 * the same; derived kinds can override the virtual methods.
 */
#include "balloonnote.h"

#include <glog/logging.h>

#include <utility>

namespace visualization {

BalloonNote::BalloonNote(std::string title, std::string message, std::uint32_t style)
    : title_(std::move(title)), message_(std::move(message)), style_(style) {}

BalloonNote::~BalloonNote() = default;

NotePoint BalloonNote::getOrigin(const ScheduleVisualizer& /*visualizer*/, std::int32_t /*viewType*/) const {
  return origin_;
}

bool BalloonNote::equals(const BalloonNote& other) const {
  if ((style_ & ButtonBits) != (other.getStyle() & ButtonBits)) return false;
  if (getType() != other.getType()) return false;
  // The call is virtual, so for this kind the other note's class has its say too before the texts
  // are compared.
  if (getType() == kCpmNoteType && !other.equals(*this)) return false;
  return title_ == other.title_ && message_ == other.message_;
}

bool BalloonNote::processButton(std::uint32_t /*button*/) {
  LOG(ERROR) << "Can't process base class BalloonNote.";
  return false;
}

}  // namespace visualization
