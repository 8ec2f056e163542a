#pragma once
// Reads a CSV file line by line with a bound on the line length, so that a
// file of one endless line cannot take all memory:
//
//   CsvLineReader reader(stream);
//   std::string line;
//   for (CsvLineReader::Result r; (r = reader.next(line)) != CsvLineReader::End;)
//     if (r == CsvLineReader::Line) use(line);
//
// A line ends at a line feed, which is not part of it, and so is a carriage
// return just before it (or at the end of the file).

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace prj_convert {

class CsvLineReader {
 public:
  enum Result {
    Line,     // `line` holds the next line
    TooLong,  // the next line was longer than the limit; it was read past and `line` is empty
    End,      // nothing is left
  };

  static constexpr std::size_t kMaxLineBytes = 16 * 1024 * 1024;

  explicit CsvLineReader(std::istream& in, std::size_t maxLineBytes = kMaxLineBytes);

  Result next(std::string& line);

 private:
  bool refill();

  std::istream& in_;
  std::size_t maxLineBytes_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

}  // namespace prj_convert
