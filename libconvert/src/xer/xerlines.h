#pragma once
// The XER text as the staging reads it: lines, their kind, and the fields of
// the table, field and row lines. Every piece is a view into the one text, so
// the text must outlive what these functions return.
//
//   "ERMHDR\t19.12\r\n%T\tTASK\n%F\ttask_id\ttask_name\n%R\t7\t\tx\n"
//   splitXerLines  -> "ERMHDR\t19.12", "%T\tTASK", "%F\ttask_id\ttask_name", "%R\t7\t\tx", ""
//   xerTableName("%T\tTASK")         -> "TASK"
//   splitXerFields("%R\t7\t\tx", f)  -> "%R", "7", "", "x"
//   xerFieldValue("Pipe 12\"\" main", scratch)  -> "Pipe 12\" main"

#include <string>
#include <string_view>
#include <vector>

namespace prj_convert {

enum class XerLineKind { table, fields, row, other };

// The lines between breaks, where a run of CR and LF bytes is one break: CR LF,
// LF and CR files read alike and blank lines vanish. A text that begins with a
// break gives an empty first line, one that ends with a break an empty last
// line; any text gives at least one line.
std::vector<std::string_view> splitXerLines(std::string_view text);

// By the first two characters only: "%T", "%F", "%R"; anything else is other.
XerLineKind xerLineKind(std::string_view line);

// The text from the fourth character on; the third, a tab in XER files, is
// skipped unchecked. Empty for a line shorter than four characters.
std::string_view xerTableName(std::string_view line);

// Replaces the contents of fields with the line's pieces between tabs, byte
// for byte: adjacent tabs give empty fields, quotes are not interpreted. The
// vector is the caller's so that its storage serves every row of a file.
void splitXerFields(std::string_view line, std::vector<std::string_view>& fields);

// The value a field stands for: P6 writes a double quote inside a field as two,
// so each pair reads as one; a lone double quote stays as it is. The field
// itself when it holds no pair, otherwise the value written into scratch,
// whose storage the caller keeps for as long as the value is used.
std::string_view xerFieldValue(std::string_view field, std::string& scratch);

}  // namespace prj_convert
