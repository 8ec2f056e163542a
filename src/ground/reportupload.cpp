/*
 * Builds the form body that carries a report archive and decides from the reply's status line
 * whether it arrived. One boundary ties the request together: the same string must go into the
 * body and the content type, or the receiver cannot find the part.
 */
#include "ground/reportupload.h"

#include "decimaltext.h"

#include <glog/logging.h>

#include <cstdint>
#include <optional>
#include <random>

namespace orvanto {

std::string makeReportBoundary() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device source;
  std::string boundary;
  boundary.reserve(32);
  while (boundary.size() < 32) {
    std::uint32_t bits = source();
    // One 32-bit draw gives eight digits, lowest four bits first: 0x1234ABCD adds "dcba4321".
    for (int nibble = 0; nibble < 8 && boundary.size() < 32; ++nibble, bits >>= 4) boundary += kHex[bits & 0xF];
  }
  return boundary;
}

std::string reportUploadBody(std::string_view boundary, std::string_view archiveName, std::string_view archive) {
  std::string body;
  // The fixed text is 118 bytes, so 160 covers it and the body does not have to grow while it is
  // built.
  body.reserve(archive.size() + 2 * boundary.size() + archiveName.size() + 160);
  body.append("--").append(boundary).append("\r\n");
  body.append("Content-Disposition: form-data; name=\"report\"; filename=\"").append(archiveName).append("\"\r\n");
  body.append("Content-Type: application/x-zip-compressed\r\n");
  body.append("\r\n");
  body.append(archive);
  body.append("\r\n--").append(boundary).append("--\r\n");
  return body;
}

std::string reportUploadContentType(std::string_view boundary) {
  return "multipart/form-data; boundary=" + std::string(boundary);
}

bool judgeReportReply(std::string_view statusLine) {
  // "<protocol> <code> <message>"; the message may be missing.
  const std::size_t firstBlank = statusLine.find(' ');
  const std::string_view protocol = statusLine.substr(0, firstBlank);
  std::optional<unsigned> code;
  if (firstBlank != std::string_view::npos) {
    const std::string_view rest = statusLine.substr(firstBlank + 1);
    // Without a second blank, find gives npos and the whole rest is read, so "HTTP/1.1 200" yields
    // 200.
    code = base::readInteger<unsigned>(rest.substr(0, rest.find(' ')));
  }
  if (!code || !protocol.starts_with("HTTP/")) {
    LOG(ERROR) << "Invalid response on crash report submission";
    return false;
  }
  if (*code != 200) {
    LOG(ERROR) << "Unexpected response on crash report submission. Status code: " << *code;
    return false;
  }
  return true;
}

}  // namespace orvanto
