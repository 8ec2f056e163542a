/*
 * Builds a multipart body from files, wholly in memory, and posts it, blocking until the reply is
 * in. The body comes first, so a bad name or an unreadable file throws before anything is sent;
 * then the address is parsed, the headers are put in order and sendAndWait does the exchange. A
 * failed exchange becomes an exception, but a reply with an HTTP error status is returned like any
 * other.
 */
#include "ground/net/multipartpost.h"

#include "ground/net/networkservice.h"

#include <boost/system/system_error.hpp>

#include <fstream>
#include <random>
#include <stdexcept>

namespace orvanto::net {

std::string makeMultipartBoundary() {
  std::random_device seed;
  std::mt19937 generator(seed());
  // Both bounds have nine digits, so the two numbers add exactly 18 characters.
  std::uniform_int_distribution<std::uint32_t> number(100000000, 999999999);
  std::string boundary = "---------------------------orvbounds";
  boundary += std::to_string(number(generator));
  boundary += std::to_string(number(generator));
  return boundary;
}

namespace {

// A name that could end the quoted parameter or start a header line.
bool isSafeFileName(const std::string& name) {
  for (const char c : name) {
    // Where char is signed, bytes of UTF-8 names from 0x80 up would be negative and fall below
    // 0x20; the cast lets them pass.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\' || byte < 0x20 || byte == 0x7f) return false;
  }
  return !name.empty();
}

}  // namespace

std::string multipartBody(const std::string& boundary, const std::vector<std::filesystem::path>& files) {
  // All names are checked before the first file is opened, so a bad last name costs no reading.
  for (const auto& file : files) {
    const std::string name = file.filename().string();
    if (!isSafeFileName(name)) throw std::runtime_error("invalid file name " + name);
  }
  std::string body;
  int index = 0;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Could not read file: " + file.string());
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 on failure, which would become a huge size in the cast below.
    if (size < 0 || !in) throw std::runtime_error("Could not read file: " + file.string());
    body += "--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"file" + std::to_string(++index) + "\"; filename=\"" +
            file.filename().string() + "\"\r\n";
    body += "Content-Type: application/octet-stream\r\n\r\n";
    const std::size_t start = body.size();
    // The file is read straight into the grown body, without a second buffer. If it has shrunk
    // since it was measured, the read falls short and throws; an empty file skips the read and
    // still gets its part.
    body.resize(start + static_cast<std::size_t>(size));
    if (size > 0 && !in.read(body.data() + start, size))
      throw std::runtime_error("Could not read file: " + file.string());
    body += "\r\n";
  }
  body += "--" + boundary + "--\r\n";
  return body;
}

Limits conversionServiceLimits() {
  Limits limits;
  limits.connect = std::chrono::seconds(30);
  limits.exchange = std::chrono::minutes(10);
  limits.bodyBytes = std::uint64_t{512} * 1024 * 1024;
  return limits;
}

Reply postMultipartFiles(const std::string& url, const HeaderList& headers, const std::function<void(double)>& progress,
                         const std::vector<std::filesystem::path>& files, const MultipartOptions& options) {
  const std::string boundary = makeMultipartBoundary();
  Request request;
  request.body = multipartBody(boundary, files);
  std::string why;
  auto endpoint = parseUrl(url, &why);
  if (!endpoint) throw std::runtime_error(why);
  request.endpoint = std::move(*endpoint);
  // Must follow the assignment above, which replaces the whole endpoint; parseUrl leaves caFile
  // empty.
  request.endpoint.caFile = options.caFile;
  request.method = "POST";
  request.limits = options.limits;
  request.headers.emplace_back("Host", request.endpoint.hostHeader());
  request.headers.emplace_back("User-Agent", options.userAgent);
  for (const auto& header : headers) request.headers.push_back(header);
  request.headers.emplace_back("Content-Type", "multipart/form-data; boundary=" + boundary);
  if (progress) progress(0.1);
  Outcome outcome = sendAndWait(std::move(request), options.network ? options.network : applicationNetwork());
  if (!outcome.ok()) {
    // An outcome without an error code is the client's own refusal, so there is only text to
    // throw.
    if (outcome.error) throw boost::system::system_error(outcome.error, outcome.failure);
    throw std::runtime_error(outcome.failure);
  }
  if (progress) progress(1.0);
  return std::move(*outcome.reply);
}

}  // namespace orvanto::net
