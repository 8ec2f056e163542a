/*
 * Opens a project's files through the Btrieve engine and decodes what they hold. countRecords,
 * loadProjectRecord and readCalendarRecords take turns with the one directory_ handle: each opens
 * it, reads through a short-lived cursor and closes it before returning. The readNext functions
 * work on the caller's cursor instead, whose handle stays open from call to call until the records
 * run out.
 */
#include "p3bridge/p3database.h"

#include "p3bridge/p3files.h"
#include "windows1252.h"

#include <glog/logging.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>

namespace prj_convert {

namespace {

constexpr std::size_t kTitleLength = 36;
constexpr std::size_t kCodeWidthDigits = 8;

// Strips only the space character; a text of nothing but spaces becomes empty.
std::string trimBlanks(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(begin, end - begin + 1));
}

// Serves any record type with a buffer(). The cursor's firstRead flag chooses between getFirst and
// getNext, and getFirst clears it. It stays cleared at the end of the file, so another pass needs
// a new cursor or setFirstRead(true).
template <class Record>
bool readNext(const std::string& name, const std::filesystem::path& folder, P3File file, Record& record,
              BtrieveCursor& cursor) {
  BtrieveFile& handle = cursor.file();
  if (!handle.isReady()) return false;
  // A handle that is already open is used as it is, so a cursor must not be passed to the reader
  // of another file halfway through a walk.
  if (!handle.isOpen() && !handle.open(findP3FilePath(folder, name, file))) return false;
  const bool read = cursor.firstRead() ? cursor.getFirst(record.buffer()) : cursor.getNext(record.buffer());
  if (read) return true;
  handle.close();
  return false;
}

}  // namespace

// For example, 3050210 has seven digits and becomes "03050210", which gives the widths 3, 5, 2 and
// 10. A following 0 becomes "00", and that ends the list.
std::vector<int> decodeP3CodeWidths(const std::array<std::int32_t, 5>& numbers) {
  std::string digits;
  for (const std::int32_t number : numbers) {
    std::string text = std::to_string(number);
    if (text.size() < kCodeWidthDigits) text.insert(text.begin(), '0');
    digits += text.substr(0, kCodeWidthDigits);
  }
  std::vector<int> widths;
  // Steps in pairs; a single digit left over at the end is ignored.
  for (std::size_t i = 0; i + 1 < digits.size() && widths.size() < kP3MaxCodeWidths; i += 2) {
    const unsigned char tens = static_cast<unsigned char>(digits[i]);
    const unsigned char units = static_cast<unsigned char>(digits[i + 1]);
    // A sign inside the digits is no width either.
    if (!std::isdigit(tens) || !std::isdigit(units)) break;
    const int width = (tens - '0') * 10 + (units - '0');
    if (width < 1) break;
    widths.push_back(width);
  }
  return widths;
}

P3Database::P3Database() = default;

bool P3Database::directoryReady() const {
  if (directory_.isReady()) return true;
  LOG(ERROR) << "Btrieve database not connected.";
  return false;
}

// Meant for use while directory_ is closed: the copy then has no file open, and the first readNext
// call opens the one it needs.
BtrieveCursor P3Database::makeCursor() const { return BtrieveCursor(directory_, true); }

int P3Database::countRecords(const std::string& name, const std::filesystem::path& folder) {
  if (!directoryReady()) return -1;
  // Wide enough for three unsigned 32-bit counts; the sum is cut to INT_MAX only at the end.
  long long total = 0;
  for (const P3File file : {P3File::Activities, P3File::Titles, P3File::Relationships}) {
    if (!directory_.open(findP3FilePath(folder, name, file))) continue;
    std::array<std::uint8_t, kBtrieveStatBufferSize> statistics{};
    bool read = false;
    {
      // The inner block ends the cursor, and with it its copy of the handle, before directory_ is
      // closed.
      BtrieveCursor cursor(directory_, true);
      read = cursor.getStat(statistics);
    }
    // One failed read gives up the whole count, so a partial sum is never returned.
    if (!read) {
      directory_.close();
      return -1;
    }
    total += p3bytes::uint32At(statistics, 6);
    directory_.close();
  }
  // Counts only size the progress; a file cannot make them wrap.
  return static_cast<int>(std::min<long long>(total, INT_MAX));
}

bool P3Database::loadProjectRecord(const std::string& name, const std::filesystem::path& folder) {
  if (!directoryReady()) return false;
  if (!directory_.open(findP3FilePath(folder, name, P3File::Directory))) return false;
  P3ProjectRecord record;
  bool read = false;
  {
    BtrieveCursor cursor(directory_, true);
    read = cursor.getFirst(record.buffer());
  }
  if (!read) {
    directory_.close();
    return false;
  }
  // The fields change only from here on, so a load that fails before this point leaves the earlier
  // project's values in place.
  name_ = name;
  const std::string_view title = record.title();
  // Cut before the conversion, because the 36 counts bytes of the file; a cut in the UTF-8 text
  // could split a character.
  title_ = base::windows1252ToUtf8(trimBlanks(title.substr(0, kTitleLength)));
  calendarKind_ = record.calendarKind();
  creationDate_ = parseP3Date(record.creationDateValue());
  dataDate_ = parseP3Date(record.dataDateValue());
  projectStart_ = parseP3Date(record.projectStartValue());
  // An end date value of 0 stands for none, and the record's fallback value is used instead.
  const std::int32_t end = record.endDateValue();
  endDate_ = parseP3Date(end != 0 ? end : record.endDateFallbackValue());
  // The flag works in reverse: 0 switches the observed holidays on.
  observedHolidays_ = record.observedHolidayFlag() == 0;
  codeWidths_ = decodeP3CodeWidths(record.codeWidthNumbers());
  for (std::size_t level = 0; level < wbsLevelWidths_.size(); ++level)
    wbsLevelWidths_[level] = record.wbsLevelWidth(level);
  // A close that fails makes the result false although the fields above are already set.
  return directory_.close();
}

bool P3Database::readCalendarRecords(const std::string& name, const std::filesystem::path& folder,
                                     P3CalendarNameRecord& names, P3CalendarWeekRecord& weeks) {
  if (!directoryReady()) return false;
  if (!directory_.open(findP3FilePath(folder, name, P3File::Directory))) return false;
  bool read = false;
  {
    BtrieveCursor nameCursor(directory_, true);
    read = nameCursor.getEqual(p3CalendarNameKey(), names.buffer());
  }
  // The week record is read only once the name record was found, and the result then depends on
  // it.
  if (read) {
    BtrieveCursor weekCursor(directory_, true);
    read = weekCursor.getEqual(p3CalendarWeekKey(), weeks.buffer());
  }
  // The handle is never left open between two steps.
  const bool closed = directory_.close();
  // The close has been done above on its own, because a combined "read && directory_.close()"
  // would skip it after a failed read.
  return read && closed;
}

// This reader and the five after it differ only in the file and record type they pass to readNext.
// Files read side by side need a cursor each.
bool readNextACT(const std::string& name, const std::filesystem::path& folder, P3ActivityRecord& record,
                 BtrieveCursor& cursor) {
  return readNext(name, folder, P3File::Activities, record, cursor);
}

bool readNextREL(const std::string& name, const std::filesystem::path& folder, P3RelationshipRecord& record,
                 BtrieveCursor& cursor) {
  return readNext(name, folder, P3File::Relationships, record, cursor);
}

bool readNextTTL(const std::string& name, const std::filesystem::path& folder, P3TitleRecord& record,
                 BtrieveCursor& cursor) {
  return readNext(name, folder, P3File::Titles, record, cursor);
}

bool readNextSTR(const std::string& name, const std::filesystem::path& folder, P3StructureRecord& record,
                 BtrieveCursor& cursor) {
  return readNext(name, folder, P3File::Structure, record, cursor);
}

bool readNextWBS(const std::string& name, const std::filesystem::path& folder, P3WbsAssignmentRecord& record,
                 BtrieveCursor& cursor) {
  return readNext(name, folder, P3File::WbsAssignments, record, cursor);
}

bool readNextHOL(const std::string& name, const std::filesystem::path& folder, P3HolidayRecord& record,
                 BtrieveCursor& cursor) {
  return readNext(name, folder, P3File::Holidays, record, cursor);
}

}  // namespace prj_convert
