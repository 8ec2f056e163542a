#pragma once
// A workbook built in memory and written as an Excel 2007 (.xlsx) file at the
// end. The writing library needs the file name before the first cell, so the
// book is kept here as a model and replayed into it by save().
//
//   spreadsheet::Book book;
//   spreadsheet::Format* date = book.addFormat();
//   date->setNumFormat(14);                                  // the built-in short date
//   spreadsheet::Sheet* sheet = book.addSheet("Plan");       // null: a name Excel refuses
//   sheet->writeStr(0, 0, "Start");
//   sheet->writeNum(1, 0, book.datePack(2024, 3, 4), date);
//   sheet->writeFormula(1, 1, "A2+1");
//   sheet->setNamedRange("Dates", 1, 1, 0, 0);               // 'Plan'!Dates
//   bool written = book.save("/tmp/plan.xlsx");
//
// Rows and columns count from 0. A write answers false and leaves the sheet as
// it was when the cell lies outside the sheet, the number is not finite or the
// format belongs to another book. Texts are UTF-8: bytes that are not UTF-8
// are dropped and a text is cut after 32,767 characters, Excel's limit; an
// empty text leaves the cell empty. A later write to the same cell replaces
// the earlier one. Saving needs a writable temporary folder.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spreadsheet {

class Book;

inline constexpr std::int32_t kMaxRows = 1'048'576;
inline constexpr std::int32_t kMaxColumns = 16'384;
inline constexpr std::size_t kMaxTextCharacters = 32'767;
// Above this many cells a book is saved with the library writing each row out
// as soon as the next one starts (its texts then inline in the sheet), instead
// of holding every cell until the end: about 125 bytes a cell, which took a
// schedule of 100,000 activities and 65 columns to 940 MB.
inline constexpr std::size_t kConstantMemoryCells = 2'000'000;

// Only the xlsx kind is written: the library writes no Excel 97-2003 files.
enum class BookKind { Xlsx };

// A cell format of one book. Lives as long as its book.
class Format {
 public:
  // One of Excel's built-in number formats, by its index (14 short date, 7
  // currency with two decimals, 9 whole percent).
  void setNumFormat(std::uint8_t builtInIndex) { numFormat_ = builtInIndex; }
  std::uint8_t numFormat() const { return numFormat_; }

 private:
  friend class Book;
  friend class Sheet;
  Format(const Book* owner, std::uint8_t index) : owner_(owner), index_(index) {}

  const Book* owner_;
  std::uint8_t index_;
  std::uint8_t numFormat_ = 0;
};

// One cell as the model keeps it: 16 bytes, its text in the sheet's text store.
struct CellRecord {
  enum Kind : std::uint8_t { Text, Number, Boolean, Formula };
  std::uint32_t row = 0;
  std::uint16_t column = 0;
  Kind kind = Number;
  // 0 for none, else the book's format index + 1.
  std::uint8_t format = 0;
  union {
    double number;
    // Start of a length-prefixed text in the sheet's text store.
    std::uint64_t textAt;
    bool boolean;
  };
  CellRecord() : number(0.0) {}
};

// A name defined on one sheet and reached as 'sheet'!name.
struct NamedRange {
  std::string name;
  std::uint32_t firstRow = 0;
  std::uint32_t lastRow = 0;
  std::uint16_t firstColumn = 0;
  std::uint16_t lastColumn = 0;
};

// A sheet of one book, in the order the book added it. Lives as long as its book.
class Sheet {
 public:
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

  const std::string& name() const { return name_; }

  bool writeStr(std::int32_t row, std::int32_t column, std::string_view text, const Format* format = nullptr);
  bool writeNum(std::int32_t row, std::int32_t column, double value, const Format* format = nullptr);
  bool writeBool(std::int32_t row, std::int32_t column, bool value, const Format* format = nullptr);
  // The expression without its leading "=", in Excel's English form:
  // "VLOOKUP(A2, 'Plan'!Names, 2, FALSE)".
  bool writeFormula(std::int32_t row, std::int32_t column, std::string_view expression, const Format* format = nullptr);
  // Defines `name` on this sheet over the rows and columns given, both ends
  // included. False for a name Excel refuses (it must start with a letter or
  // "_" and hold only letters, digits, "_" and ".") or a range outside the sheet.
  bool setNamedRange(std::string_view name, std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstColumn,
                     std::int32_t lastColumn);

  // What the book replays at save.
  const std::vector<CellRecord>& cells() const { return cells_; }
  const std::vector<NamedRange>& namedRanges() const { return namedRanges_; }
  std::string_view textOf(const CellRecord& cell) const;

 private:
  friend class Book;
  Sheet(const Book* owner, std::string name) : owner_(owner), name_(std::move(name)) {}

  bool place(std::int32_t row, std::int32_t column, const Format* format, CellRecord& cell) const;
  bool addText(std::int32_t row, std::int32_t column, std::string_view text, const Format* format,
               CellRecord::Kind kind);

  const Book* owner_;
  std::string name_;
  std::vector<CellRecord> cells_;
  std::string texts_;
  std::vector<NamedRange> namedRanges_;
};

class Book {
 public:
  explicit Book(BookKind kind = BookKind::Xlsx);
  ~Book();
  Book(const Book&) = delete;
  Book& operator=(const Book&) = delete;

  BookKind kind() const { return kind_; }

  // A new format without a number format; null after 255 formats.
  Format* addFormat();
  // A new sheet after the others, its name cleaned as texts are. Null, and no
  // sheet, for a name Excel refuses: empty, longer than 31 characters, holding one of [ ] : * ? / \,
  // starting or ending with "'", or already taken by a sheet of the book
  // (letter case aside).
  Sheet* addSheet(std::string_view name);

  // The serial number Excel shows as that date and time in the 1900 date
  // system. NaN, which no sheet takes, for a date before 1900, after 9999 or
  // not in the calendar, or a time outside its day.
  static double datePack(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         int millisecond = 0);

  // Writes the whole book to `path`, replacing a file there. False when the
  // file could not be written completely.
  bool save(const std::filesystem::path& path, std::size_t constantMemoryCells = kConstantMemoryCells) const;

  const std::vector<std::unique_ptr<Sheet>>& sheets() const { return sheets_; }
  const std::vector<std::unique_ptr<Format>>& formats() const { return formats_; }

 private:
  BookKind kind_;
  std::vector<std::unique_ptr<Format>> formats_;
  std::vector<std::unique_ptr<Sheet>> sheets_;
};

}  // namespace spreadsheet
