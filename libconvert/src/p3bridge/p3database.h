#pragma once
// One P3 or SureTrak project opened through the Btrieve engine: its project
// record decoded, its calendar records, and cursors over its other files.
//
//   P3Database database;                                  // loads the engine
//   const int records = database.countRecords(name, folder);   // ACT + TTL + REL
//   if (!database.loadProjectRecord(name, folder)) fail();
//   BtrieveCursor cursor = database.makeCursor();
//   P3ActivityRecord activity;
//   while (readNextACT(name, folder, activity, cursor)) ...
//
// Nothing is written. The DIR handle is never left open between two calls.

#include "btrieve/btrievefile.h"
#include "p3bridge/btrievecursor.h"
#include "p3bridge/p3dates.h"
#include "p3bridge/p3records.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace prj_convert {

inline constexpr int kP3MaxCodeWidths = 20;
inline constexpr int kP3WbsLevels = 20;

class P3Database {
 public:
  P3Database();

  // ACT.P3, TTL.P3 and REL.P3's record counts added up; -1 (logged) when the
  // DIR handle is not ready or a statistics read fails. A file is skipped only
  // when a stored failure status refuses its open; an open that fails every
  // attempt throws btrieve_exception.
  int countRecords(const std::string& name, const std::filesystem::path& folder);
  // Reads and decodes the first record of DIR.P3; true when it was read and
  // the file closed again.
  bool loadProjectRecord(const std::string& name, const std::filesystem::path& folder);
  // The calendar name and week records of DIR.P3, read by their keys.
  bool readCalendarRecords(const std::string& name, const std::filesystem::path& folder, P3CalendarNameRecord& names,
                           P3CalendarWeekRecord& weeks);
  // A cursor over the DIR handle, starting from the first record.
  BtrieveCursor makeCursor() const;

  const std::string& name() const { return name_; }
  // Cut to 36 bytes, blanks stripped, then made UTF-8.
  const std::string& title() const { return title_; }
  std::int16_t calendarKind() const { return calendarKind_; }
  const P3Date& creationDate() const { return creationDate_; }
  const P3Date& dataDate() const { return dataDate_; }
  const P3Date& projectStart() const { return projectStart_; }
  const P3Date& endDate() const { return endDate_; }
  // Yearly holidays on a non-working weekday move to a working one.
  bool observedHolidays() const { return observedHolidays_; }
  // The activity codes' field widths, in code order; at most 20.
  const std::vector<int>& codeWidths() const { return codeWidths_; }
  const std::array<int, kP3WbsLevels>& wbsLevelWidths() const { return wbsLevelWidths_; }

  // The DIR handle, for the reads of the engine's state.
  const BtrieveFile& directoryHandle() const { return directory_; }

 private:
  bool directoryReady() const;

  std::string name_;
  std::string title_;
  std::int16_t calendarKind_ = 0;
  P3Date creationDate_;
  P3Date dataDate_;
  P3Date projectStart_;
  P3Date endDate_;
  bool observedHolidays_ = false;
  std::vector<int> codeWidths_;
  std::array<int, kP3WbsLevels> wbsLevelWidths_{};
  BtrieveFile directory_;
};

// The activity code widths as the project record writes them: each number in
// decimal, a single "0" in front of one of fewer than 8 digits, each text cut
// to 8 characters, all joined and read as two-digit numbers up to the first
// that is below 1 (or not a number), at most 20.
std::vector<int> decodeP3CodeWidths(const std::array<std::int32_t, 5>& numbers);

// The next record of that file through `cursor`, which opens the project's
// file on its first read and closes it at its end. False at the end of the
// file, when the cursor is not ready, or when a stored failure status refuses
// the open.
bool readNextACT(const std::string& name, const std::filesystem::path& folder, P3ActivityRecord& record,
                 BtrieveCursor& cursor);
bool readNextREL(const std::string& name, const std::filesystem::path& folder, P3RelationshipRecord& record,
                 BtrieveCursor& cursor);
bool readNextTTL(const std::string& name, const std::filesystem::path& folder, P3TitleRecord& record,
                 BtrieveCursor& cursor);
bool readNextSTR(const std::string& name, const std::filesystem::path& folder, P3StructureRecord& record,
                 BtrieveCursor& cursor);
bool readNextWBS(const std::string& name, const std::filesystem::path& folder, P3WbsAssignmentRecord& record,
                 BtrieveCursor& cursor);
bool readNextHOL(const std::string& name, const std::filesystem::path& folder, P3HolidayRecord& record,
                 BtrieveCursor& cursor);

}  // namespace prj_convert
