#pragma once
// A column of the activity table: one property of an activity (its ID, a date,
// a duration, a cost, a relationship list ...) that the table, the reports, the
// editing panes, the fill and copy-cells commands and the organizations show,
// compare, sort and edit in the same way.
//
//   ColumnContext context{&storepoint, &layout, {}};
//   auto start = schedule::makeColumn(&project, "early-start");
//   ColumnCell cell = start->getCell(activity, context);      // "03/07/16", right aligned
//   description->copyValue(source, target, context);          // what the fill command does
//   start->sort(rows, /*ascending=*/true, context);           // stable, by early start
//
// Columns hold no cached data: every answer is computed from the activity and the
// context when asked. A column is immutable after construction; clone() copies it
// (a clone shares whatever shared objects the original points to).
//
// Every concrete column derives from EasyDeserializedColumn<T, Self>, which
// derives from TypedColumn<T>. T is the column's value type; void for the
// columns without a value (Blank, Variance).

#include "activity.h"
#include "currency.h"
#include "layout/alignment.h"
#include "percent.h"
#include "timebase.h"
#include "userdefinedvalue.h"
#include "uuid.h"

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace tinyxml2 {
class XMLElement;
class XMLNode;
}  // namespace tinyxml2

namespace schedule {

class Calendar;
class CostAccount;
class Layout;
class Storepoint;

// The typed value behind a cell. The alternative index is part of the contract
// (the fill and copy-cells commands pass values between columns of one value
// type); it is not the activity field value of the field getters.
using ColumnValue = std::variant<Uuid,                          // 0
                                 std::string,                   // 1
                                 ConstraintType,                // 2
                                 Storepoint*,                   // 3
                                 BaseSpan,                      // 4
                                 RealBasePeriod,                // 5
                                 Instant,                       // 6
                                 Activity::Type,                // 7
                                 percent_t,                     // 8
                                 currency_t,                    // 9
                                 std::shared_ptr<Calendar>,     // 10
                                 std::shared_ptr<CostAccount>,  // 11
                                 std::int32_t,                  // 12
                                 double,                        // 13
                                 RelationshipList,              // 14
                                 bool>;                         // 15

// What a column shows for an activity or a group.
struct ColumnCell {
  std::string text;
  // What the text was made from; absent for placeholders ("N/A") and columns
  // without a value. The fill and copy-cells commands hand it to setValue.
  std::optional<ColumnValue> value;
  // A placeholder or a text that does not apply: drawn lightened.
  bool dimmed = false;
  // Set by the table, never by a column.
  bool bold = false;
  HAlign alignment = HAlign::Left;

  // Empty text, no value, not dimmed, left aligned: where a summary or a
  // comparison does not apply.
  static const ColumnCell& empty();
  // A dimmed text without a value, such as "N/A" or "Unscheduled".
  static ColumnCell placeholder(std::string text, HAlign alignment);
};

// What a column works in.
struct ColumnContext {
  // The storepoint whose schedule is shown; what getValue receives.
  Storepoint* storepoint = nullptr;
  // Date format, sort list, storepoint comparisons, criticality settings.
  const Layout* layout = nullptr;
  // Where comparison cells may find an activity's counterpart, in the order of
  // the layout's comparisons.
  boost::container::small_vector<Storepoint*, 3> storepoints;
};

class Column {
 public:
  enum Flag : std::uint8_t {
    // The user may edit its values (four such columns still refuse every value).
    Editable = 0x01,
    // Values unique per activity: never filled or copied into.
    Identity = 0x02,
    // Storepoint variance columns are offered for it.
    Variance = 0x04,
    // sort orders activities.
    Sortable = 0x08,
  };

  virtual ~Column() = default;

  // The display name, also the column's identity in layout XML. Valid while the
  // column lives.
  virtual const char* name() const = 0;
  virtual ColumnCell getCell(const Activity& activity, const ColumnContext& context) const = 0;
  // The cell of a row that groups `activities`: an aggregate, or the empty cell.
  virtual ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const = 0;
  // Compares `activity` of `storepoint` with its counterpart of `comparedStorepoint`:
  // dates as working spans from the activity's date to the counterpart's (a later
  // counterpart is positive), amounts as the activity's minus the counterpart's.
  virtual ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                                       Storepoint* comparedStorepoint, const Layout& layout) const = 0;
  // Applies an edited value. True only when the activity changed: false for an
  // empty optional, a value of another alternative, a column that takes no
  // values, or a value the column refuses (the activity is then unchanged).
  virtual bool setValue(Activity& activity, const ColumnContext& context,
                        const std::optional<ColumnValue>& value) const = 0;
  // A stable sort of `activities` by this column's key; descending gives the
  // keys in descending order with ties in the reverse of their previous order.
  // Columns that are not Sortable leave the vector as it is.
  virtual void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const = 0;
  // Whether `other` is a TypedColumn of this column's value type (void columns
  // match each other; an empty pointer does not match).
  virtual bool isSameValueType(std::shared_ptr<Column> other) const = 0;
  virtual std::shared_ptr<Column> clone() const = 0;

  // The fill command: `source`'s cell value given to setValue of `target`.
  bool copyValue(const Activity& source, Activity& target, const ColumnContext& context) const;
  // The copy-cells command: this column's cell value of `activity` given to
  // `target`'s setValue for the same activity.
  bool copyValueTo(Activity& activity, const ColumnContext& context, const std::shared_ptr<Column>& target) const;
  // Sets the attribute "data" of `element` to name(), replacing one already there.
  bool serialize(tinyxml2::XMLElement* element) const;

  std::uint8_t getFlags() const { return flags; }
  bool isEditable() const { return (flags & Editable) != 0; }
  bool isIdentity() const { return (flags & Identity) != 0; }
  bool hasVariance() const { return (flags & Variance) != 0; }
  bool isSortable() const { return (flags & Sortable) != 0; }

 protected:
  explicit Column(std::uint8_t columnFlags) : flags(columnFlags) {}
  Column(const Column&) = default;
  Column& operator=(const Column&) = delete;

 private:
  std::uint8_t flags;
};

template <class T>
class TypedColumn : public Column {
 public:
  // The activity's value in `storepoint`; absent when it has none (an unset
  // optional date, no calendar).
  virtual std::optional<T> getValue(const Activity& activity, Storepoint* storepoint) const = 0;

  bool isSameValueType(std::shared_ptr<Column> other) const override {
    return dynamic_cast<const TypedColumn<T>*>(other.get()) != nullptr;
  }

 protected:
  explicit TypedColumn(std::uint8_t columnFlags) : Column(columnFlags) {}
  TypedColumn(const TypedColumn&) = default;
};

template <>
class TypedColumn<void> : public Column {
 public:
  bool isSameValueType(std::shared_ptr<Column> other) const override {
    return dynamic_cast<const TypedColumn<void>*>(other.get()) != nullptr;
  }

 protected:
  explicit TypedColumn(std::uint8_t columnFlags) : Column(columnFlags) {}
  TypedColumn(const TypedColumn&) = default;
};

// Layout XML keeps only a column's name; the reader clones the available column
// of that name, which is what this base supplies.
template <class T, class Self>
class EasyDeserializedColumn : public TypedColumn<T> {
 public:
  std::shared_ptr<Column> clone() const override { return std::make_shared<Self>(static_cast<const Self&>(*this)); }

 protected:
  explicit EasyDeserializedColumn(std::uint8_t columnFlags) : TypedColumn<T>(columnFlags) {}
  EasyDeserializedColumn(const EasyDeserializedColumn&) = default;
};

// The cell value of a column value: the alternative of the same type, except a
// user-defined value, which becomes the alternative of the value it holds.
template <class T>
ColumnValue toColumnValue(const T& value) {
  return ColumnValue(std::in_place_type<T>, value);
}
ColumnValue toColumnValue(const UserDefinedValue& value);

template <class T>
std::optional<ColumnValue> toColumnValue(const std::optional<T>& value) {
  if (!value) return std::nullopt;
  return toColumnValue(*value);
}

// The value of type T held by an edited value, or null when it is empty or holds
// another alternative.
template <class T>
const T* columnValueAs(const std::optional<ColumnValue>& value) {
  return value ? std::get_if<T>(&*value) : nullptr;
}

// One visible column of a layout's activity table.
struct TableColumn {
  std::shared_ptr<Column> column;
  // The header text; may differ from the column's name and hold line breaks.
  std::string label;
  std::int32_t width = 0;
  // Only compared; never written.
  bool flag = false;

  TableColumn(std::shared_ptr<Column> shownColumn, std::string headerText, std::int32_t columnWidth)
      : column(std::move(shownColumn)), label(std::move(headerText)), width(columnWidth) {}

  // Appends <column label=".." width=".." data=".."/> to `parent`. A null
  // parent, one outside a document, or a table column without a column is
  // logged and refused.
  bool serialize(tinyxml2::XMLNode* parent) const;

  // Same column object, label, width and flag.
  friend bool operator==(const TableColumn&, const TableColumn&) = default;
};

// Sorting helpers shared by the column families.
//
// Ascending: a stable sort by `less`. Descending: the same stable sort, then the
// vector reversed, so the keys read in descending order and equal keys come in
// the reverse of their previous order.
template <class Less>
void stableSortActivities(std::vector<Activity*>& activities, bool ascending, Less less) {
  std::stable_sort(activities.begin(), activities.end(),
                   [&less](const Activity* a, const Activity* b) { return less(*a, *b); });
  if (!ascending) std::reverse(activities.begin(), activities.end());
}

// The same order for a key that costs something to compute (a calendar or an
// assignment look-up): each key is computed once, then the pairs are sorted.
// `key` maps an activity to a value ordered by `<`.
template <class KeyOf>
void stableSortActivitiesByKey(std::vector<Activity*>& activities, bool ascending, KeyOf keyOf) {
  using Key = std::decay_t<decltype(keyOf(*activities.front()))>;
  std::vector<std::pair<Key, Activity*>> keyed;
  keyed.reserve(activities.size());
  for (Activity* activity : activities) keyed.emplace_back(keyOf(*activity), activity);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (!ascending) std::reverse(keyed.begin(), keyed.end());
  for (std::size_t i = 0; i < keyed.size(); ++i) activities[i] = keyed[i].second;
}

// The same order for a key that is one of a few ranks (a code's values ranked by
// name): `ranks` holds one rank per activity, in the same order, each below
// `rankCount`. A counting sort, linear in the activities plus the ranks.
void stableSortActivitiesByRanks(std::vector<Activity*>& activities, bool ascending,
                                 const std::vector<std::uint32_t>& ranks, std::uint32_t rankCount);

}  // namespace schedule
