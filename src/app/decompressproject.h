#pragma once
// The developer's unpacking of a compressed native project file: its XML body
// as the reader inflates it, without the header line, ending in one zero
// byte, for reading in an editor.
//
//   const auto body = inflatedProjectBody(bytes);   // none: not a compressed project file
//   if (body) writeDecompressedProject(decompressedCopyName("/w/Plan.ovx"), body->view());
//                                                   // "/w/Plan (decompressed).ovx"

#include "native/zlibstream.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace orvanto {

// The text before the first line feed among the first 128 bytes, or all of
// those bytes when none of them is a line feed.
std::string_view projectHeaderLine(std::string_view data);

// The body of a native project file whose header says it is compressed,
// inflated with the reader's limit; none for any other data. A body that does
// not inflate raises prj_convert::deserialization_user_error as opening the
// file would, the cause logged at ERROR.
std::optional<prj_convert::InflatedBytes> inflatedProjectBody(std::string_view data);

// "<stem> (decompressed)<extension>" in the source's folder.
std::filesystem::path decompressedCopyName(const std::filesystem::path& source);

// Puts `body` at `target` ending in exactly one zero byte, as the writer ends
// an uncompressed file (the writer's compressed body carries its zero byte
// already), replacing a file there whole or not at all. False, logged, when
// it cannot.
bool writeDecompressedProject(const std::filesystem::path& target, std::string_view body);

}  // namespace orvanto
