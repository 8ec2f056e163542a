#pragma once
// The pictures compiled into the program, in seven sets. Each set is one
// registration function that hands its pictures to the BitmapManager in the
// order of graphics/pictures.txt and logs how long that took
// ("Time to run initIconGraphics: 3ms"). Start-up calls them once:
//
//   orvanto::initImageGraphics();
//   orvanto::initCursorGraphics();
//   // ... build the cursors from the cursor pictures, then
//   orvanto::initIconGraphics();  // and Format, Tango, Fugue, Silk
//
// The sets' sources are written at build time from the table (drawpictures).

#include <array>
#include <span>
#include <string_view>

namespace orvanto {

class BitmapManager;

struct EmbeddedPicture {
  std::string_view fileName;  // "document-1.5x.png", "cur_tie_ff.png"
  std::string_view png;       // the file's bytes
  int width;                  // pixels, as the table gives them
  int height;
  int hotSpotX;  // where a cursor made from the picture points; -1 for other pictures
  int hotSpotY;
};

struct PictureSet {
  std::string_view initFunction;  // "initCursorGraphics"
  std::span<const EmbeddedPicture> pictures;
};

void initCursorGraphics();
void initFormatGraphics();
void initIconGraphics();
void initImageGraphics();
void initTangoGraphics();
void initFugueGraphics();
void initSilkGraphics();

const PictureSet& cursorPictureSet();
const PictureSet& formatPictureSet();
const PictureSet& iconPictureSet();
const PictureSet& imagePictureSet();
const PictureSet& tangoPictureSet();
const PictureSet& fuguePictureSet();
const PictureSet& silkPictureSet();

// The seven sets in the order of the table.
std::array<const PictureSet*, 7> embeddedPictureSets();

// Registers every picture of the set with `manager`, in order, and logs at INFO
// "Time to run " + the set's function + ": " + whole milliseconds + "ms".
void registerPictureSet(BitmapManager& manager, const PictureSet& set);

}  // namespace orvanto
