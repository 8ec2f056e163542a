#include "benchsizes.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// An entry that is not a positive whole number is skipped, so a typing slip
// cannot start a schedule of size zero.
std::vector<std::int64_t> sizesFromEnvironment() {
  std::vector<std::int64_t> sizes;
  const char* listed = std::getenv("ORVANTO_BENCH_SIZES");
  if (listed == nullptr) return sizes;
  std::string_view rest(listed);
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view entry = rest.substr(0, comma);
    std::int64_t size = 0;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), size);
    if (error == std::errc() && end == entry.data() + entry.size() && size > 0) sizes.push_back(size);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  return sizes;
}

}  // namespace

void applyScheduleSizes(benchmark::internal::Benchmark* benchmark, std::initializer_list<std::int64_t> sizes) {
  static const std::vector<std::int64_t> listed = sizesFromEnvironment();
  if (listed.empty()) {
    for (std::int64_t size : sizes) benchmark->Arg(size);
  } else {
    for (std::int64_t size : listed) benchmark->Arg(size);
  }
}
