#pragma once
// The bytes of a report's upload and the reading of its reply, without any
// network: the request is a multipart form of one part, the zip archive, and
// only the reply's status line counts.
//
//   const std::string boundary = makeReportBoundary();
//   const std::string body = reportUploadBody(boundary, "report.zip", archiveBytes);
//   ... POST it with reportUploadContentType(boundary) ...
//   const bool sent = judgeReportReply(statusLine);   // logs why not
//
// The same texts serve crash reports and feedback.

#include <string>
#include <string_view>

namespace orvanto {

// 32 lower-case hex digits from std::random_device: nothing of the machine or
// the user goes out, and every one is a valid boundary.
std::string makeReportBoundary();

// "--B" CR LF, the part's "Content-Disposition: form-data; name="report";
// filename="<archiveName>"" and "Content-Type: application/x-zip-compressed"
// lines, an empty line, the archive's bytes unchanged, then CR LF "--B--" CR
// LF, and nothing after.
std::string reportUploadBody(std::string_view boundary, std::string_view archiveName, std::string_view archive);

// "multipart/form-data; boundary=" and the boundary.
std::string reportUploadContentType(std::string_view boundary);

// The report service's status line ("HTTP/1.1 200 OK", without its CR LF):
// true for status 200. Otherwise logs at ERROR "Invalid response on crash
// report submission" when the line cannot be read or does not start with
// "HTTP/", or "Unexpected response on crash report submission. Status code:
// <code>", and answers false.
bool judgeReportReply(std::string_view statusLine);

}  // namespace orvanto
