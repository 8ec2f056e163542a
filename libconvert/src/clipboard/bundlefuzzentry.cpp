/*
 * Bytes that readBundle refuses end quietly with 0; bytes it accepts also go through writeBundle
 * and a second readBundle, so one input exercises both directions.
 */
#include "clipboard/bundlefuzzentry.h"

#include "clipboard/activitybundle.h"

#include <cstdlib>
#include <string_view>

namespace prj_convert {

int readBundleBytes(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(size == 0 ? "" : reinterpret_cast<const char*>(data), size);
  ActivityBundle bundle;
  if (!readBundle(text, bundle)) return 0;
  ActivityBundle again;
  if (!readBundle(writeBundle(bundle), again) || again.activities.size() != bundle.activities.size()) std::abort();
  return 0;
}

}  // namespace prj_convert
