/*
 * Holds the compiled-in staging definitions and widens a copy of them by the tables and fields a
 * file declares. The fixed set is built once and shared; addUnknownXerTables copies it and walks
 * the file's lines, where a table line selects the definition that the field lines after it
 * extend. While widening, names are looked up folded to ASCII lower case and then compared in
 * their exact spelling, so a name that differs from a known one in case alone is refused, not
 * merged. StagingColumn::sqlText turns a definition into its piece of CREATE TABLE.
 */
#include "xer/xertables.h"

#include "asciicase.h"
#include "xer/xerlines.h"

#include <glog/logging.h>

#include <utility>

namespace prj_convert {

namespace {

// Counts the first character too: a name of 64 characters passes, one of 65 is refused.
constexpr std::size_t kMaxIdentifierLength = 64;

// The words bring their own leading blank, so sqlText joins the parts without separators and an
// untyped, unconstrained column ends right after its quoted name. constraintWord follows the same
// rule.
const char* typeWord(SqlColumnType type) {
  switch (type) {
    case SqlColumnType::integer:
      return " INTEGER";
    case SqlColumnType::real:
      return " REAL";
    case SqlColumnType::text:
      return " TEXT";
    case SqlColumnType::blob:
      return " BLOB";
    case SqlColumnType::none:
      break;
  }
  return "";
}

const char* constraintWord(SqlColumnConstraint constraint) {
  switch (constraint) {
    case SqlColumnConstraint::primaryKey:
      return " PRIMARY KEY";
    case SqlColumnConstraint::notNull:
      return " NOT NULL";
    case SqlColumnConstraint::unique:
      return " UNIQUE";
    case SqlColumnConstraint::none:
      break;
  }
  return "";
}

// SQLite treats an INTEGER PRIMARY KEY column as the rowid: it takes integers and holds each value
// once, so a second row with the same identifier is a conflict.
StagingColumn key(const char* name) { return {name, SqlColumnType::integer, SqlColumnConstraint::primaryKey}; }
// INTEGER affinity does not round: the text "8" is stored as the integer 8, "7.5" as the real 7.5,
// and a text that is no number stays text.
StagingColumn integer(const char* name) { return {name, SqlColumnType::integer, SqlColumnConstraint::none}; }
StagingColumn real(const char* name) { return {name, SqlColumnType::real, SqlColumnConstraint::none}; }
StagingColumn text(const char* name) { return {name, SqlColumnType::text, SqlColumnConstraint::none}; }
// Without a declared type SQLite converts nothing, so a code such as "007" bound as text keeps its
// zeros.
StagingColumn untyped(const char* name) { return {name, SqlColumnType::none, SqlColumnConstraint::none}; }

std::vector<StagingTable> buildSupportedTables() {
  std::vector<StagingTable> tables;
  tables.emplace_back("PROJECT", std::vector<StagingColumn>{key("proj_id"), text("proj_short_name"),
                                                            untyped("last_recalc_date"), untyped("plan_start_date")});
  tables.emplace_back(
      "PROJWBS", std::vector<StagingColumn>{key("wbs_id"), text("wbs_name"), integer("proj_id"),
                                            untyped("proj_node_flag"), integer("seq_num"), integer("parent_wbs_id")});
  tables.emplace_back("TASK", std::vector<StagingColumn>{key("task_id"),
                                                         integer("proj_id"),
                                                         integer("wbs_id"),
                                                         integer("clndr_id"),
                                                         untyped("complete_pct_type"),
                                                         untyped("task_type"),
                                                         untyped("duration_type"),
                                                         untyped("status_code"),
                                                         untyped("task_code"),
                                                         text("task_name"),
                                                         integer("total_float_hr_cnt"),
                                                         integer("free_float_hr_cnt"),
                                                         integer("remain_drtn_hr_cnt"),
                                                         integer("target_drtn_hr_cnt"),
                                                         untyped("cstr_date"),
                                                         untyped("act_start_date"),
                                                         untyped("act_end_date"),
                                                         untyped("late_start_date"),
                                                         untyped("late_end_date"),
                                                         untyped("early_start_date"),
                                                         untyped("early_end_date"),
                                                         untyped("restart_date"),
                                                         untyped("reend_date"),
                                                         untyped("cstr_type"),
                                                         untyped("target_start_date"),
                                                         untyped("target_end_date"),
                                                         untyped("phys_complete_pct")});
  tables.emplace_back(
      "ACTVTYPE", std::vector<StagingColumn>{integer("proj_id"), key("actv_code_type_id"), untyped("actv_code_type"),
                                             untyped("actv_short_len"), integer("seq_num")});
  tables.emplace_back("ACTVCODE",
                      std::vector<StagingColumn>{integer("proj_id"), key("actv_code_id"), text("actv_code_name"),
                                                 text("short_name"), integer("actv_code_type_id"), integer("seq_num")});
  // No key: an activity may carry several codes and a code may sit on several activities, so
  // neither identifier is unique here.
  tables.emplace_back("TASKACTV", std::vector<StagingColumn>{integer("proj_id"), integer("task_id"),
                                                             integer("actv_code_type_id"), integer("actv_code_id")});
  tables.emplace_back(
      "CALENDAR",
      std::vector<StagingColumn>{key("clndr_id"), integer("base_clndr_id"), untyped("default_flag"), text("clndr_name"),
                                 text("clndr_data"), integer("day_hr_cnt"), untyped("clndr_type")});
  tables.emplace_back("TASKPRED",
                      std::vector<StagingColumn>{integer("proj_id"), integer("task_id"), integer("pred_task_id"),
                                                 integer("pred_proj_id"), untyped("pred_type"), integer("lag_hr_cnt")});
  tables.emplace_back(
      "RSRC", std::vector<StagingColumn>{key("rsrc_id"), integer("rsrc_seq_num"), text("rsrc_name"),
                                         text("rsrc_short_name"), real("def_qty_per_hr"), untyped("cost_qty_type"),
                                         untyped("active_flag"), untyped("auto_compute_acts_flag"),
                                         untyped("def_cost_qty_link_flag"), untyped("rsrc_type")});
  // Keyed by the resource, so the table has room for one rate row per rsrc_id.
  tables.emplace_back("RSRCRATE",
                      std::vector<StagingColumn>{key("rsrc_id"), real("cost_per_qty"), real("max_qty_per_hr")});
  tables.emplace_back("TASKRSRC", std::vector<StagingColumn>{integer("proj_id"), integer("task_id"), integer("rsrc_id"),
                                                             real("remain_qty"), real("target_qty"),
                                                             real("remain_qty_per_hr"), real("target_qty_per_hr")});
  tables.emplace_back("SCHEDOPTIONS", std::vector<StagingColumn>{integer("proj_id"), untyped("sched_retained_logic"),
                                                                 untyped("sched_progress_override"),
                                                                 untyped("sched_calendar_on_relationship_lag"),
                                                                 untyped("sched_use_expect_end_flag")});
  return tables;
}

// Plain ASCII ranges keep the answer independent of the locale, and bytes above 127 are refused
// even where char is signed.
bool isIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isIdentifierPart(char c) { return isIdentifierStart(c) || (c >= '0' && c <= '9'); }

}  // namespace

std::string StagingColumn::sqlText() const {
  return quoteSqlIdentifier(name) + typeWord(type) + constraintWord(constraint);
}

// The result of addColumn is not looked at: of two names equal ignoring case, the first stays and
// the second is dropped without a message.
StagingTable::StagingTable(std::string name, const std::vector<StagingColumn>& columns) : name_(std::move(name)) {
  for (const StagingColumn& column : columns) addColumn(column);
}

// The folded lookup finds the one possible candidate, then the exact comparison decides:
// "TASK_NAME" reaches the entry of "task_name" but answers null. The pointer leads into columns_,
// so a later addColumn may invalidate it.
const StagingColumn* StagingTable::findColumn(std::string_view name) const {
  const auto found = byFoldedName_.find(base::toAsciiLower(name));
  if (found == byFoldedName_.end()) return nullptr;
  const StagingColumn& column = columns_[found->second];
  return column.name == name ? &column : nullptr;
}

// The map gets the index the column is about to have, so emplace must run before push_back; a
// refused name leaves both containers unchanged. Indexes instead of pointers keep the map right
// when a table is copied, as addUnknownXerTables does with the whole supported set.
bool StagingTable::addColumn(StagingColumn column) {
  if (!byFoldedName_.emplace(base::toAsciiLower(column.name), columns_.size()).second) return false;
  columns_.push_back(std::move(column));
  return true;
}

// The function-local static is built once, even with concurrent first calls, so references and
// pointers into it stay valid while the program runs.
const std::vector<StagingTable>& supportedXerTables() {
  static const std::vector<StagingTable> tables = buildSupportedTables();
  return tables;
}

// The result points into the vector passed in and is good as long as that vector neither grows nor
// goes away.
const StagingTable* findStagingTable(std::string_view name, const std::vector<StagingTable>& tables) {
  for (const StagingTable& table : tables) {
    if (table.name() == name) return &table;
  }
  return nullptr;
}

const StagingTable* findSupportedTable(std::string_view name, const std::vector<StagingTable>& tables) {
  LOG(INFO) << "Checking if " << name << " is supported";
  return findStagingTable(name, tables);
}

std::vector<StagingTable> addUnknownXerTables(const std::vector<std::string_view>& lines) {
  // A copy, so that widening leaves the shared definitions as they are.
  std::vector<StagingTable> tables = supportedXerTables();
  // Files with thousands of tables stay linear: the definitions are found by
  // folded name here, which is also how SQLite tells tables apart.
  std::map<std::string, std::size_t, std::less<>> byFoldedName;
  for (std::size_t t = 0; t < tables.size(); ++t) byFoldedName.emplace(base::toAsciiLower(tables[t].name()), t);

  // The largest std::size_t, which no index reaches. While it is set, field lines are passed over:
  // before the first table line and after a refused one.
  constexpr std::size_t kNoTable = static_cast<std::size_t>(-1);
  std::size_t current = kNoTable;
  std::vector<std::string_view> fields;
  // Starts at 1, so the file's first line is never read as a table or field line.
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const std::string_view line = lines[n];
    if (line.empty()) continue;
    const XerLineKind kind = xerLineKind(line);
    if (kind == XerLineKind::table) {
      const std::string_view name = xerTableName(line);
      LOG(INFO) << "Checking if " << name << " is supported";
      // Reset before the lookup; otherwise the fields of a refused table would be added to the
      // table before it.
      current = kNoTable;
      const auto found = byFoldedName.find(base::toAsciiLower(name));
      // With PROJECT known, "Project" finds the entry "project" but differs in spelling, so it
      // drops to the warning below and its fields are skipped.
      if (found != byFoldedName.end() && tables[found->second].name() == name) {
        current = found->second;
      } else if (found != byFoldedName.end() || !isValidStagingIdentifier(name)) {
        LOG(WARNING) << name << " invalid table name (skipping)";
      } else {
        LOG(INFO) << "Found unknown table " << name << " (adding)";
        // The index must be taken before emplace_back below makes the vector longer. Once
        // recorded, a second table line of this name selects the same definition and its new
        // fields join the earlier ones.
        byFoldedName.emplace(base::toAsciiLower(name), tables.size());
        current = tables.size();
        tables.emplace_back(std::string(name));
      }
    } else if (kind == XerLineKind::fields && current != kNoTable) {
      StagingTable& table = tables[current];
      splitXerFields(line, fields);
      // Field 0 is the line's own mark, so the names start at 1.
      for (std::size_t f = 1; f < fields.size(); ++f) {
        // Known fields pass silently. One that differs from a known field in case alone gets past
        // this test, is refused by addColumn and logged.
        if (table.findColumn(fields[f]) != nullptr) continue;
        if (!isValidStagingIdentifier(fields[f]) ||
            !table.addColumn({std::string(fields[f]), SqlColumnType::none, SqlColumnConstraint::none}))
          LOG(WARNING) << fields[f] << " invalid field name (skipping)";
      }
    }
  }
  // CREATE TABLE needs a column; a table without any has nothing to hold.
  std::erase_if(tables, [](const StagingTable& table) { return table.columns().empty(); });
  return tables;
}

bool isValidStagingIdentifier(std::string_view name) {
  // Emptiness is tested first because front() needs a character.
  if (name.empty() || name.size() > kMaxIdentifierLength || !isIdentifierStart(name.front())) return false;
  for (const char c : name) {
    if (!isIdentifierPart(c)) return false;
  }
  // substr stops at the end of shorter names, and folding refuses "SQLite_x" as well as
  // "sqlite_x".
  return !base::toAsciiLower(name.substr(0, 7)).starts_with("sqlite_");
}

std::string quoteSqlIdentifier(std::string_view name) {
  std::string quoted = "\"";
  for (const char c : name) {
    // Doubling keeps an inner quote from ending the identifier: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

}  // namespace prj_convert
