#pragma once
// Layouts the layout tests start from.
//
//   schedule::Layout layout = scheduletest::layoutWithDefaultBars();   // the seven default styles, unmodified

#include "layout/layout.h"

namespace scheduletest {

// A layout whose style list holds exactly the default styles, whatever the
// constructor put in, marked unmodified.
inline schedule::Layout layoutWithDefaultBars() {
  schedule::Layout layout("Plan", schedule::newUuid());
  layout.clearBars();
  layout.createDefaultBars();
  layout.setModified(false);
  return layout;
}

}  // namespace scheduletest
