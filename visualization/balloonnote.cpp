#include "balloonnote.h"

#include <utility>

namespace visualization {

BalloonNote::BalloonNote(std::string title, std::string message, std::uint32_t style)
    : title_(std::move(title)), message_(std::move(message)), style_(style) {}

BalloonNote::~BalloonNote() = default;

NotePoint BalloonNote::getOrigin(const ScheduleVisualizer& /*visualizer*/, std::int32_t /*viewType*/) const {
  return origin_;
}

}  // namespace visualization
