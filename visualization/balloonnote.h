#pragma once
// A note shown as a balloon over the chart: a heading, a message, a row of
// buttons and a wedge pointing at an anchor the note computes itself. The
// view owns its notes; the chart draws those that are shown and not done.
//
//   BalloonNote note("Open start", "A1000 has no predecessor.", BalloonNote::Recheck | BalloonNote::Skip);
//   note.setShown(true);
//   note.setOrigin({120, 40});   // the base note's fixed anchor
//   view.notes.push_back(&note);
//
// Kinds of notes derive from it and compute their anchor from what they point
// at (an activity's bar).

#include <cstdint>
#include <string>
#include <utility>

namespace visualization {

inline constexpr std::int32_t kCpmNoteType = 2;

class ScheduleVisualizer;

// An anchor: chart units in the bar chart; in the network x in chart units
// and y a network line.
struct NotePoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const NotePoint&, const NotePoint&) = default;
};

class BalloonNote {
 public:
  // The style word's bits: button alignment, preferred placement, buttons.
  enum Style : std::uint32_t {
    CentreButtons = 0x1,
    Above = 0x2,
    Below = 0x4,
    Left = 0x8,
    Right = 0x10,
    PlacementBits = Above | Below | Left | Right,
    Yes = 0x100,
    No = 0x200,
    Ok = 0x400,
    Cancel = 0x800,
    Recheck = 0x1000,
    Explain = 0x2000,
    Skip = 0x4000,
    Stop = 0x10000,
    ButtonBits = 0xFFF00,
  };

  // Neither shown nor done.
  BalloonNote(std::string title, std::string message, std::uint32_t style);
  virtual ~BalloonNote();
  BalloonNote(const BalloonNote&) = delete;
  BalloonNote& operator=(const BalloonNote&) = delete;

  // Drawn only while shown and not done; a note is done once a click on it
  // has been handled.
  bool isShown() const { return shown_; }
  void setShown(bool shown) { shown_ = shown; }
  bool isDone() const { return done_; }
  void setDone(bool done) { done_ = done; }

  std::uint32_t getStyle() const { return style_; }
  void setStyle(std::uint32_t style) { style_ = style; }
  // Copies: the drawing keeps them past any change of the note.
  std::string getTitle() const { return title_; }
  std::string getMessage() const { return message_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  void setMessage(std::string message) { message_ = std::move(message); }

  // The kind of note: kCpmNoteType for the CPM checker walk's notes, 0 for a
  // plain note.
  virtual std::int32_t getType() const { return 0; }
  // Whether `other` is the same note, so that a view lists it once: the same
  // buttons (the placement the drawing may add does not count), the same kind,
  // and the same title and message.
  virtual bool equals(const BalloonNote& other) const;
  // A click on `button` of a note that answers its own buttons. No kind does
  // yet: the plain note logs "Can't process base class BalloonNote." at ERROR
  // and answers false.
  virtual bool processButton(std::uint32_t button);

  // The anchor for the chart of that view type (0 bar chart, 1 network). The
  // base note answers the point it was given, whatever the view type.
  virtual NotePoint getOrigin(const ScheduleVisualizer& visualizer, std::int32_t viewType) const;
  void setOrigin(NotePoint origin) { origin_ = origin; }

 private:
  std::string title_;
  std::string message_;
  std::uint32_t style_;
  NotePoint origin_;
  bool shown_ = false;
  bool done_ = false;
};

}  // namespace visualization
