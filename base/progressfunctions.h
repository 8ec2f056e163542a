#pragma once
// The three callable shapes that callers of long work have always passed,
// kept as thin adapters onto base::Progress: each holds the callable and
// calls it with its part of every report.
//
//   StepTextProgress  (step text)                          the native file reader's
//   FractionProgress  (fraction 0 to 1, step text)         the XER import's
//   StepCountProgress (steps done, step total, step text)  the scheduling passes' and the
//                                                          Microsoft Project import's
//
//   std::vector<std::string> steps;
//   auto project = loadProjectFromPath(path, base::StepTextProgress([&](const std::string& step) {
//     steps.push_back(step);
//   }));
//
// Any callable of the shape converts: `const base::FractionProgress quiet = [](double, const std::string&) {};`.
// An adapter made without a callable (or from an empty one) throws
// std::bad_function_call at the first report, as the callable it stands for
// would: work is always given an observer. None of them asks the work to stop.

#include "progress.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace base {

namespace detail {

// One adapter class per shape: `Shape` is the callable's signature, `Call`
// passes a report's parts to it.
template <typename Shape, auto Call>
class ProgressFunction final : public Progress {
 public:
  using Callback = std::function<Shape>;

  ProgressFunction() = default;
  template <typename F>
  requires(!std::same_as<std::remove_cvref_t<F>, ProgressFunction> && std::constructible_from<Callback, F>)
      // Not explicit: a callable converts to its adapter as it converts to std::function.
      ProgressFunction(F&& callback)
      : callback_(std::forward<F>(callback)) {}

  // Whether a callable is held.
  explicit operator bool() const { return static_cast<bool>(callback_); }

 private:
  void receive(const ProgressReport& report) const override { Call(callback_, report); }

  Callback callback_;
};

inline void callWithText(const std::function<void(const std::string&)>& callback, const ProgressReport& report) {
  callback(report.text);
}
inline void callWithFraction(const std::function<void(double, const std::string&)>& callback,
                             const ProgressReport& report) {
  callback(report.fraction, report.text);
}
inline void callWithSteps(const std::function<void(std::int32_t, std::int32_t, const std::string&)>& callback,
                          const ProgressReport& report) {
  callback(report.done, report.total, report.text);
}

}  // namespace detail

using StepTextProgress = detail::ProgressFunction<void(const std::string& step), &detail::callWithText>;
using FractionProgress =
    detail::ProgressFunction<void(double fraction, const std::string& step), &detail::callWithFraction>;
using StepCountProgress = detail::ProgressFunction<void(std::int32_t done, std::int32_t total, const std::string& step),
                                                   &detail::callWithSteps>;

}  // namespace base
