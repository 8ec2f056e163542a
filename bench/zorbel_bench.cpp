// The stage's spatial index under a large scene: 100,000 actors scattered
// over a 20,000 x 20,000 stage (ORVANTO_BENCH_SIZES gives other counts),
// filed, 10,000 of them moved, 100,000 point queries; first the R-tree alone,
// then through the stage (with its signal connections and depth ordering).
// Last, the repaint of one small damaged area, whose cost should not grow with
// the scene.
#include "actor.h"
#include "actorindex.h"
#include "benchsizes.h"
#include "memorystage.h"
#include "surface.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace zorbel;

namespace {

// The scene whose spread is `extent`.
constexpr int fullScene = 100'000;
constexpr int moves = 10'000;
constexpr int queries = 100'000;
constexpr double extent = 20'000.0;

class Dot : public Actor {
 public:
  using Actor::Actor;
  int paintContent(SurfaceBase& surface) override {
    cairo_rectangle(surface.getContext(), getX(), getY(), getWidth(), getHeight());
    cairo_fill(surface.getContext());
    return 1;
  }
  bool contains(double x, double y) override {
    return x >= getX() && x <= getRight() && y >= getY() && y <= getBottom();
  }
};

struct Scene {
  std::shared_ptr<MemoryStage> stage = std::make_shared<MemoryStage>(Color(1, 1, 1));
  std::vector<std::shared_ptr<Dot>> dots;
};

// Actors registered but not yet taken into the index.
Scene buildScene(int count, unsigned seed) {
  Scene scene;
  scene.stage->setSize(1920, 1080);
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> where(0.0, extent), size(5.0, 50.0);
  scene.dots.reserve(count);
  for (int i = 0; i < count; ++i) {
    ActorParameters p(scene.stage);
    p.x = where(random);
    p.y = where(random);
    p.width = size(random);
    p.height = size(random);
    p.z = i % 7;
    scene.dots.push_back(std::make_shared<Dot>(p));
  }
  return scene;
}

// A paint with no damage takes the queued actors into the index and draws
// nothing.
void attach(Stage& stage) {
  image::Surface scratch;
  stage.paint(scratch, {});
}

// The R-tree alone, without the stage's signal connections: actors that belong
// to no stage, filed under random boxes.
struct LooseActors {
  std::vector<std::shared_ptr<Dot>> dots;
  std::vector<ActorIndex::Area> boxes;

  LooseActors(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> where(0.0, extent), size(5.0, 50.0);
    for (int i = 0; i < count; ++i) {
      dots.push_back(std::make_shared<Dot>(ActorParameters()));
      const double x = where(random);
      const double y = where(random);
      boxes.push_back({x, y, x + size(random), y + size(random)});
    }
  }
};

void BM_IndexInsertOneByOne(benchmark::State& state) {
  const int sceneSize = static_cast<int>(state.range(0));
  const LooseActors loose(sceneSize, 10);
  for (auto _ : state) {
    ActorIndex index;
    for (int i = 0; i < sceneSize; ++i) index.place(loose.dots[i].get(), loose.boxes[i]);
    benchmark::DoNotOptimize(index.size());
  }
  state.SetItemsProcessed(state.iterations() * sceneSize);
}

void BM_IndexInsertPacked(benchmark::State& state) {
  const int sceneSize = static_cast<int>(state.range(0));
  const LooseActors loose(sceneSize, 11);
  std::vector<std::pair<Actor*, ActorIndex::Area>> entries;
  for (int i = 0; i < sceneSize; ++i) entries.emplace_back(loose.dots[i].get(), loose.boxes[i]);
  for (auto _ : state) {
    ActorIndex index;
    index.placeAll(entries);
    benchmark::DoNotOptimize(index.size());
  }
  state.SetItemsProcessed(state.iterations() * sceneSize);
}

void BM_IndexMove10000(benchmark::State& state) {
  const int sceneSize = static_cast<int>(state.range(0));
  LooseActors loose(sceneSize, 12);
  ActorIndex index;
  for (int i = 0; i < sceneSize; ++i) index.place(loose.dots[i].get(), loose.boxes[i]);
  std::mt19937 random(12);
  std::uniform_int_distribution<int> which(0, sceneSize - 1);
  std::uniform_real_distribution<double> step(-100.0, 100.0);
  for (auto _ : state) {
    for (int i = 0; i < moves; ++i) {
      const int k = which(random);
      ActorIndex::Area& box = loose.boxes[static_cast<std::size_t>(k)];
      const double dx = step(random);
      box = {box.left + dx, box.top, box.right + dx, box.bottom};
      index.place(loose.dots[static_cast<std::size_t>(k)].get(), box);
    }
  }
  state.SetItemsProcessed(state.iterations() * moves);
}

void BM_IndexPointQueries(benchmark::State& state) {
  const int sceneSize = static_cast<int>(state.range(0));
  const LooseActors loose(sceneSize, 13);
  ActorIndex index;
  for (int i = 0; i < sceneSize; ++i) index.place(loose.dots[i].get(), loose.boxes[i]);
  std::mt19937 random(13);
  std::uniform_real_distribution<double> where(0.0, extent);
  std::vector<std::pair<double, double>> points(queries);
  for (auto& p : points) p = {where(random), where(random)};
  std::vector<Actor*> found;
  std::size_t hits = 0;
  for (auto _ : state) {
    for (const auto& [x, y] : points) {
      found.clear();
      index.search({x, y, x, y}, found);
      hits += found.size();
    }
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * queries);
}

// All actors arrive at once in an empty index, as when a scene is first shown;
// most of the time goes to the six signal connections per actor.
void BM_InsertIntoEmptyIndex(benchmark::State& state) {
  const int sceneSize = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Scene scene = buildScene(sceneSize, 1);
    state.ResumeTiming();
    attach(*scene.stage);
    benchmark::DoNotOptimize(scene.stage->getAttachedCount());
    state.PauseTiming();
    scene = Scene();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * sceneSize);
}

// The actors are built and arrive in batches of 1,000 into a growing index,
// one insertion each.
void BM_InsertOneByOne(benchmark::State& state) {
  const int sceneSize = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Scene scene = buildScene(0, 2);
    std::vector<std::shared_ptr<Dot>> all;
    all.reserve(sceneSize);
    std::mt19937 random(2);
    std::uniform_real_distribution<double> where(0.0, extent);
    state.ResumeTiming();
    for (int i = 0; i < sceneSize; ++i) {
      ActorParameters p(scene.stage);
      p.x = where(random);
      p.y = where(random);
      p.width = p.height = 20;
      all.push_back(std::make_shared<Dot>(p));
      if (i % 1000 == 999) attach(*scene.stage);
    }
    benchmark::DoNotOptimize(scene.stage->getAttachedCount());
    state.PauseTiming();
    all.clear();
    scene = Scene();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * sceneSize);
}

// Each move takes the actor out under its old box and files it under the new
// one, and invalidates.
void BM_Move10000(benchmark::State& state) {
  const int sceneSize = static_cast<int>(state.range(0));
  Scene scene = buildScene(sceneSize, 3);
  attach(*scene.stage);
  std::mt19937 random(3);
  std::uniform_int_distribution<int> which(0, sceneSize - 1);
  std::uniform_real_distribution<double> step(-100.0, 100.0);
  for (auto _ : state) {
    for (int i = 0; i < moves; ++i) {
      Dot& dot = *scene.dots[static_cast<std::size_t>(which(random))];
      if (i % 2 == 0) {
        dot.setX(dot.getX() + step(random));
      } else {
        dot.setY(dot.getY() + step(random));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * moves);
}

// Hit testing: the actors whose boxes hold a point, in depth order.
void BM_PointQueries(benchmark::State& state) {
  const int sceneSize = static_cast<int>(state.range(0));
  Scene scene = buildScene(sceneSize, 4);
  attach(*scene.stage);
  std::mt19937 random(4);
  std::uniform_real_distribution<double> where(0.0, extent);
  std::vector<std::pair<double, double>> points(queries);
  for (auto& p : points) p = {where(random), where(random)};
  std::size_t hits = 0;
  for (auto _ : state) {
    for (const auto& [x, y] : points) hits += scene.stage->actorsAt(x, y).size();
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * queries);
}

// A full press dispatch (search, depth order, signals) per query.
void BM_DispatchPress(benchmark::State& state) {
  const int sceneSize = static_cast<int>(state.range(0));
  Scene scene = buildScene(sceneSize, 5);
  attach(*scene.stage);
  std::mt19937 random(5);
  std::uniform_real_distribution<double> where(0.0, extent);
  std::vector<std::pair<double, double>> points(queries);
  for (auto& p : points) p = {where(random), where(random)};
  for (auto _ : state) {
    for (const auto& [x, y] : points) scene.stage->dispatchPress(x, y);
  }
  state.SetItemsProcessed(state.iterations() * queries);
}

// Repainting one 64 x 64 damaged area of a 1920 x 1080 window scrolled over
// the scene: the cost should stay flat from 1,000 to 100,000 actors at the same
// density of actors per area.
void BM_RepaintDamagedArea(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Scene scene = buildScene(count, 6);
  // Same density whatever the count: shrink the scene's spread.
  const double spread = extent * std::sqrt(static_cast<double>(count) / fullScene);
  std::mt19937 random(6);
  std::uniform_real_distribution<double> where(0.0, spread);
  for (auto& dot : scene.dots) {
    dot->setX(where(random));
    dot->setY(where(random));
  }
  attach(*scene.stage);
  scene.stage->setOffsetX(spread / 3);
  image::Surface window(1920, 1080);
  const std::vector<Region> damage{{.bottom = 564, .right = 992, .top = 500, .left = 928}};
  for (auto _ : state) scene.stage->paint(window, damage);
  state.counters["drawn"] = scene.stage->getPaintedCount();
}

}  // namespace

BENCHMARK(BM_IndexInsertOneByOne)->Apply(scheduleSizes<fullScene>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexInsertPacked)->Apply(scheduleSizes<fullScene>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexMove10000)->Apply(scheduleSizes<fullScene>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexPointQueries)->Apply(scheduleSizes<fullScene>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertIntoEmptyIndex)->Apply(scheduleSizes<fullScene>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertOneByOne)->Apply(scheduleSizes<fullScene>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Move10000)->Apply(scheduleSizes<fullScene>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointQueries)->Apply(scheduleSizes<fullScene>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DispatchPress)->Apply(scheduleSizes<fullScene>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintDamagedArea)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
