/*
 * Keeps a view's notes in a vector of owning pointers: adding filters out equal notes, removing
 * destroys the notes, and copying hands out plain pointers for drawing.
 */
#include "balloonnotelist.h"

#include "balloonnote.h"
#include "cpmnote.h"

#include <algorithm>

namespace visualization {

bool addBalloonNote(BalloonNoteList& list, std::unique_ptr<BalloonNote>& note) {
  // An empty pointer is refused, since the comparison below dereferences it.
  if (!note) return false;
  const bool listed = std::any_of(list.begin(), list.end(),
                                  [&note](const std::unique_ptr<BalloonNote>& held) { return held->equals(*note); });
  if (listed) return false;
  list.push_back(std::move(note));
  return true;
}

void removeCpmBalloonNotes(BalloonNoteList& list) {
  std::erase_if(list, [](const std::unique_ptr<BalloonNote>& note) { return note->getType() == kCpmNoteType; });
}

void removeCpmBalloonNotesOf(BalloonNoteList& list, const schedule::Uuid& activity) {
  std::erase_if(list, [&activity](const std::unique_ptr<BalloonNote>& note) {
    // Notes of other classes cast to null and stay.
    const auto* cpm = dynamic_cast<const BN_CPM*>(note.get());
    return cpm != nullptr && cpm->getActivity() == activity;
  });
}

void deleteAllBalloonNotes(BalloonNoteList& list) { list.clear(); }

void copyBalloonNotes(const BalloonNoteList& list, std::vector<BalloonNote*>& out) {
  out.reserve(out.size() + list.size());
  // The pointers are borrowed: they dangle once the list drops the note.
  for (const std::unique_ptr<BalloonNote>& note : list) out.push_back(note.get());
}

}  // namespace visualization
