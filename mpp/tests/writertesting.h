/*
 * Gives the writer tests second counts for calendar dates, converted by mpp::secondsFromCivil, and
 * splits written text into lines for checks by index.
 */
#pragma once
// Dates, spans and line splitting for the writers' tests.

#include "mpxcivildate.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace writertest {

inline constexpr std::int64_t hour = 3600;
inline constexpr std::int64_t day8h = 8 * hour;

inline std::int64_t date(int year, int month, int day, int hourOfDay = 0) {
  return mpp::secondsFromCivil({year, month, day, hourOfDay});
}

// A final line feed adds no empty line, so back() is the last written line.
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace writertest
