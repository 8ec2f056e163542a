#include "xer/xerdatabase.h"

#include "xer/xerlines.h"
#include "xer/xerlogbuffering.h"
#include "xer/xerusererror.h"

#include <glog/logging.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>

namespace prj_convert {

namespace {

using Clock = std::chrono::steady_clock;

long long millisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The per-row queries of the import: the WBS walk (one query per node), code
// values, assignments per activity, and activities and relationships per
// project. Without these the assignments alone are 100k x 300k row visits.
struct ImportIndex {
  const char* table;
  const char* column;
};
constexpr ImportIndex kImportIndexes[] = {{"PROJWBS", "parent_wbs_id"},
                                          {"TASKACTV", "actv_code_id"},
                                          {"TASKRSRC", "task_id"},
                                          {"TASK", "proj_id"},
                                          {"TASKPRED", "proj_id"}};

// Equal keys come back in rowid order from an index, so these change no
// query's result, only its cost.
void createImportIndexes(const SqliteDatabase& database) {
  const Clock::time_point start = Clock::now();
  database.execute("BEGIN TRANSACTION");
  for (const ImportIndex& index : kImportIndexes) {
    const std::string name = std::string(index.table) + "_" + index.column;
    SqliteStatement create =
        database.prepare("CREATE INDEX " + quoteSqlIdentifier(name) + " ON " + quoteSqlIdentifier(index.table) + " (" +
                         quoteSqlIdentifier(index.column) + ")");
    if (!create || create.step() != SQLITE_DONE)
      LOG(ERROR) << "Could not create sqlite index '" << name << "': " << database.errorMessage();
  }
  database.execute("END TRANSACTION");
  LOG(INFO) << "Time to index DB: " << millisecondsSince(start) << "ms";
}

bool namesFile(const std::string& databaseName) { return !databaseName.empty() && databaseName != ":memory:"; }

// Staging into a file must not add rows to tables an earlier run left there.
// The journal beside the old file goes too, or SQLite could play it back
// into the new one.
void removeExistingFile(const std::string& databaseName) {
  for (const std::string& path : {databaseName, databaseName + "-journal", databaseName + "-wal"}) {
    std::error_code error;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path, error)))
      error = std::make_error_code(std::errc::is_a_directory);
    else
      std::filesystem::remove(path, error);
    if (error) {
      LOG(ERROR) << "Could not remove the existing file '" << path << "': " << error.message();
      throw xer_user_error("Could not replace the existing database file.");
    }
  }
}

// Fills the tables from the lines after the header, one table at a time: one
// prepared INSERT per "%F" line, re-bound for every "%R" line, inside one
// transaction per table.
class TableFiller {
 public:
  TableFiller(const SqliteDatabase& database, const std::vector<StagingTable>& tables, const base::Progress& progress,
              std::size_t lineCount)
      : database_(database), progress_(progress), lineCount_(static_cast<double>(lineCount)) {
    for (const StagingTable& table : tables) byName_.emplace(table.name(), &table);
  }

  void take(std::string_view line) {
    if (line.empty()) return;
    switch (xerLineKind(line)) {
      case XerLineKind::table:
        startTable(xerTableName(line));
        break;
      case XerLineKind::fields:
        if (table_ != nullptr) prepareInsert(line);
        break;
      case XerLineKind::row:
        if (table_ != nullptr && fieldLineSeen_) insertRow(line);
        break;
      case XerLineKind::other:
        break;
    }
    progress_.reportFraction(readingFile_, static_cast<double>(linesRead_) / lineCount_);
    ++linesRead_;
  }

  void finishTable() {
    insert_.finalize();
    if (inTransaction_) database_.execute("END TRANSACTION");
    inTransaction_ = false;
    fieldLineSeen_ = false;
    table_ = nullptr;
  }

 private:
  void startTable(std::string_view name) {
    finishTable();
    const auto found = byName_.find(name);
    if (found == byName_.end()) {
      LOG(INFO) << name << " unsupported (skipping)";
      return;
    }
    LOG(INFO) << name << " supported";
    table_ = found->second;
  }

  void prepareInsert(std::string_view line) {
    splitXerFields(line, fields_);
    keptPositions_.clear();
    std::vector<std::string_view> names;
    for (std::size_t f = 1; f < fields_.size(); ++f) {
      if (table_->findColumn(fields_[f]) == nullptr) continue;
      keptPositions_.push_back(f);
      names.push_back(fields_[f]);
    }
    insert_ = database_.prepare(stagingInsertSql(table_->name(), names));
    // Rows under a field line that gave no statement are refused one by one,
    // with the reason the statement did not prepare.
    if (!insert_) prepareError_ = database_.errorMessage();
    fieldLineSeen_ = true;
    if (!inTransaction_) inTransaction_ = database_.execute("BEGIN TRANSACTION");
  }

  void insertRow(std::string_view line) {
    if (!insert_) {
      LOG(ERROR) << "Error inserting into table " << table_->name() << ": " << prepareError_;
      return;
    }
    splitXerFields(line, fields_);
    // Most rows hold no quote at all, and their fields need no look for pairs.
    const bool quoted = line.find('"') != std::string_view::npos;
    sqlite3_stmt* const statement = insert_.get();
    int result = SQLITE_OK;
    for (std::size_t k = 0; k < keptPositions_.size() && result == SQLITE_OK; ++k) {
      const int parameter = static_cast<int>(k + 1);
      const std::size_t position = keptPositions_[k];
      // A row shorter than its field line leaves the missing trailing fields NULL.
      if (position >= fields_.size() || fields_[position].empty()) {
        result = sqlite3_bind_null(statement, parameter);
        continue;
      }
      const std::string_view field = fields_[position];
      const std::string_view value = quoted ? xerFieldValue(field, unquoted_) : field;
      // Static when the value is the file's own text, which outlives the
      // statement; the scratch copy serves the next field, so SQLite copies it.
      result = sqlite3_bind_text64(statement, parameter, value.data(), value.size(),
                                   value.data() == field.data() ? SQLITE_STATIC : SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    if (result == SQLITE_OK) result = insert_.step();
    if (result != SQLITE_DONE)
      LOG(ERROR) << "Error inserting into table " << table_->name() << ": " << database_.errorMessage();
    sqlite3_clear_bindings(statement);
    insert_.reset();
  }

  const SqliteDatabase& database_;
  const base::Progress& progress_;
  const double lineCount_;
  const std::string readingFile_ = "Reading file";
  std::unordered_map<std::string_view, const StagingTable*> byName_;
  std::size_t linesRead_ = 1;

  const StagingTable* table_ = nullptr;
  SqliteStatement insert_;
  bool fieldLineSeen_ = false;
  bool inTransaction_ = false;
  std::string prepareError_;
  std::vector<std::size_t> keptPositions_;
  std::vector<std::string_view> fields_;
  std::string unquoted_;
};

}  // namespace

SqliteDatabase loadXerIntoDatabase(std::string_view text, const std::string& databaseName, bool keepUnknownTables,
                                   const base::Progress& progress) {
  const Clock::time_point start = Clock::now();
  const BufferedXerWarnings bufferedWarnings;
  const std::vector<std::string_view> lines = splitXerLines(text);
  LOG(INFO) << "Time to split into lines: " << millisecondsSince(start) << "ms";

  if (namesFile(databaseName)) removeExistingFile(databaseName);
  SqliteDatabase database = SqliteDatabase::open(databaseName);
  if (!database) throw xer_user_error("Could not open the staging database.");

  std::vector<StagingTable> fileTables;
  if (keepUnknownTables) fileTables = addUnknownXerTables(lines);
  const std::vector<StagingTable>& tables = keepUnknownTables ? fileTables : supportedXerTables();
  // A table that could not be created leaves the creation's transaction
  // open; the tables made so far are kept, as the loading goes on without it.
  if (!createStagingTables(database, tables) && sqlite3_get_autocommit(database.get()) == 0)
    database.execute("END TRANSACTION");

  if (lines.empty() || !lines.front().starts_with("ERMHDR")) {
    LOG(ERROR) << "XER import error: Mising XER format file header";
    // The header's place: the first line, where the ERMHDR record belongs.
    base::FileLocation where;
    where.line = 1;
    where.record = "ERMHDR";
    throw xer_user_error("Missing XER format file header.", where);
  }

  const Clock::time_point populateStart = Clock::now();
  TableFiller filler(database, tables, progress, lines.size());
  for (std::size_t n = 1; n < lines.size(); ++n) filler.take(lines[n]);
  filler.finishTable();
  LOG(INFO) << "Time to populate DB: " << millisecondsSince(populateStart) << "ms";

  if (!keepUnknownTables) createImportIndexes(database);
  return database;
}

bool createStagingTables(const SqliteDatabase& database, const std::vector<StagingTable>& tables) {
  if (!database.execute("BEGIN TRANSACTION")) {
    LOG(ERROR) << "Could not begin sqlite transaction";
    return false;
  }
  for (const StagingTable& table : tables) {
    if (!createStagingTable(database, table)) return false;
  }
  if (!database.execute("END TRANSACTION")) {
    LOG(ERROR) << "Could not end sqlite transaction";
    return false;
  }
  database.execute("PRAGMA synchronous = OFF");
  database.execute("PRAGMA journal_mode = OFF");
  return true;
}

bool createStagingTable(const SqliteDatabase& database, const StagingTable& table) {
  std::string sql = "CREATE TABLE " + quoteSqlIdentifier(table.name()) + " (";
  const char* separator = "";
  for (const StagingColumn& column : table.columns()) {
    sql += separator;
    sql += column.sqlText();
    separator = ", ";
  }
  sql += ")";
  // One prepared statement, never sqlite3_exec: the text holds names from
  // the file, and exec would run whatever further statements it contained.
  SqliteStatement create = database.prepare(sql);
  if (!create || create.step() != SQLITE_DONE) {
    LOG(ERROR) << "Could not create sqlite table '" << table.name() << "': " << database.errorMessage();
    return false;
  }
  return true;
}

std::string stagingInsertSql(std::string_view tableName, const std::vector<std::string_view>& fieldNames) {
  std::string names;
  std::string parameters;
  for (const std::string_view name : fieldNames) {
    if (!names.empty()) {
      names += ", ";
      parameters += ", ";
    }
    names += quoteSqlIdentifier(name);
    parameters += '?';
  }
  return "INSERT INTO " + quoteSqlIdentifier(tableName) + " ( " + names + " ) VALUES ( " + parameters + " );";
}

}  // namespace prj_convert
