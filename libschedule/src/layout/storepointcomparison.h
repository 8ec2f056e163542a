#pragma once
// One storepoint that a layout draws beside the storepoint it shows. The entry
// whose uuid is the layout's active storepoint is the key comparison; the others
// are drawn in their own colour. The list name is also the prefix of the entry's
// comparison bar styles.
//
//   StorepointComparison baseline{baselineUuid, rgb_t(1.0, 0.0, 0.0, 1.0), "Baseline"};
//   baseline.getListName();   // "Baseline"

#include "layout/colour.h"
#include "uuid.h"

#include <string>

namespace schedule {

// A plain value: copied and compared as a whole.
struct StorepointComparison {
  Uuid uuid{};
  rgb_t colour;
  std::string listName;

  // Both give a copy of the list name, so that a caller may keep it past
  // changes to the layout.
  std::string getListName() const;
  std::string getName() const;

  friend bool operator==(const StorepointComparison&, const StorepointComparison&) = default;
};

}  // namespace schedule
