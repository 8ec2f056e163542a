#pragma once
// How the XER import reports its advance: to a base::Progress, as a fraction
// done (0 to 1) with the text of the current step, on the importing thread.
// It reports once per row of the file, so the steps build their text once per
// step and the observer keeps its work per report small.
//
// The form the import's callers have always given, a callable taking the
// fraction and the step text, is this adapter:
//
//   importXer(file, chooser, XerProgress([&](double fraction, const std::string& text) { show(fraction, text); }));

#include "progressfunctions.h"

namespace prj_convert {

using XerProgress = base::FractionProgress;

}  // namespace prj_convert
