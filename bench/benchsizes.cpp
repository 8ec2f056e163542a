/*
 * Reads comma-separated numbers from two environment variables and lets them take the place of the
 * sizes or the iteration count a benchmark passes in.
 */
#include "benchsizes.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace {

// An entry that is not a positive whole number is skipped, so a typing slip
// cannot start a schedule of size zero.
std::vector<std::int64_t> numbersFromEnvironment(const char* variable) {
  std::vector<std::int64_t> numbers;
  const char* listed = std::getenv(variable);
  if (listed == nullptr) return numbers;
  std::string_view rest(listed);
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view entry = rest.substr(0, comma);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), number);
    // from_chars reports overflow as an error, and the check of `end` refuses trailing text:
    // "1000,5x,,200" yields 1000 and 200.
    if (error == std::errc() && end == entry.data() + entry.size() && number > 0) numbers.push_back(number);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  return numbers;
}

}  // namespace

void applyScheduleSizes(benchmark::internal::Benchmark* benchmark, std::initializer_list<std::int64_t> sizes,
                        const std::vector<std::vector<std::int64_t>>& otherArguments) {
  // Read once per process, at the first call; later changes to the variable have no effect.
  static const std::vector<std::int64_t> listed = numbersFromEnvironment("ORVANTO_BENCH_SIZES");
  // The sizes are the first list and so become range(0). ArgsProduct crosses the lists: {10000,
  // 100000} with {0, 1} makes four runs.
  std::vector<std::vector<std::int64_t>> arguments{listed.empty() ? std::vector<std::int64_t>(sizes) : listed};
  arguments.insert(arguments.end(), otherArguments.begin(), otherArguments.end());
  benchmark->ArgsProduct(arguments);
}

void applyFixedIterations(benchmark::internal::Benchmark* benchmark, std::int64_t iterations) {
  static const std::vector<std::int64_t> listed = numbersFromEnvironment("ORVANTO_BENCH_ITERATIONS");
  // Only the first number counts: "5,10" gives 5.
  benchmark->Iterations(listed.empty() ? iterations : listed.front());
}
