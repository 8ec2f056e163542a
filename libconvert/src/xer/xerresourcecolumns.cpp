/*
 * Builds the column lists of the resource, resource rate, code value, assignment, code assignment
 * and code tables, and hands them out by reference. A column joins a field name, a function that
 * turns a row into the cell's text, and a mask of row kinds. The lists hold pointers: most lead to
 * columns the catalogue owns, the others to task and project columns defined elsewhere. The whole
 * catalogue is made on the first call to any list function and stays unchanged afterwards, so
 * exports can share it.
 */
#include "xer/xerresourcecolumns.h"

#include "activitymanager.h"
#include "base64.h"
#include "xer/xercolumnforms.h"
#include "xer/xertaskcolumns.h"
#include "xer/xervalues.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <utility>
#include <variant>

namespace prj_convert::xer {

namespace {

// Names of user-defined fields, looked up in the schedule by this text; a changed letter means
// that the field is no longer found.
constexpr std::string_view kOriginalNameField = "XER meta: Original Name";
constexpr std::string_view kShortLengthField = "XER: Short Length";

// Null when the row has no storepoint or the storepoint no schedule; callers treat both like a
// schedule without the user-defined field.
const schedule::ActivityManager* scheduleOf(const Row& row) {
  const schedule::Storepoint* storepoint = row.getStorepoint();
  return storepoint != nullptr ? storepoint->activityManager.get() : nullptr;
}

// The project's setting as the number that the assignment's remaining and actual getters take; 0
// for a row without a project.
std::int32_t statusingOf(const Row& row) {
  return row.getProject() != nullptr ? static_cast<std::int32_t>(row.getProject()->resourceStatusing) : 0;
}

// A value of the row's assignment copy; empty without a resource on it.
template <typename Value>
Column assignmentColumn(std::string name, Value value) {
  // The resource test runs before the value function, so those functions may use the resource
  // without a test of their own. The function is captured by copy, because the column outlives
  // this call.
  return Column(
      std::move(name),
      [value](const Row& row) {
        return row.getAssignment().getResource() != nullptr ? value(row, row.getAssignment()) : std::string();
      },
      kind::Assignment);
}

// The quantity per hour P6 spreads over a duration of day units: the count of
// the duration, 8 hours each.
std::string remainingPerHour(const Row& row, const schedule::ResourceAssignment& assignment) {
  const schedule::Activity* activity = assignment.getActivity();
  if (activity == nullptr) return "0";
  const double units = assignment.getRemainingUnits(statusingOf(row));
  const std::int32_t count = activity->getRemainingDuration().count;
  // The zero count is caught before the division. With no duration or practically no units left, a
  // started activity gives 1 and one not started gives 0.
  if (count == 0 || std::fabs(units) < 0.000001) return activity->isStarted() ? "1" : "0";
  // 80 units over 10 days are 8 a day, and times 0.125 that is 1 an hour.
  return xerDecimal(units / count * 0.125);
}

// Unlike the remaining rate, a zero duration gives 0 whether or not the activity has started. 20
// units over 10 days give 0.25. A missing activity counts as a zero duration.
std::string targetPerHour(const schedule::ResourceAssignment& assignment) {
  const schedule::Activity* activity = assignment.getActivity();
  const std::int32_t count = activity != nullptr ? activity->getOriginalDuration().count : 0;
  if (count == 0) return "0";
  return xerDecimal(assignment.getAtCompletionUnits(1) / count * 0.125);
}

std::string codeValueName(const Row& row) {
  const schedule::ActivityCode* code = row.getActivityCode();
  const schedule::ActivityCode::Value* value = row.getCodeValue();
  if (code == nullptr || value == nullptr) return {};
  // Tested before the stored name is looked up, so the none value is a single blank even if an
  // original name is stored for it.
  if (value->name == schedule::ActivityCode::kNoneValueName) return " ";
  if (const schedule::ActivityManager* schedule = scheduleOf(row); schedule != nullptr) {
    // The field is defined in the schedule, but its data is kept in the code under the value's and
    // the field's uuids. A stored text wins over the value's name even when it is empty.
    if (const auto* field = schedule->getCodeValueUserDefinedFields().findByName(kOriginalNameField);
        field != nullptr) {
      // Data of another kind than text is not a name: the value's own name stands.
      if (const auto data = code->getValueUserDefinedData(value->uuid, field->uuid);
          data && std::holds_alternative<std::string>(*data))
        return std::get<std::string>(*data);
    }
  }
  return value->name;
}

// The longest generated short name of the code's values, at least 1.
std::size_t longestShortName(const Row& row) {
  std::size_t length = 1;
  // xerCodeValueShortName takes the value from its row, so a copy is pointed at one value after
  // another while the caller's row stays as it is. The row must have a code, which shortLength
  // checks first.
  Row copy = row;
  for (const auto& value : row.getActivityCode()->getValues()) {
    copy.setCodeValue(&value);
    length = std::max(length, xerCodeValueShortName(copy).size());
  }
  return length;
}

// Takes the length from the code's user-defined field when it holds a usable number, with the
// fraction cut off: 20.7 gives 20. Without the field, or with a negative, infinite or non-numeric
// entry, it is the longest short name among the code's values, which means a pass over all of them
// for each cell.
std::string shortLength(const Row& row) {
  const schedule::ActivityCode* code = row.getActivityCode();
  const schedule::ActivityManager* schedule = scheduleOf(row);
  if (code == nullptr) return {};
  const auto* field =
      schedule != nullptr ? schedule->getCodeUserDefinedFields().findByName(kShortLengthField) : nullptr;
  if (field == nullptr) return xerWholeNumber(static_cast<std::int64_t>(longestShortName(row)));
  const auto data = code->getUserDefinedData(field->uuid);
  // A field that exists but holds nothing for this code gives a fixed 7, without a look at the
  // values; only a missing field or unusable data leads to the computed length.
  if (!data) return "7";
  // A length that is no number, or none that an unsigned 32-bit field holds,
  // is worked out from the values as if the field were missing.
  if (const double* number = std::get_if<double>(&*data);
      number != nullptr && std::isfinite(*number) && *number >= 0.0 &&
      *number < static_cast<double>(std::numeric_limits<std::uint32_t>::max()) + 1.0)
    return xerWholeNumber(static_cast<std::int64_t>(static_cast<std::uint32_t>(*number)));
  return xerWholeNumber(static_cast<std::int64_t>(longestShortName(row)));
}

std::string sequenceNumber(const Row& row) { return xerWholeNumber(row.getSequenceNumber()); }

// The lists point into `own`, so a copy of the catalogue would still point at the columns of the
// first one; it is meant to live as the single static below.
struct ResourceCatalogue {
  Columns resource;
  Columns resourceRate;
  Columns codeValue;
  Columns assignment;
  Columns codeAssignment;
  Columns code;
  // A deque keeps its elements in place when more are pushed at the end; in a vector, growth would
  // move the columns and leave the lists with dangling pointers.
  std::deque<Column> own;

  const Column& make(Column column) {
    own.push_back(std::move(column));
    return own.back();
  }

  // The order of the entries is the order of the fields in each table, so a new column goes where
  // its field stands. The columns made first are shared: the resource id is in three lists, the
  // code id in three, the value id and seq_num in two each.
  ResourceCatalogue() {
    const Column& resourceId = make(identifierColumn("rsrc_id", kind::Resource));
    const Column& codeId = make(identifierColumn("actv_code_type_id", kind::ActivityCode));
    const Column& valueId = make(identifierColumn("actv_code_id", kind::CodeValue));
    const Column& seqNum = make(Column("seq_num", sequenceNumber, kind::SequenceNumber));
    // Serves both rsrc_name and rsrc_short_name, so the two cells of a row are equal.
    const auto resourceName = [](const Row& row) {
      return row.getResource() != nullptr ? row.getResource()->getName() : std::string();
    };

    resource = {&resourceId, &make(fixedColumn("parent_rsrc_id", ""))};
    resource.push_back(&make(Column(
        "guid",
        [](const Row& row) {
          return row.getResource() != nullptr ? xerGuid(row.getResource()->getUuid()) : std::string();
        },
        kind::Resource)));
    resource.push_back(&make(Column("rsrc_seq_num", sequenceNumber, kind::SequenceNumber)));
    resource.push_back(&make(Column("rsrc_name", resourceName, kind::Resource)));
    resource.push_back(&make(Column("rsrc_short_name", resourceName, kind::Resource)));
    resource.push_back(&make(fixedColumn("def_qty_per_hr", "1")));
    resource.push_back(&make(fixedColumn("cost_qty_type", "QT_Hour")));
    resource.push_back(&make(fixedColumn("active_flag", "Y")));
    resource.push_back(&make(fixedColumn("auto_compute_acts_flag", "Y")));
    resource.push_back(&make(fixedColumn("def_cost_qty_link_flag", "Y")));
    resource.push_back(&make(Column("rsrc_type", xerResourceType, kind::Resource)));

    resourceRate = {&make(identifierColumn("rsrc_rate_id", kind::RateOwner)), &resourceId};
    resourceRate.push_back(&make(Column(
        "max_qty_per_hr",
        [](const Row& row) {
          // The maximum is turned from a day of 8 hours into an hour: 16 gives 2.
          return row.getRateOwner() != nullptr ? xerDecimal(row.getRateOwner()->getMaximum() * 0.125) : std::string();
        },
        kind::RateOwner)));
    resourceRate.push_back(&make(Column(
        "cost_per_qty",
        [](const Row& row) {
          // Rates are held in thousandths, so 12500 is written from the value 12.5.
          return row.getRateOwner() != nullptr
                     ? xerDecimal(static_cast<double>(row.getRateOwner()->getMonetaryRate().thousandths) / 1000.0)
                     : std::string();
        },
        kind::RateOwner)));

    codeValue = {&valueId, &codeId};
    codeValue.push_back(&make(Column("actv_code_name", codeValueName, kind::CodeValue)));
    codeValue.push_back(&make(Column("short_name", xerCodeValueShortName, kind::CodeValue | kind::Storepoint)));
    codeValue.push_back(&make(fixedColumn("parent_actv_code_id", "")));
    codeValue.push_back(&seqNum);

    assignment = {&make(identifierColumn("taskrsrc_id", kind::Assignment)), &taskIdColumn(), &projectIdColumn(),
                  &resourceId};
    assignment.push_back(&make(assignmentColumn("remain_qty", [](const Row& row, const auto& a) {
      return xerDecimal(a.getRemainingUnits(statusingOf(row)));
    })));
    // The target cells pass a fixed 1 where the remaining and actual cells pass the project's
    // statusing, so that setting does not reach them.
    assignment.push_back(&make(assignmentColumn(
        "target_qty", [](const Row&, const auto& a) { return xerDecimal(a.getAtCompletionUnits(1)); })));
    assignment.push_back(&make(assignmentColumn("remain_qty_per_hr", remainingPerHour)));
    assignment.push_back(
        &make(assignmentColumn("target_qty_per_hr", [](const Row&, const auto& a) { return targetPerHour(a); })));
    assignment.push_back(&make(assignmentColumn(
        "act_reg_qty", [](const Row& row, const auto& a) { return xerDecimal(a.getActualUnits(statusingOf(row))); })));
    assignment.push_back(&make(assignmentColumn(
        "target_cost", [](const Row&, const auto& a) { return xerAmount(a.getAtCompletionCost(1)); })));
    assignment.push_back(&make(assignmentColumn(
        "act_reg_cost", [](const Row& row, const auto& a) { return xerAmount(a.getActualCost(statusingOf(row))); })));
    assignment.push_back(&make(assignmentColumn(
        "remain_cost", [](const Row& row, const auto& a) { return xerAmount(a.getRemainingCost(statusingOf(row))); })));
    // These columns are owned elsewhere and only their pointers are added; they stand here because
    // the order of the list is the order of the fields.
    for (const Column* date : assignmentDateColumns()) assignment.push_back(date);
    assignment.push_back(&make(fixedColumn("rollup_dates_flag", "Y")));
    assignment.push_back(&make(fixedColumn("rate_type", "COST_PER_QTY")));
    assignment.push_back(&make(Column("rsrc_type", xerAssignmentResourceType, kind::Assignment)));
    assignment.push_back(&make(fixedColumn("cost_per_qty_source_type", "ST_Rsrc")));
    assignment.push_back(&make(fixedColumn("cost_qty_link_flag", "N")));
    // The resource is used without a test, as assignmentColumn has already answered with an empty
    // cell when there is none.
    assignment.push_back(&make(assignmentColumn("cost_per_qty", [](const Row&, const auto& a) {
      return xerDecimal(static_cast<double>(a.getResource()->getMonetaryRate().thousandths) / 1000.0);
    })));

    // Makes no column of its own: all four are shared with other lists.
    codeAssignment = {&taskIdColumn(), &codeId, &valueId, &projectIdColumn()};

    // The mask names the storepoint besides the code because shortLength looks for its field in
    // the schedule.
    code = {&codeId, &make(Column("actv_short_len", shortLength, kind::ActivityCode | kind::Storepoint)), &seqNum};
    code.push_back(&make(Column(
        "actv_code_type",
        [](const Row& row) {
          return row.getActivityCode() != nullptr ? row.getActivityCode()->getName() : std::string();
        },
        kind::ActivityCode)));
    code.push_back(&projectIdColumn());
    code.push_back(&make(fixedColumn("wbs_id", "")));
    code.push_back(&make(fixedColumn("actv_code_type_scope", "AS_Project")));
  }
};

// A local static is built once, on first use, even with several threads. That also puts the calls
// to the task and project column functions after program start, clear of the order in which static
// objects of different files are made.
const ResourceCatalogue& catalogue() {
  static const ResourceCatalogue kCatalogue;
  return kCatalogue;
}

}  // namespace

// Base64 pads its last group with '='. The 16 bytes of a uuid give 24 characters, two of them
// padding, so 22 remain.
std::string xerGuid(const schedule::Uuid& uuid) {
  std::string text = base::encodeBase64(std::span<const std::uint8_t>(uuid.data, uuid.size()));
  while (!text.empty() && text.back() == '=') text.pop_back();
  return text;
}

// Each call returns the same list, so references and the column pointers in it stay valid until
// the program ends.
const Columns& resourceColumns() { return catalogue().resource; }
const Columns& resourceRateColumns() { return catalogue().resourceRate; }
const Columns& codeValueColumns() { return catalogue().codeValue; }
const Columns& assignmentColumns() { return catalogue().assignment; }
const Columns& codeAssignmentColumns() { return catalogue().codeAssignment; }
const Columns& codeColumns() { return catalogue().code; }

}  // namespace prj_convert::xer
