/*
 * Carries copied activities to the clipboard and back. Going out, GetDataSize and GetDataHere must
 * describe the same bytes, so both draw on the text cached by bundleText. Coming in, SetData
 * bounds the buffer and readBundle parses it, replacing the bundle and dropping the cached text.
 */
#include "document/activitydataobject.h"

#include <cstring>
#include <vector>

const wxDataFormat& activityDataFormat() {
  static const wxDataFormat format("schedule/activity");
  return format;
}

const wxDataFormat& csvDataFormat() {
  static const wxDataFormat format("Csv");
  return format;
}

ActivityDataObject::ActivityDataObject(prj_convert::ActivityBundle bundle, std::string csvText)
    : bundle_(std::move(bundle)), csvText_(std::move(csvText)) {
  if (bundle_.resources) {
    std::vector<schedule::Activity*> activities;
    activities.reserve(bundle_.activities.size());
    // The addresses are taken from the member after the move, so that the assignments refer to the
    // activities this object owns.
    for (schedule::Activity& activity : bundle_.activities) activities.push_back(&activity);
    bundle_.resources->replaceActivities(activities);
  }
}

ActivityDataObject::~ActivityDataObject() = default;

wxDataFormat ActivityDataObject::GetPreferredFormat(Direction) const { return activityDataFormat(); }

size_t ActivityDataObject::GetFormatCount(Direction direction) const {
  switch (direction) {
    case Get:
      return 2;
    case Set:
    case Both:
      return 1;
  }
  return 0;
}

void ActivityDataObject::GetAllFormats(wxDataFormat* formats, Direction direction) const {
  formats[0] = activityDataFormat();
  // The caller's array needs room for GetFormatCount entries: two for Get, one otherwise.
  if (direction == Get) formats[1] = csvDataFormat();
}

size_t ActivityDataObject::GetDataSize(const wxDataFormat& format) const {
  // Must match what GetDataHere writes: 100 bytes of XML make a text of 101 with its NUL, and 117
  // in all.
  if (format == activityDataFormat()) return bundleText().size() + kLeadingBlanks + kTrailingNuls;
  if (format == csvDataFormat()) return csvText_.size();
  return 0;
}

bool ActivityDataObject::GetDataHere(const wxDataFormat& format, void* buffer) const {
  auto* out = static_cast<char*>(buffer);
  if (format == activityDataFormat()) {
    const std::string& text = bundleText();
    std::memset(out, ' ', kLeadingBlanks);
    std::memcpy(out + kLeadingBlanks, text.data(), text.size());
    std::memset(out + kLeadingBlanks + text.size(), 0, kTrailingNuls);
    return true;
  }
  if (format == csvDataFormat()) {
    std::memcpy(out, csvText_.data(), csvText_.size());
    return true;
  }
  return false;
}

bool ActivityDataObject::SetData(const wxDataFormat& format, size_t length, const void* buffer) {
  if (format != activityDataFormat() || length > prj_convert::kMaxBundleBytes) return false;
  // No buffer with length zero is read as an empty text; no buffer with a length is refused.
  if (buffer == nullptr) return length == 0 ? readBundle({}) : false;
  const auto* bytes = static_cast<const char*>(buffer);
  const void* nul = length > 0 ? std::memchr(bytes, '\0', length) : nullptr;
  const std::size_t used = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes) : length;
  return readBundle(std::string_view(bytes, used));
}

bool ActivityDataObject::readBundle(std::string_view text) {
  // Parsed into a local, so a refused text leaves the bundle and its cached text as they were.
  prj_convert::ActivityBundle read;
  if (!prj_convert::readBundle(text, read)) return false;
  bundle_ = std::move(read);
  bundleText_.clear();
  hasReadBundle_ = true;
  return true;
}

const std::string& ActivityDataObject::bundleText() const {
  // Empty means not printed yet; the NUL added below keeps the text from being empty again.
  if (bundleText_.empty()) {
    bundleText_ = prj_convert::writeBundle(bundle_);
    bundleText_.push_back('\0');
  }
  return bundleText_;
}
