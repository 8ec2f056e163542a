// Painting a full-HD off-screen stage: 5,000 outlined boxes, each with a
// one-line label, all visible, on a 1920 x 1080 image; then the same scene
// split by kind, with wrapped labels, a small damaged area only, and the
// re-measuring that every text change costs.
#include "memorystage.h"
#include "rectangleactor.h"
#include "surface.h"
#include "textactor.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int columns = 100;
constexpr int rows = 50;  // 5,000 cells of 19.2 x 21.6 pixels
constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;
const std::string family = "DejaVu Sans";

// Flags joined with |: Boxes | Labels is 3, and Scene tests one bit at a time, so a new kind needs
// the next free power of two.
enum Content : unsigned { Boxes = 1, Labels = 2, WrappedLabels = 4 };

// The vector keeps the actors alive; an actor has only a weak hold on the stage and unregisters
// itself when destroyed. Members go in reverse order, so the actors leave while the stage still
// exists.
struct Scene {
  std::shared_ptr<zorbel::MemoryStage> stage = std::make_shared<zorbel::MemoryStage>(zorbel::Color(1, 1, 1));
  std::vector<std::shared_ptr<zorbel::Actor>> actors;
  zorbel::image::Surface surface{screenWidth, screenHeight};

  explicit Scene(unsigned content) {
    stage->setSize(screenWidth, screenHeight);
    // The casts keep the fraction: 1920 / 100 is 19.2, where integer division would give 19 and
    // leave 20 pixels uncovered at the right; 1080 / 50 is 21.6, not 21, which would leave 30 at
    // the bottom.
    const double cellWidth = static_cast<double>(screenWidth) / columns;
    const double cellHeight = static_cast<double>(screenHeight) / rows;
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        zorbel::ActorParameters at(stage);
        at.x = column * cellWidth;
        at.y = row * cellHeight;
        at.width = cellWidth;
        at.height = cellHeight;
        const int n = row * columns + column;
        if (content & Boxes) {
          // Cell 7 gets red 0.3 + 0.1 * 2 = 0.5 and blue 0.8 - 0.1 * 1 = 0.7; with five reds and
          // three blues the fills repeat after 15 cells.
          const zorbel::Color fill(0.3 + 0.1 * (n % 5), 0.5, 0.8 - 0.1 * (n % 3));
          actors.push_back(std::make_shared<zorbel::Rectangle>(at, fill));
        }
        // Set after the box is made, so the box keeps the default depth and the labels take 1.
        at.z = 1;
        if (content & Labels) {
          at.width = at.height = 0;
          at.x += 2;
          at.y += 4;
          actors.push_back(
              std::make_shared<zorbel::SimpleText>(at, std::to_string(n), family, 7.0, zorbel::Color(0, 0, 0)));
        }
        if (content & WrappedLabels) {
          actors.push_back(
              std::make_shared<zorbel::WrappedText>(at, "A " + std::to_string(n), family, 6.0, zorbel::Color(0, 0, 0)));
        }
      }
    }
    stage->paint(surface);  // takes the actors into the index
  }
};

void paintWhole(benchmark::State& state, unsigned content) {
  Scene scene(content);
  for (auto _ : state) {
    scene.stage->paint(scene.surface);
    benchmark::DoNotOptimize(scene.stage->getPaintedCount());
  }
  state.counters["actors"] = scene.stage->getPaintedCount();
  // kIsRate divides by the measured time: 120 iterations in 2 seconds show as 60.
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PaintBoxesAndLabels(benchmark::State& state) { paintWhole(state, Boxes | Labels); }
void BM_PaintBoxesOnly(benchmark::State& state) { paintWhole(state, Boxes); }
void BM_PaintLabelsOnly(benchmark::State& state) { paintWhole(state, Labels); }
void BM_PaintBoxesAndWrappedLabels(benchmark::State& state) { paintWhole(state, Boxes | WrappedLabels); }

// A window repaint after one actor changed: one damaged 100 x 100 area.
void BM_PaintDamagedArea(benchmark::State& state) {
  Scene scene(Boxes | Labels);
  // The order is bottom, right, top, left. The area touches columns 46 to 52 and rows 23 to 27,
  // that is 35 of the 5,000 cells.
  const std::vector<zorbel::Region> damage = {{600, 1000, 500, 900}};
  for (auto _ : state) {
    scene.stage->paint(scene.surface, damage);
    benchmark::DoNotOptimize(scene.stage->getPaintedCount());
  }
  state.counters["actors"] = scene.stage->getPaintedCount();
}

// Each text change measures on a 1 x 1 image of its own.
void BM_SetTextMeasures(benchmark::State& state) {
  auto stage = std::make_shared<zorbel::MemoryStage>(zorbel::Color(1, 1, 1));
  zorbel::SimpleText text(zorbel::ActorParameters(stage), " ", family, 9.0, zorbel::Color(0, 0, 0));
  const std::string texts[] = {"  62.50 instant fps (16 ms)", "  58.82 instant fps (17 ms)"};
  std::uint64_t i = 0;
  // The two texts alternate, so each call brings a text that differs from the one before and none
  // can be skipped as unchanged.
  for (auto _ : state) text.setText(texts[i++ % 2]);
}

}  // namespace

BENCHMARK(BM_PaintBoxesAndLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintBoxesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintLabelsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintBoxesAndWrappedLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintDamagedArea)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetTextMeasures)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
