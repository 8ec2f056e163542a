#pragma once
// Building generated XER text for the import benchmarks, one "%R" line at a time.
//
//   appendXerRow(text, {"1", "GENERATED", "2026-01-05 00:00"});   // "%R\t1\tGENERATED\t2026-01-05 00:00\n"

#include <initializer_list>
#include <string>

inline void appendXerRow(std::string& text, std::initializer_list<std::string> fields) {
  text += "%R";
  for (const std::string& field : fields) {
    text += '\t';
    text += field;
  }
  text += '\n';
}
