// Calendar arithmetic, the inner loop of every scheduling pass: one million
// random questions over ten years, asked of a standard five-day calendar and
// of one with 200 holidays and a monthly rule; and questions across the whole
// date range.
#include "calendar.h"

#include <benchmark/benchmark.h>
#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <memory>
#include <random>
#include <vector>

using namespace schedule;
using boost::gregorian::date;

namespace {

constexpr int questions = 1'000'000;

std::shared_ptr<Calendar> fiveDay() {
  auto cal = std::make_shared<Calendar>("5 Day");
  cal->addNonWork(std::make_shared<InternalWeekly>(0));
  cal->addNonWork(std::make_shared<InternalWeekly>(6));
  return cal;
}

std::shared_ptr<Calendar> withHolidays() {
  auto cal = fiveDay();
  cal->setName("Holidays");
  std::mt19937 random(7);
  std::uniform_int_distribution<int> day(0, 3650);
  for (int i = 0; i < 200; ++i) {
    const date d = date(2020, 1, 1) + boost::gregorian::days(day(random));
    cal->addNonWork(std::make_shared<Daily>(d, d + boost::gregorian::days(1), 1, 1));
  }
  cal->addNonWork(std::make_shared<Monthly>(date(2019, 1, 31), date(2031, 1, 1), 1, 0, true, 0));
  return cal;
}

struct Question {
  Instant start;
  Instant other;
  BaseSpan span;
};

const std::vector<Question>& randomQuestions() {
  static const std::vector<Question> all = [] {
    std::vector<Question> out;
    out.reserve(questions);
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> day(0, 3650), length(-200, 200);
    for (int i = 0; i < questions; ++i) {
      const Instant start(date(2020, 1, 1) + boost::gregorian::days(day(random)));
      out.push_back(
          {start, start + BaseSpan(length(random), BaseUnit::Days), BaseSpan(length(random), BaseUnit::Days)});
    }
    return out;
  }();
  return all;
}

template <typename Ask>
void askAll(benchmark::State& state, const std::shared_ptr<Calendar>& cal, Ask ask) {
  const auto& all = randomQuestions();
  for (const auto& q : all) benchmark::DoNotOptimize(ask(*cal, q));  // warm the caches
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ask(*cal, all[i]));
    if (++i == all.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

std::shared_ptr<Calendar> calendarFor(const benchmark::State& state) {
  return state.range(0) == 0 ? fiveDay() : withHolidays();
}

void BM_AddWorkingTime(benchmark::State& state) {
  askAll(state, calendarFor(state), [](Calendar& c, const Question& q) { return c.addWorkingTime(q.start, q.span); });
}

void BM_GetFinishFromStart(benchmark::State& state) {
  askAll(state, calendarFor(state),
         [](Calendar& c, const Question& q) { return c.getFinishFromStart(q.start, q.span); });
}

void BM_GetWorkingSpan(benchmark::State& state) {
  askAll(state, calendarFor(state), [](Calendar& c, const Question& q) {
    return c.getWorkingSpan(RealBasePeriod(q.start, q.other, BaseUnit::Days));
  });
}

// A fresh calendar answering the million questions once: the cost of filling
// its caches included.
void BM_ColdMillionQuestions(benchmark::State& state) {
  const auto& all = randomQuestions();
  for (auto _ : state) {
    auto cal = calendarFor(state);
    for (const auto& q : all) benchmark::DoNotOptimize(cal->getFinishFromStart(q.start, q.span));
  }
  state.SetItemsProcessed(state.iterations() * questions);
}

// A fresh calendar asked for the working days from the first to the last date
// the schedule works in, then for the end of one and a half centuries of
// working days.
void BM_WholeRangeCold(benchmark::State& state) {
  const Instant first(date(1900, 1, 1));
  const Instant last(date(2200, 12, 31));
  for (auto _ : state) {
    auto cal = calendarFor(state);
    benchmark::DoNotOptimize(cal->getWorkingSpan(RealBasePeriod(first, last, BaseUnit::Days)));
    benchmark::DoNotOptimize(cal->addWorkingTime(Instant(date(2024, 1, 1)), BaseSpan(38'000, BaseUnit::Days)));
  }
}

void BM_MonthsBetween(benchmark::State& state) {
  const auto& all = randomQuestions();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        unitsBetween(all[i].start, all[i].other + BaseSpan(5000, BaseUnit::Days), BaseUnit::Months));
    if (++i == all.size()) i = 0;
  }
}

}  // namespace

BENCHMARK(BM_AddWorkingTime)->Arg(0)->Arg(1);
BENCHMARK(BM_GetFinishFromStart)->Arg(0)->Arg(1);
BENCHMARK(BM_GetWorkingSpan)->Arg(0)->Arg(1);
BENCHMARK(BM_ColdMillionQuestions)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRangeCold)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthsBetween);

BENCHMARK_MAIN();
