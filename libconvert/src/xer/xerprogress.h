#pragma once
// How the XER import reports its advance: a fraction done (0 to 1) and the
// text of the current step, called synchronously on the importing thread.
// It fires once per row of the file, so callers build the text once per step
// and the receiver keeps its work per call small.

#include <functional>
#include <string>

namespace prj_convert {

using XerProgress = std::function<void(double fraction, const std::string& stepText)>;

}  // namespace prj_convert
