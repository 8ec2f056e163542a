#pragma once
// Copied activities on the system clipboard, in two formats: "schedule/activity",
// the bundle text only this program reads (eight blanks, the XML, a NUL, eight
// more NULs), and "Csv", the activity table for other programs. The bundle text
// is printed on the first request and then serves both the size and the data.
//
//   wxTheClipboard->SetData(new ActivityDataObject(std::move(bundle), csv));   // Copy
//   ActivityDataObject received;
//   if (wxTheClipboard->GetData(received) && received.hasReadBundle())
//     paste(received.bundle());                                                // Paste

#include "clipboard/activitybundle.h"

#include <wx/dataobj.h>

#include <cstddef>
#include <string>
#include <string_view>

const wxDataFormat& activityDataFormat();
const wxDataFormat& csvDataFormat();

class ActivityDataObject : public wxDataObject {
 public:
  // Empty: what a paste fills from the clipboard.
  ActivityDataObject() = default;
  // Takes the bundle over; its resource assignments are pointed at the
  // bundle's own activities.
  ActivityDataObject(prj_convert::ActivityBundle bundle, std::string csvText);
  ~ActivityDataObject() override;

  wxDataFormat GetPreferredFormat(Direction direction = Get) const override;
  size_t GetFormatCount(Direction direction = Get) const override;
  void GetAllFormats(wxDataFormat* formats, Direction direction = Get) const override;
  size_t GetDataSize(const wxDataFormat& format) const override;
  bool GetDataHere(const wxDataFormat& format, void* buffer) const override;
  // Reads at most `length` bytes, up to the first NUL among them.
  bool SetData(const wxDataFormat& format, size_t length, const void* buffer) override;

  // Fills an empty object from a bundle text; false when it is no bundle.
  bool readBundle(std::string_view text);
  // Whether a bundle text has been read in. The toolkit's clipboard answers
  // true even when SetData refused the bytes, and an empty bundle is a valid
  // one, so only this tells a refused paste from an empty one.
  bool hasReadBundle() const { return hasReadBundle_; }
  // The printed bundle with its terminating NUL.
  const std::string& bundleText() const;

  const prj_convert::ActivityBundle& bundle() const { return bundle_; }
  prj_convert::ActivityBundle& bundle() { return bundle_; }
  const std::string& csvText() const { return csvText_; }

  // The blanks before the XML and the NULs after its own terminator.
  static constexpr std::size_t kLeadingBlanks = 8;
  static constexpr std::size_t kTrailingNuls = 8;

 private:
  prj_convert::ActivityBundle bundle_;
  mutable std::string bundleText_;
  std::string csvText_;
  bool hasReadBundle_ = false;
};
