#pragma once
// Reads a Microsoft Project MPX text file into the exchange record.
//
//   std::ifstream in(path, std::ios::binary);
//   mpp::MpxProjectData data;
//   mpp::readMpx(in, data);   // throws mpp::format_error with the line and column of a malformation
//
// The reader is a pure format translator: text stays in the file's code page
// (kept as text in fileInfo.codePage), dates are zone-free, and no locale is
// made from the code page; currencyLocale is the classic locale with the
// file's currency punctuation.

#include "mpxprojectdata.h"

#include <istream>

namespace mpp {

// Fills data from the whole stream. Before reading, the currency, default and
// date-and-time settings get their documented defaults, so a file without
// records 10, 11 or 12 still reads. After a successful read every link of the
// file is in the later task's predecessors and the earlier task's successors,
// by unique ID.
// Throws format_error at the first malformation (data then holds what was read
// before it), and the stream's failure when the stream reports a read error:
// the exception mask is the bad-bit while reading, and the caller's mask is
// restored only when reading succeeds.
void readMpx(std::istream& in, MpxProjectData& data);

}  // namespace mpp
