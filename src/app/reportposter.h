#pragma once
// The report upload over the network client: "POST <path> HTTP/1.1" to the
// report service's address with the report's headers and body; only the
// reply's status line is read.
//
//   OrvantoDebugReport::create(reportPoster("https://reports.example/submit"), autoSaves);

#include "app/orvantodebugreport.h"

#include <string>

namespace orvanto {

ReportPoster reportPoster(std::string address);

}  // namespace orvanto
