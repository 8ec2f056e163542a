#pragma once
// A view's balloon notes: owned, in the order they were added, each at most
// once.
//
//   BalloonNoteList notes;
//   std::unique_ptr<BalloonNote> note = std::make_unique<BN_CPM>(uuid, CpmFinding::OpenStart, 0);
//   addBalloonNote(notes, note);          // true: the list owns it, `note` is empty
//   removeCpmBalloonNotes(notes);         // the CPM checker's notes go
//
// GUI thread only: the notes are made, drawn and clicked inside the view's
// event handling.

#include "balloonnote.h"
#include "uuid.h"

#include <memory>
#include <vector>

namespace visualization {

using BalloonNoteList = std::vector<std::unique_ptr<BalloonNote>>;

// Appends `note` unless a listed note equals it (the listed note's equals
// asked with the new one): true and `note` taken, or false with `note` left
// to the caller.
bool addBalloonNote(BalloonNoteList& list, std::unique_ptr<BalloonNote>& note);
// The CPM checker's notes go; the others keep their order.
void removeCpmBalloonNotes(BalloonNoteList& list);
// The CPM checker's notes on that activity go.
void removeCpmBalloonNotesOf(BalloonNoteList& list, const schedule::Uuid& activity);
void deleteAllBalloonNotes(BalloonNoteList& list);
// Appends the list's notes to `out`, for a drawing pass.
void copyBalloonNotes(const BalloonNoteList& list, std::vector<BalloonNote*>& out);

}  // namespace visualization
