// The view's picture cache without a window: entries known by name and
// contents, the quantised renderings and their sizes, the question mark for
// bytes that are no picture, and the limits checked before a decoder runs.

#include "view/imagecache.h"
#include "layout/pagelayoutsettings.h"
#include "logcapture.h"
#include "view/imagecachekey.h"
#include "view/printpictures.h"
#include "view/storedpicture.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numbers>
#include <span>
#include <string>
#include <vector>

using namespace orvanto;

// The sanitizer runtime reports every allocation to a hook when one is
// installed; other builds have no such runtime and skip what needs it.
extern "C" __attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*,
                                                                                                  std::size_t),
                                                                               void (*freeHook)(const volatile void*));

namespace {

constexpr double kQuarterTurn = std::numbers::pi / 2;

// The toolkit's handler list belongs to the whole process and several tests come through here, so
// a handler is added only while its type is missing.
void ensureImageCacheTestEncoders() {
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  if (wxImage::FindHandler(wxBITMAP_TYPE_JPEG) == nullptr) wxImage::AddHandler(new wxJPEGHandler);
  if (wxImage::FindHandler(wxBITMAP_TYPE_PCX) == nullptr) wxImage::AddHandler(new wxPCXHandler);
  if (wxImage::FindHandler(wxBITMAP_TYPE_TIFF) == nullptr) wxImage::AddHandler(new wxTIFFHandler);
  if (wxImage::FindHandler(wxBITMAP_TYPE_BMP) == nullptr) wxImage::AddHandler(new wxBMPHandler);
}

// A width × height picture in a shade of blue, with a red band along its top
// a quarter of its height deep (a row at least).
wxImage imageCacheTestPicture(int width, int height, unsigned char blue = 200) {
  wxImage image(width, height);
  image.SetRGB(wxRect(0, 0, width, height), 0, 0, blue);
  // A height of 40 gives a band of rows 0 to 9. A height of 2 would give 2 / 4 = 0 rows, which the
  // maximum raises to 1.
  image.SetRGB(wxRect(0, 0, width, std::max(1, height / 4)), 255, 0, 0);
  return image;
}

// Handlers must be registered before SaveFile() can find one for the type. A failed save marks the
// test as failed but still returns whatever bytes were written.
std::vector<unsigned char> encoded(const wxImage& image, wxBitmapType type) {
  ensureImageCacheTestEncoders();
  wxMemoryOutputStream out;
  EXPECT_TRUE(image.SaveFile(out, type));
  std::vector<unsigned char> bytes(out.GetSize());
  out.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

std::vector<unsigned char> pngOf(int width, int height, unsigned char blue = 200) {
  return encoded(imageCacheTestPicture(width, height, blue), wxBITMAP_TYPE_PNG);
}

// A 1 × 1 GIF89a: the toolkit writes GIFs only of paletted pictures.
std::vector<unsigned char> tinyGif() {
  const unsigned char gif[] = {'G',  'I',  'F',  '8',  '9',  'a',  0x01, 0x00, 0x01, 0x00, 0x80, 0x00,
                               0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00,
                               0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
  return {std::begin(gif), std::end(gif)};
}

// A PNG whose header declares `width` × `height` over the pixels of a small one.
std::vector<unsigned char> pngDeclaring(std::uint32_t width, std::uint32_t height) {
  std::vector<unsigned char> bytes = pngOf(4, 4);
  // A PNG starts with an 8-byte signature, then the header chunk's length and type at 4 bytes
  // each, so the width begins at byte 16 and the height at byte 20. Both are stored high byte
  // first: 60,000 is 0x0000EA60 and becomes 00 00 EA 60.
  for (int i = 0; i < 4; ++i) {
    bytes[16 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
    bytes[20 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
  }
  return bytes;
}

struct SurfaceSize {
  int width;
  int height;
  friend bool operator==(const SurfaceSize&, const SurfaceSize&) = default;
};

SurfaceSize sizeOf(const ImageCacheEntry* entry) {
  return {cairo_image_surface_get_width(entry->surface), cairo_image_surface_get_height(entry->surface)};
}

std::uint32_t pixelAt(const ImageCacheEntry* entry, int x, int y) {
  // Cairo may hold drawing back, so the surface is flushed before its memory is read directly.
  cairo_surface_flush(entry->surface);
  const unsigned char* data = cairo_image_surface_get_data(entry->surface);
  const int stride = cairo_image_surface_get_stride(entry->surface);
  // The stride counts bytes, so the row offset is added before the cast to 32-bit pixels. The mask
  // drops the top byte, which is alpha or unused depending on the surface format, so opaque and
  // transparent surfaces compare alike as 0xRRGGBB.
  return reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x] & 0x00ffffffu;
}

// A cache whose question mark is a 7 × 5 picture (or none), counting the asks.
class ImageCacheTest : public testing::Test {
 protected:
  // The flag is read at each call, so a test can switch the question mark off after the cache
  // exists. In that case the picture is left untouched, and the cache sees an image that is not
  // OK.
  ImageCache cache{[this](wxImage& picture) {
    ++questionMarks;
    if (questionMarkExists) picture = imageCacheTestPicture(7, 5);
  }};
  int questionMarks = 0;
  bool questionMarkExists = true;
  LogCapture log;
};

TEST_F(ImageCacheTest, APictureIsDecodedOnceAndEveryRequestIsLogged) {
  const std::vector<unsigned char> png = pngOf(100, 40);
  const ImageCacheEntry* first = cache.getCache("plan.png", png);
  const ImageCacheEntry* second = cache.getCache("plan.png", png);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->name, "plan.png");
  EXPECT_EQ(sizeOf(first), (SurfaceSize{100, 40}));
  EXPECT_EQ(pixelAt(first, 3, 0), 0xff0000u);
  // Row 39 lies below the band of rows 0 to 9, so it shows the plain blue: 200 is 0xc8.
  EXPECT_EQ(pixelAt(first, 3, 39), 0x0000c8u);
  // The request line is expected twice and the creation line once: a hit is logged as a request
  // but builds nothing. The size in the creation line is 400 bytes × 40 rows = 16,000 bytes, and
  // 16,000 / 1,024 = 15.625.
  EXPECT_EQ(log.count(google::GLOG_INFO, "Getting image cache for 'plan.png' (0x"), 2);
  EXPECT_EQ(log.count(google::GLOG_INFO, "Created "), 1);
  // An opaque picture is kept without alpha: 400 bytes a row.
  EXPECT_EQ(log.count(google::GLOG_INFO, "Created 15.625kB image cache for 'plan.png' (0x"), 1);
  EXPECT_EQ(questionMarks, 0);
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, "Image not OK"));
}

TEST_F(ImageCacheTest, EntriesAreKnownByTheBytesTheyHoldNotByTheBufferHoldingThem) {
  const std::vector<unsigned char> original = pngOf(100, 40);
  const ImageCacheEntry* first = cache.getCache("plan.png", original);
  const std::vector<unsigned char> copy = original;
  // Makes sure the two buffers have different addresses; otherwise the next check could pass with
  // a cache that compares pointers.
  ASSERT_NE(copy.data(), original.data());
  EXPECT_EQ(cache.getCache("plan.png", copy), first);

  // The picture replaced in the project: same name, same byte count, other
  // pixels. The first entry stays as it was.
  const std::vector<unsigned char> replaced = pngOf(100, 40, 90);
  // With equal sizes, neither the name nor the length can tell the two pictures apart, so only the
  // contents are left to do it.
  ASSERT_EQ(replaced.size(), original.size());
  const ImageCacheEntry* second = cache.getCache("plan.png", replaced);
  EXPECT_NE(second, first);
  EXPECT_EQ(pixelAt(second, 3, 39), 0x00005au);
  EXPECT_EQ(pixelAt(first, 3, 39), 0x0000c8u);
  // Asking for the original bytes again must find the first entry, so a new picture under the same
  // name neither replaces the old entry nor moves it. Callers may keep the pointer while entries
  // are added.
  EXPECT_EQ(cache.getCache("plan.png", original), first);
  // One creation for the original and one for the replacement; the copied buffer and the return to
  // the original are both hits.
  EXPECT_EQ(log.count(google::GLOG_INFO, "Created "), 2);

  // Another name for the same bytes is another entry; so is a toolkit
  // picture of the same name, known by its name alone.
  EXPECT_NE(cache.getCache("copy.png", original), first);
  const wxImage picture = imageCacheTestPicture(3, 2);
  const ImageCacheEntry* fromImage = cache.getCacheForImage("plan.png", picture);
  EXPECT_NE(fromImage, first);
  EXPECT_NE(fromImage, second);
  // The second picture is 9 × 9, yet the 3 × 2 entry comes back: for toolkit pictures the pixels
  // are not compared. A caller that changes such a picture must also change its name.
  EXPECT_EQ(cache.getCacheForImage("plan.png", imageCacheTestPicture(9, 9)), fromImage);
  EXPECT_EQ(sizeOf(fromImage), (SurfaceSize{3, 2}));
  EXPECT_EQ(log.count(google::GLOG_INFO, "image cache for 'plan.png' (wxImage)"), 1);
}

TEST_F(ImageCacheTest, ScalesAndAnglesNearTheBaseUseItAndOthersShareRenderingsByTheirQuantisedKeys) {
  const std::vector<unsigned char> png = pngOf(100, 40);
  const ImageCacheEntry* base = cache.getCache("plan.png", png);
  // The base is chosen by closeness to scale 1 and angle 0, not by the rounded key. The angle
  // 0.00009 used further down would round to key 1, yet it must still give the base. A difference
  // of 0.0002 is already a rendering of its own.
  EXPECT_EQ(cache.getScaledCache(1.00005, "plan.png", png), base);
  EXPECT_EQ(cache.getScaledCache(0.99995, "plan.png", png), base);
  EXPECT_EQ(cache.getRotatedCache(-0.00005, "plan.png", png), base);
  const ImageCacheEntry* slightly = cache.getScaledCache(1.0002, "plan.png", png);
  EXPECT_NE(slightly, base);
  EXPECT_EQ(slightly->name, "plan.png");
  EXPECT_NE(cache.getRotatedCache(0.0002, "plan.png", png), base);

  // Keys are ten-thousandths: 1.49996 gives 14,999.6 and 1.50004 gives 15,000.4, which both round
  // to 15,000 and share one rendering, whichever was asked for first. 1.5001 gives 15,001 and gets
  // its own.
  const ImageCacheEntry* half = cache.getScaledCache(1.49996, "plan.png", png);
  EXPECT_EQ(cache.getScaledCache(1.50004, "plan.png", png), half);
  EXPECT_EQ(cache.getCustomizedCache("plan.png", png, 1.5, 0.0), half);
  EXPECT_NE(cache.getScaledCache(1.5001, "plan.png", png), half);
  // A rendering belongs to its base: another picture's at the same scale is its own.
  EXPECT_NE(cache.getScaledCache(1.5, "other.png", png), half);

  const wxImage seal = imageCacheTestPicture(10, 4);
  const ImageCacheEntry* sealBase = cache.getCacheForImage("goldseal_png", seal);
  EXPECT_EQ(cache.getRotatedCacheForImage(0.00009, "goldseal_png", seal), sealBase);
  const ImageCacheEntry* turned = cache.getRotatedCacheForImage(kQuarterTurn, "goldseal_png", seal);
  EXPECT_EQ(cache.getCustomizedCacheForImage("goldseal_png", seal, 1.0, kQuarterTurn), turned);
  EXPECT_EQ(sizeOf(turned), (SurfaceSize{4, 10}));
  // The six are scale 1.0002, angle 0.0002, scale 1.5, scale 1.5001, scale 1.5 of the other name,
  // and the turned seal. The remaining calls are hits or return a base.
  EXPECT_EQ(log.count(google::GLOG_INFO, "Created customized "), 6);
}

TEST_F(ImageCacheTest, RenderingsAreScaledThenTurnedCounterClockwiseInTheBoxThatHoldsThem) {
  const std::vector<unsigned char> png = pngOf(100, 40);
  struct Case {
    double scale;
    double angle;
    SurfaceSize size;
  };
  const double pi = std::numbers::pi;
  // The box is width × |cos| + height × |sin| across, and the same with the sides exchanged down.
  // For 100 × 40 at an eighth of a turn that is 140 × 0.7071 = 98.99, so 99 each way. At a quarter
  // turn the cosine in doubles is about 6e-17 rather than 0, so the sum can land just above 40;
  // simply rounding up would then give 41.
  for (const Case& c :
       {Case{1, kQuarterTurn, {40, 100}}, Case{2, 0, {200, 80}}, Case{0.5, kQuarterTurn, {20, 50}},
        // Past a quarter turn and below zero the box still holds the picture.
        Case{1, pi, {100, 40}}, Case{1, -kQuarterTurn, {40, 100}}, Case{1, 3 * kQuarterTurn, {40, 100}},
        Case{1, pi / 4, {99, 99}}, Case{1, -pi / 4, {99, 99}}, Case{1, 3 * pi / 4, {99, 99}},
        // Nothing to show: no pixels, and no failure; the three share key 0.
        Case{0, 0, {0, 0}}, Case{-2, 0, {0, 0}}, Case{std::numeric_limits<double>::quiet_NaN(), 0, {0, 0}}}) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", angle " << c.angle);
    const ImageCacheEntry* rendering = cache.getCustomizedCache("plan.png", png, c.scale, c.angle);
    // Even a scale that leaves nothing to draw must yield an entry with a surface, so callers can
    // read its size without a null check.
    ASSERT_NE(rendering, nullptr);
    ASSERT_NE(rendering->surface, nullptr);
    EXPECT_EQ(sizeOf(rendering), c.size);
  }
  // At a quarter turn the red band along the top lies along the left side.
  const ImageCacheEntry* turned = cache.getRotatedCache(kQuarterTurn, "plan.png", png);
  // The turned picture is 40 × 100 and the band fills columns 0 to 9. Column 30 is blue at mid
  // height, so the turn did not go clockwise, and blue near the top as well, so the band no longer
  // runs along the top.
  EXPECT_EQ(pixelAt(turned, 4, 50), 0xff0000u);
  EXPECT_EQ(pixelAt(turned, 30, 50), 0x0000c8u);
  EXPECT_EQ(pixelAt(turned, 30, 2), 0x0000c8u);
  const ImageCacheEntry* doubled = cache.getScaledCache(2, "plan.png", png);
  // At twice the size the band covers rows 0 to 19. Rows 10 and 24 keep clear of its edge, where
  // smoothing may mix the colours, and the point near the far corner shows that the picture fills
  // the whole surface.
  EXPECT_EQ(pixelAt(doubled, 100, 10), 0xff0000u);
  EXPECT_EQ(pixelAt(doubled, 100, 24), 0x0000c8u);
  EXPECT_EQ(pixelAt(doubled, 190, 70), 0x0000c8u);
  // An opaque 200 × 80 picture takes 800 bytes a row, so 64,000 bytes or 62.5 kB.
  EXPECT_EQ(log.count(google::GLOG_INFO,
                      "Created customized 62.5kB image (200x80 0 radians, 2 scale) cache for ('plan.png', 0x"),
            1);
  // Nine cases have something to show and the three empty ones share one rendering, which makes
  // ten. The later calls for the quarter turn and the double size find theirs already made.
  EXPECT_EQ(log.count(google::GLOG_INFO, ") 100x40. "), 10) << "one line per distinct rendering";
}

TEST_F(ImageCacheTest, BytesThatAreNoPictureShowTheQuestionMarkAskedForOncePerNameAndBytes) {
  const std::vector<unsigned char> notes{'m', 'e', 'e', 't', 'i', 'n', 'g'};
  const ImageCacheEntry* entry = cache.getCache("notes.png", notes);
  EXPECT_EQ(sizeOf(entry), (SurfaceSize{7, 5}));
  EXPECT_EQ(cache.getCache("notes.png", std::vector<unsigned char>(notes)), entry);
  EXPECT_EQ(questionMarks, 1);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Image not OK while creating image cache"), 1);
  // The rendering is made from the question mark kept in the base entry: 7 × 5 doubled is 14 × 10,
  // with no second ask.
  EXPECT_EQ(sizeOf(cache.getScaledCache(2, "notes.png", notes)), (SurfaceSize{14, 10}));
  EXPECT_EQ(questionMarks, 1);

  // Empty bytes, a format the program does not read, a picture cut short.
  const std::vector<unsigned char> png = pngOf(30, 20);
  // encoded() has registered the toolkit's PCX and TIFF handlers, so the toolkit itself could read
  // those two. They must still give the question mark, which shows that the accepted formats are
  // not simply whatever handlers happen to be installed.
  for (const std::vector<unsigned char>& bytes :
       {std::vector<unsigned char>{}, encoded(imageCacheTestPicture(30, 20), wxBITMAP_TYPE_PCX),
        encoded(imageCacheTestPicture(30, 20), wxBITMAP_TYPE_TIFF),
        std::vector<unsigned char>(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2))}) {
    // The four inputs share the name "other", yet each one asks again: an entry made for one set
    // of unreadable bytes does not answer for another.
    const int before = questionMarks;
    EXPECT_EQ(sizeOf(cache.getCache("other", bytes)), (SurfaceSize{7, 5})) << bytes.size() << " bytes";
    EXPECT_EQ(questionMarks, before + 1);
  }
}

TEST_F(ImageCacheTest, WithoutTheQuestionMarkTheEntryAndItsRenderingsAreEmpty) {
  questionMarkExists = false;
  const std::vector<unsigned char> notes{'n', 'o'};
  const ImageCacheEntry* entry = cache.getCache("notes.png", notes);
  // An entry without any picture still carries a surface, of size 0 × 0, and enlarging it three
  // times leaves it empty.
  ASSERT_NE(entry->surface, nullptr);
  EXPECT_EQ(sizeOf(entry), (SurfaceSize{0, 0}));
  EXPECT_EQ(sizeOf(cache.getCustomizedCache("notes.png", notes, 3, kQuarterTurn)), (SurfaceSize{0, 0}));
  EXPECT_EQ(log.count(google::GLOG_INFO, "Created 0kB image cache for 'notes.png'"), 1);
}

// The allocator's hook is a plain function pointer with no room for a context, so its state lives
// at namespace scope. It is atomic because allocations on other threads reach the hook too.
std::atomic<bool> watchingAllocations{false};
std::atomic<std::size_t> largestAllocation{0};

// Runs inside the allocator, so it must not allocate itself; it only touches the two atomics.
void noteImageCacheTestAllocation(const volatile void*, std::size_t size) {
  if (!watchingAllocations.load(std::memory_order_relaxed)) return;
  std::size_t largest = largestAllocation.load(std::memory_order_relaxed);
  // A failed exchange reloads `largest` with the stored value, so the loop ends once this size is
  // stored or another thread has noted one at least as large.
  while (size > largest && !largestAllocation.compare_exchange_weak(largest, size)) {
  }
}

void ignoreImageCacheTestFree(const volatile void*) {}

TEST_F(ImageCacheTest, AHugeDeclaredSizeGivesTheQuestionMarkBeforeAnyDecoderAllocatesForIt) {
  // Where the runtime is absent the weak symbol's address is null, so that test has to come before
  // the call. The static runs the installation once per process, even when the test is repeated; a
  // result of 0 means that the hooks were not taken.
  static const bool hooked =
      __sanitizer_install_malloc_and_free_hooks != nullptr &&
      __sanitizer_install_malloc_and_free_hooks(noteImageCacheTestAllocation, ignoreImageCacheTestFree) != 0;
  const std::vector<unsigned char> giant = pngDeclaring(60'000, 60'000);
  largestAllocation = 0;
  // Watching begins only after the input bytes are built and ends right after the request, so the
  // maximum covers the cache's work and not the test's own PNG encoding. Without hooks, only the
  // question mark is checked.
  watchingAllocations = true;
  const ImageCacheEntry* entry = cache.getCache("giant.png", giant);
  watchingAllocations = false;
  EXPECT_EQ(sizeOf(entry), (SurfaceSize{7, 5}));
  EXPECT_EQ(questionMarks, 1);
  if (hooked) {
    EXPECT_LT(largestAllocation.load(), 1u << 20) << "a 60,000 × 60,000 picture takes 10.8 GB";
  }
}

TEST_F(ImageCacheTest, APrintoutsSealAndLogosTurnAQuarterTurnWhenTheFooterRunsAlongTheRight) {
  const wxImage seal = imageCacheTestPicture(10, 4);
  schedule::PageLayoutSettings settings;
  ASSERT_TRUE(settings.firstLogoImage.empty());
  ASSERT_FALSE(settings.secondLogoImage.empty()) << "the built-in logo, 128 x 32";
  struct Case {
    std::int32_t footer;
    SurfaceSize seal;
    SurfaceSize logo;
  };
  // A footer along the right turns each picture a quarter turn, which exchanges its sides: 10 × 4
  // becomes 4 × 10, and 128 × 32 becomes 32 × 128.
  for (const Case& c : {Case{schedule::PageLayoutSettings::Bottom, {10, 4}, {128, 32}},
                        Case{schedule::PageLayoutSettings::Right, {4, 10}, {32, 128}}}) {
    SCOPED_TRACE(c.footer);
    settings.footerLocation = c.footer;
    const PrintPictures pictures = preparePrintPictures(cache, settings, seal);
    ASSERT_NE(pictures.seal, nullptr);
    EXPECT_EQ(pictures.seal->name, "goldseal_png");
    EXPECT_EQ(sizeOf(pictures.seal), c.seal);
    // A logo with no bytes gives a null entry rather than the question mark, so whoever draws the
    // pictures must check for null. The count of 0 at the end confirms that the mark was never
    // asked for.
    EXPECT_EQ(pictures.firstLogo, nullptr);
    ASSERT_NE(pictures.secondLogo, nullptr);
    EXPECT_EQ(pictures.secondLogo->name, "default");
    EXPECT_EQ(sizeOf(pictures.secondLogo), c.logo);
    EXPECT_EQ(preparePrintPictures(cache, settings, seal).secondLogo, pictures.secondLogo) << "prepared once";
  }
  settings.firstLogoPath = "C:/logos/site.png";
  // The footer is still on the right from the last pass of the loop, so the 30 × 20 logo comes out
  // as 20 × 30. Its entry is named after the stored path.
  settings.firstLogoImage = pngOf(30, 20);
  const PrintPictures withLogo = preparePrintPictures(cache, settings, seal);
  ASSERT_NE(withLogo.firstLogo, nullptr);
  EXPECT_EQ(withLogo.firstLogo->name, "C:/logos/site.png");
  EXPECT_EQ(sizeOf(withLogo.firstLogo), (SurfaceSize{20, 30}));
  EXPECT_EQ(questionMarks, 0);
}

TEST(StoredPicture, ThePictureFormatsDecodeWithinTheSizeLimits) {
  const wxImage picture = imageCacheTestPicture(30, 20);
  for (const wxBitmapType type : {wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_BMP}) {
    const wxImage decoded = decodeStoredPicture(encoded(picture, type));
    ASSERT_TRUE(decoded.IsOk()) << "type " << type;
    EXPECT_EQ(decoded.GetSize(), wxSize(30, 20)) << "type " << type;
  }
  const wxImage gif = decodeStoredPicture(tinyGif());
  ASSERT_TRUE(gif.IsOk());
  EXPECT_EQ(gif.GetSize(), wxSize(1, 1));

  // Each side, then the product: the header is believed before decoding.
  struct Case {
    std::uint32_t width;
    std::uint32_t height;
    bool allowed;
  };
  // A side may reach 16,384, and 10,000 × 10,000 = 100,000,000 pixels still pass while 100,010,000
  // do not. 16,384 × 6,103 = 99,991,552 combines the longest side with an allowed product. A side
  // of 0 is refused as well.
  for (const Case& c : {Case{16'384, 6'103, true}, Case{10'000, 10'000, true}, Case{16'385, 1, false},
                        Case{1, 16'385, false}, Case{10'000, 10'001, false}, Case{0, 5, false}, Case{5, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    EXPECT_EQ(storedPictureSizeAllowed(c.width, c.height), c.allowed);
    // Only refused sizes go on to the decoder. The bytes hold the pixels of a 4 × 4 picture, so
    // decoding an allowed size would say nothing about the limit.
    if (!c.allowed) {
      EXPECT_FALSE(decodeStoredPicture(pngDeclaring(c.width, c.height)).IsOk());
    }
  }
  // A BMP's negative height marks a top-down picture, not a huge one.
  std::vector<unsigned char> bmp = encoded(picture, wxBITMAP_TYPE_BMP);
  // A BMP keeps its height at byte 22, low byte first. The unsigned subtraction wraps to the two's
  // complement of -70,000, 0xFFFEEE90, stored as 90 EE FE FF. Its magnitude is above the limit of
  // 16,384 for a side, so the picture is refused whatever the sign.
  for (int i = 0; i < 4; ++i) bmp[22 + i] = static_cast<unsigned char>((0u - 70'000u) >> (8 * i));
  EXPECT_FALSE(decodeStoredPicture(bmp).IsOk()) << "70,000 rows, top-down";
}

TEST(ImageCacheKey, ScalesAndAnglesRoundToTenThousandthsHalvesAwayFromZero) {
  EXPECT_EQ(scaleKey(1.49996), 15000u);
  EXPECT_EQ(scaleKey(1.50004), 15000u);
  EXPECT_EQ(scaleKey(1.5001), 15001u);
  // A quarter turn is 1.5707963 radians, or 15,707.96 ten-thousandths.
  EXPECT_EQ(angleKey(kQuarterTurn), 15708);
  EXPECT_EQ(angleKey(-kQuarterTurn), -15708);
  // 0.50005 × 10,000 is 5,000.5 exactly in doubles.
  ASSERT_EQ(0.50005 * 10000.0, 5000.5);
  EXPECT_EQ(scaleKey(0.50005), 5001u);
  EXPECT_EQ(angleKey(0.50005), 5001);
  EXPECT_EQ(angleKey(-0.50005), -5001);
  // Beyond the keys' range, and no number at all.
  EXPECT_EQ(scaleKey(-2), 0u);
  // Values out of range stop at the ends of the key's type. Converting such a double straight to
  // an integer is undefined in C++, so the range has to be dealt with first; NaN fails every
  // ordered comparison and therefore needs an answer of its own, 0.
  EXPECT_EQ(scaleKey(1e300), std::numeric_limits<std::uint32_t>::max());
  EXPECT_EQ(angleKey(-1e300), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(angleKey(1e300), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(scaleKey(std::numeric_limits<double>::quiet_NaN()), 0u);
  EXPECT_EQ(angleKey(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(ImageCacheKey, TheContentHashFollowsEveryByteAndTheLengthButNotTheBuffer) {
  std::vector<unsigned char> bytes(1000);
  // The step of 7 is odd, so the pattern runs through all 256 byte values before repeating, and
  // neighbouring blocks differ.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 3);
  const std::uint64_t hash = contentHash64(bytes);
  EXPECT_EQ(contentHash64(std::vector<unsigned char>(bytes)), hash);
  // A byte in the first and the last block of 32, in the 8-byte, 4-byte and
  // single-byte tails, and the very last one.
  for (const std::size_t at : {std::size_t{0}, std::size_t{31}, std::size_t{500}, std::size_t{970}, std::size_t{990},
                               std::size_t{996}, std::size_t{999}}) {
    std::vector<unsigned char> changed = bytes;
    // Flips a single bit, the smallest change a byte can have.
    changed[at] ^= 1;
    EXPECT_NE(contentHash64(changed), hash) << "byte " << at;
  }
  // Lengths from 0 to 64: every prefix hashes apart, zeros included.
  std::vector<std::uint64_t> seen;
  for (std::size_t length = 0; length <= 64; ++length) {
    const std::uint64_t prefix = contentHash64(std::span(bytes).first(length));
    // Runs of zeros differ in nothing but their length, so they catch a hash that leaves the
    // length out.
    const std::uint64_t zeros = contentHash64(std::vector<unsigned char>(length, 0));
    for (const std::uint64_t earlier : seen) {
      EXPECT_NE(prefix, earlier) << length;
      EXPECT_NE(zeros, earlier) << length;
    }
    seen.push_back(prefix);
    // At length 0 the prefix and the zeros are the same empty input, so its hash is stored once;
    // storing it as both would gain nothing.
    if (length > 0) seen.push_back(zeros);
  }
}

}  // namespace
