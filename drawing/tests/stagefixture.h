#pragma once
// Test doubles for stage and layout tests: a stage of a chosen visible size
// that records what it is asked to repaint, and a rectangular actor that fills
// itself in one colour and writes what happens to it into a journal.
//
//   auto stage = std::make_shared<RecordingStage>(400, 300);
//   std::vector<std::string> journal;
//   auto a = makeBlock(stage, {.x = 10, .y = 10, .width = 50, .height = 20}, "a", &journal);
//   stage->paint(surface);                       // takes a into the index
//   stage->dispatchPress(20, 15);                // journal: "pressed a"

#include "actor.h"
#include "color.h"
#include "stage.h"
#include "surface.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace zorbel::testing {

struct Rect {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;

  bool operator==(const Rect&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

// Outlives the stage when a test keeps it, so that calls reaching a stage that
// is gone would show.
struct StageRecord {
  std::vector<Rect> invalidations;
  int tweensPending = 0;
  int tweensFinished = 0;
};

class RecordingStage : public Stage {
 public:
  explicit RecordingStage(double stageWidth = 400, double stageHeight = 300,
                          const Color& backgroundColour = Color(1, 1, 1))
      : Stage(backgroundColour), width(stageWidth), height(stageHeight) {}

  double getWidth() const override { return width; }
  double getHeight() const override { return height; }
  void invalidate(double x, double y, double w, double h) override {
    record->invalidations.push_back({x, y, w, h});
    ++invalidationCount;
  }
  void captureMouse() override {}
  void releaseMouse() override {}
  void tweensPending() override { ++record->tweensPending; }
  void tweensFinished() override { ++record->tweensFinished; }

  void setSize(double w, double h) {
    width = w;
    height = h;
    layoutAnchoredActors();
  }

  std::shared_ptr<StageRecord> record = std::make_shared<StageRecord>();

 private:
  double width;
  double height;
};

struct BlockSpec {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
  zpos_t z = 0;
  double minWidth = 0.0;
  double minHeight = 0.0;
};

// Fills its rectangle in its colour. Its content holds the points of its
// rectangle (edges included) unless it is hollow.
class Block : public Actor {
 public:
  Block(const ActorParameters& p, std::string blockName, std::vector<std::string>* blockJournal)
      : Actor(p), label(std::move(blockName)), journal(blockJournal) {}

  int paintContent(SurfaceBase& surface) override {
    note("paint " + label);
    colour.setAsSource(surface);
    cairo_rectangle(surface.getContext(), getX(), getY(), getWidth(), getHeight());
    cairo_fill(surface.getContext());
    return 1;
  }
  bool contains(double px, double py) override {
    return !hollow && px >= getX() && px <= getRight() && py >= getY() && py <= getBottom();
  }

  // Journals the actor's pointer signals as "<signal> <name>".
  void journalPointer() {
    connectPressed([this](const ActorPtr&, double, double, int) { note("pressed " + label); });
    connectTopPressed([this](const ActorPtr&, double, double, int) { note("topPressed " + label); });
    connectReleased([this](const ActorPtr&, double, double, int) { note("released " + label); });
    connectMoved([this](const ActorPtr&, double, double) { note("moved " + label); });
    connectEntered([this](const ActorPtr&) { note("entered " + label); });
    connectLeft([this](const ActorPtr&) { note("left " + label); });
  }

  std::string label;
  Color colour{0, 0, 0};
  bool hollow = false;

 private:
  void note(const std::string& line) {
    if (journal) journal->push_back(line);
  }

  std::vector<std::string>* journal;
};

inline std::shared_ptr<Block> makeBlock(const std::shared_ptr<Stage>& stage, const BlockSpec& s,
                                        const std::string& name = "", std::vector<std::string>* journal = nullptr) {
  ActorParameters p(stage);
  p.x = s.x;
  p.y = s.y;
  p.width = s.width;
  p.height = s.height;
  p.z = s.z;
  p.minWidth = s.minWidth;
  p.minHeight = s.minHeight;
  return std::make_shared<Block>(p, name, journal);
}

inline Rect rectOf(const Actor& a) { return {a.getX(), a.getY(), a.getWidth(), a.getHeight()}; }

// Takes every queued actor into the stage's index without drawing anything.
inline void attach(Stage& stage) {
  image::Surface scratch;
  stage.paint(scratch, {});
}

}  // namespace zorbel::testing
