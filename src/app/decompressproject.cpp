/*
 * Takes a native project file apart at its first line and writes the inflated rest out as a plain
 * file. The header line alone decides whether there is anything to inflate.
 */
#include "app/decompressproject.h"

#include "ground/atomicfilewrite.h"
#include "native/projectfile.h"

namespace orvanto {

namespace {

constexpr std::size_t kHeaderSearch = 128;

}  // namespace

std::string_view projectHeaderLine(std::string_view data) {
  const std::string_view head = data.substr(0, kHeaderSearch);
  return head.substr(0, head.find('\n'));
}

std::optional<prj_convert::InflatedBytes> inflatedProjectBody(std::string_view data) {
  const std::string_view header = projectHeaderLine(data);
  if (!prj_convert::hasProjectHeader(header) || !prj_convert::parseHeaderCompression(header)) return std::nullopt;
  // The header stops short of its line feed, so the body still begins with it; just that one byte
  // goes, as what follows is the compressed stream.
  std::string_view body = data.substr(header.size());
  if (body.starts_with('\n')) body.remove_prefix(1);
  return prj_convert::inflateProjectBody(body);
}

std::filesystem::path decompressedCopyName(const std::filesystem::path& source) {
  return source.parent_path() / (source.stem().string() + " (decompressed)" + source.extension().string());
}

bool writeDecompressedProject(const std::filesystem::path& target, std::string_view body) {
  while (body.ends_with('\0')) body.remove_suffix(1);
  // Trailing zeros are gone by now, so a body that ended in none, one or three gets one.
  return writeFileAtomically(
      target, [body](const FileSink& put) { return put(body) && put(std::string_view("", 1)); }, ExistingFile::Replace);
}

}  // namespace orvanto
