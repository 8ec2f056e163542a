#pragma once
// The versions at which the file's forms changed: a reader of a file older
// than a threshold takes the older form.
//
//   if (version < kIsoDateVersion) start = parseLegacyDateTime(text);

#include "native/formatversion.h"

namespace prj_convert {

// Settings, storepoints and most sections exist.
inline constexpr FormatVersion kSectionsVersion{0, 25};
// The root's update mode and the update storepoint exist.
inline constexpr FormatVersion kUpdateModeVersion{0, 26};
// "storepoints" and "storepoint" in place of "datasets" and "dataset"; storepoints have uuids.
inline constexpr FormatVersion kStorepointVersion{0, 52};
// ISO date-times and the current attribute names of storepoints, relationships and activities.
inline constexpr FormatVersion kIsoDateVersion{0, 53};

}  // namespace prj_convert
