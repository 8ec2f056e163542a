/*
 * Checks how MPX text is cut into fields and records, and which line and column the tokenizer
 * reports on the way. The table test runs whole texts through a helper that reads field by field
 * to the end and notes the position after each read, and a second helper compares the lists. The
 * remaining tests drive the tokenizer by hand for an unclosed quotation mark, for skipping records
 * and for a long input.
 */
#include "mpxtokenizer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using mpp::MpxTokenizer;

namespace {

struct Field {
  std::string text;
  // True when the read stopped at the end of the record instead of at a separator.
  bool ended;
  int line;
  // Counts from 1 and includes the separator or line feed just read: after "70," it is 3.
  int column;
};

// Every field of the text, with where the tokenizer stood after it.
std::vector<Field> fieldsOf(const std::string& text, char separator = ',') {
  std::istringstream in(text);
  MpxTokenizer tokens(in);
  tokens.setSeparator(separator);
  std::vector<Field> fields;
  // The end is noticed by a read that meets it. A text that closes with a line feed therefore
  // yields one more empty field, on the next line at column 0, while "1;;2,5" does not.
  while (!tokens.atEnd()) {
    const bool ended = tokens.readField();
    fields.push_back({tokens.field(), ended, tokens.line(), tokens.column()});
  }
  return fields;
}

void expectFields(const std::vector<Field>& actual, const std::vector<Field>& expected) {
  // ASSERT leaves this helper on a mismatch, which keeps the loop from indexing past a shorter
  // list.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(actual[i].text, expected[i].text);
    EXPECT_EQ(actual[i].ended, expected[i].ended);
    EXPECT_EQ(actual[i].line, expected[i].line);
    EXPECT_EQ(actual[i].column, expected[i].column);
  }
}

}  // namespace

TEST(MpxTokenizer, SplitsFieldsAndCountsColumnsOfTheLastCharacterRead) {
  struct Case {
    const char* name;
    std::string text;
    char separator;
    std::vector<Field> fields;
  };
  // A carriage return counts as a blank, so the CR before a line feed vanishes from an unquoted
  // field but still advances the column. The text with the 0 byte needs its explicit length, as
  // the literal would otherwise end at that byte.
  const std::vector<Case> cases = {
      {"plain fields, the end of the file advances no column",
       "70,ab,c\n",
       ',',
       {{"70", false, 1, 3}, {"ab", false, 1, 6}, {"c", true, 1, 8}, {"", true, 2, 0}}},
      {"blanks around an unquoted field are dropped",
       " 7 \t,\r x y \r\n",
       ',',
       {{"7", false, 1, 5}, {"x y", true, 1, 13}, {"", true, 2, 0}}},
      {"semicolons, and an empty field between two",
       "1;;2,5",
       ';',
       {{"1", false, 1, 2}, {"", false, 1, 3}, {"2,5", true, 1, 6}}},
      {"a doubled quotation mark stands for one", "\"a\"\"b\",c", ',', {{"a\"b", false, 1, 7}, {"c", true, 1, 8}}},
      {"text after a closing quotation mark is dropped", "\"ab\"cd,e", ',', {{"ab", false, 1, 7}, {"e", true, 1, 8}}},
      {"a quoted field keeps its blanks and spans lines",
       "\" a\nb \",x",
       ',',
       {{" a\nb ", false, 2, 4}, {"x", true, 2, 5}}},
      {"a quotation mark inside an unquoted field is kept", "a\"b,c", ',', {{"a\"b", false, 1, 4}, {"c", true, 1, 5}}},
      {"a 0 byte ends the record", std::string("ab\0cd", 5), ',', {{"ab", true, 1, 3}, {"cd", true, 2, 2}}},
      {"the line advances on the first read after a line feed",
       "\n\n",
       ',',
       {{"", true, 1, 1}, {"", true, 2, 1}, {"", true, 3, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectFields(fieldsOf(c.text, c.separator), c.fields);
  }
}

TEST(MpxTokenizer, EndOfFileInsideQuotesNamesTheLastCharacter) {
  std::istringstream in("1,\"open\nstill");
  MpxTokenizer tokens(in);
  tokens.readField();
  try {
    tokens.readField();
    FAIL() << "no error";
  } catch (const mpp::format_error& error) {
    EXPECT_EQ(error.line, 2);
    // The 5 is the last letter of "still"; meeting the end adds no column.
    EXPECT_EQ(error.column, 5);
    EXPECT_EQ(error.expected, "\"");
    EXPECT_EQ(error.found, "<end of file>");
  }
}

TEST(MpxTokenizer, SkipsTheRestOfARecordWithoutRegardToQuotes) {
  std::istringstream in("0,\"a\nb\",c\n7,x\n");
  MpxTokenizer tokens(in);
  EXPECT_FALSE(tokens.readField());
  tokens.skipRestOfRecord();
  EXPECT_EQ(tokens.line(), 1);
  EXPECT_TRUE(tokens.recordEnded());
  // The quotation mark opened on line 1 does not carry the line feed: "b" starts a record.
  EXPECT_FALSE(tokens.readField());
  EXPECT_EQ(tokens.field(), "b\"");
  EXPECT_EQ(tokens.line(), 2);
}

TEST(MpxTokenizer, SkippingAfterTheRecordEndedReadsNothing) {
  std::istringstream in("1\n2\n");
  MpxTokenizer tokens(in);
  EXPECT_TRUE(tokens.readField());
  // If this read on, it would swallow the record "2" that the next read expects.
  tokens.skipRestOfRecord();
  EXPECT_TRUE(tokens.readField());
  EXPECT_EQ(tokens.field(), "2");
}

TEST(MpxTokenizer, ReadsAFileLargerThanOneBlock) {
  std::string text;
  const int records = 30000;
  // Each task number equals its line minus one, so a byte lost or doubled between blocks shows up
  // below. The text is about 469,000 bytes long.
  for (int i = 0; i < records; ++i) text += "70,\"task " + std::to_string(i) + "\"\n";
  std::istringstream in(text);
  MpxTokenizer tokens(in);
  int last = -1;
  while (!tokens.atEnd()) {
    tokens.readField();
    // Just the empty record after the last line feed ends with its first field; it has no name to
    // read.
    if (tokens.recordEnded()) continue;
    tokens.readField();
    last = std::stoi(tokens.field().substr(5));
    EXPECT_EQ(tokens.line(), last + 1);
  }
  EXPECT_EQ(last, records - 1);
  EXPECT_EQ(tokens.line(), records + 1);
}
