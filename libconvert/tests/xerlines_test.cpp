/*
 * Pins down how raw XER text is taken apart: text into lines, a line into fields, a field into its
 * value, and a line into its kind and table name. The tests are tables of cases, one per function
 * or pair of functions. Where a function fills a buffer of the caller, the cases share one buffer
 * that starts with stale content.
 */
#include "xer/xerlines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace prj_convert;

namespace {

using Pieces = std::vector<std::string_view>;

}  // namespace

// A run of CR and LF in whatever mix separates two lines once, so blank lines disappear inside the
// text. A run at either end still leaves an empty line: "a\nb\r\n\r\n" gives "a", "b" and "".
TEST(XerLines, RunsOfLineBreaksCountAsOneBreak) {
  struct Case {
    const char* name;
    std::string text;
    Pieces lines;
  };
  const std::vector<Case> cases = {
      {"LF", "a\nb", {"a", "b"}},
      {"CR LF", "a\r\nb", {"a", "b"}},
      {"CR alone", "a\rb", {"a", "b"}},
      {"LF CR is one break too", "a\n\rb", {"a", "b"}},
      {"blank lines vanish", "a\r\n\r\n\n\rb", {"a", "b"}},
      {"a final break gives one empty last line", "a\nb\r\n\r\n", {"a", "b", ""}},
      {"a leading break gives an empty first line", "\r\na", {"", "a"}},
      {"no break at all", "ERMHDR", {"ERMHDR"}},
      {"an empty text is one empty line", "", {""}},
      {"tabs and blanks stay in the line", " \t%R\t \t", {" \t%R\t \t"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(splitXerLines(c.text), c.lines);
  }
}

TEST(XerLines, FieldsAreTheBytesBetweenEveryTab) {
  struct Case {
    const char* name;
    std::string_view line;
    Pieces fields;
  };
  const std::vector<Case> cases = {
      {"a row", "%R\t7\tx", {"%R", "7", "x"}},
      {"adjacent tabs keep an empty field", "%F\ta\t\tb", {"%F", "a", "", "b"}},
      {"a final tab gives an empty last field", "%R\t1\t", {"%R", "1", ""}},
      {"no tab", "%R", {"%R"}},
      {"quotes are not interpreted", "%R\t\"a\tb\"", {"%R", "\"a", "b\""}},
      {"blanks are kept", "%R\t  ", {"%R", "  "}},
  };
  // Starts with a stale entry and is reused by every case, so a splitter that appended to the
  // vector instead of replacing its content would fail at once.
  std::vector<std::string_view> fields = {"left over from an earlier line"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    splitXerFields(c.line, fields);
    EXPECT_EQ(fields, c.fields);
  }
}

// Pairs are taken from the left: in a"""b the first two quotes become one and the third stays,
// which leaves two.
TEST(XerLines, ADoubledQuoteInAFieldIsOneQuote) {
  struct Case {
    const char* name;
    std::string_view field;
    std::string_view value;
  };
  const std::vector<Case> cases = {
      {"inside a name", "Pipe 12\"\" main", "Pipe 12\" main"},
      {"at both ends of a word", "\"\"Phase\"\" B", "\"Phase\" B"},
      {"a lone quote stays", "Valve 4\" body", "Valve 4\" body"},
      {"three quotes are a pair and a lone one", "a\"\"\"b", "a\"\"b"},
      {"four quotes are two pairs", "\"\"\"\"", "\"\""},
      {"no quote", "Excavate", "Excavate"},
  };
  std::string scratch = "left over from an earlier field";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(xerFieldValue(c.field, scratch), c.value);
  }
}

// The name is whatever follows the third character, whatever the kind: the header line yields
// "HDR\t19.12". The kind therefore has to be checked before the name is used.
TEST(XerLines, LinesAreKnownByTheirFirstTwoCharacters) {
  struct Case {
    const char* name;
    std::string_view line;
    XerLineKind kind;
    std::string_view tableName;
  };
  const std::vector<Case> cases = {
      {"table", "%T\tTASK", XerLineKind::table, "TASK"},
      {"the third character is skipped unchecked", "%T TASK", XerLineKind::table, "TASK"},
      {"a short table line names nothing", "%T\t", XerLineKind::table, ""},
      {"fields", "%F\ttask_id", XerLineKind::fields, "task_id"},
      {"row", "%R", XerLineKind::row, ""},
      {"end", "%E", XerLineKind::other, ""},
      {"lower case is something else", "%t\tTASK", XerLineKind::other, "TASK"},
      {"one character", "%", XerLineKind::other, ""},
      {"header", "ERMHDR\t19.12", XerLineKind::other, "HDR\t19.12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(xerLineKind(c.line), c.kind);
    EXPECT_EQ(xerTableName(c.line), c.tableName);
  }
}
