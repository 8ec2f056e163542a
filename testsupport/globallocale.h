#pragma once
// Makes a locale the process's global C++ locale for one scope, the way a user's
// settings would, and puts the previous one back when the scope ends, even when
// an assertion leaves the test early.
//
//   const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());

#include <locale>

namespace scheduletest {

class GlobalLocaleScope {
 public:
  explicit GlobalLocaleScope(const std::locale& locale) : previous(std::locale::global(locale)) {}
  ~GlobalLocaleScope() { std::locale::global(previous); }
  GlobalLocaleScope(const GlobalLocaleScope&) = delete;
  GlobalLocaleScope& operator=(const GlobalLocaleScope&) = delete;

 private:
  std::locale previous;
};

}  // namespace scheduletest
