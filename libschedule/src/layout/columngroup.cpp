/*
 * Decides whether a column group applies to an activity by comparing field values under numeric
 * comparison codes. ColumnGroup::applies tests its conditions, and each condition draws its two
 * operands from value sources. compareFieldValues then hands two values of the same alternative to
 * the matching judge overload, which answers the known codes together in one Verdicts, and
 * verdictFor picks the one asked for. Activity field getters are looked up when a source is built,
 * so an evaluation only calls them.
 */
#include "layout/columngroup.h"

#include "ticks.h"

#include <algorithm>
#include <compare>
#include <functional>
#include <type_traits>

namespace schedule {

namespace {

// What one pair of values of one alternative gives under each comparison code.
// Codes 3 and 5 are kept apart from "equal or 2" and "equal or 4" because
// periods, ordered only when apart, let touching periods be greater or equal
// without being greater.
struct Verdicts {
  bool equal = false;
  bool greater = false;
  bool greaterOrEqual = false;
  bool less = false;
  bool lessOrEqual = false;
};

// The four order fields keep their false defaults, so codes 2 to 5 fail even for equal values: a
// calendar compared with itself satisfies Equal but not GreaterOrEqual.
Verdicts withoutOrder(bool equal) { return Verdicts{equal}; }

// Equal values satisfy 3 and 5 even where the order alone calls them
// equivalent without them being equal (spans of different units), and an
// unordered pair (a NaN) satisfies none of 2 to 5.
Verdicts withOrder(bool equal, std::partial_ordering order) {
  // Two spans of count 5 in different units arrive with equal false and an equivalent order, so
  // all five fields are false and only NotEqual holds.
  return Verdicts{equal, order > 0, equal || order > 0, order < 0, equal || order < 0};
}

template <class Key>
Verdicts byKey(const Key& left, const Key& right) {
  // Integer keys give a strong order that converts to the partial one; double keys can give the
  // unordered result, which fails each test against 0.
  return withOrder(left == right, left <=> right);
}

// Bytes compare unsigned, whatever the signedness of char.
template <class Bytes>
std::strong_ordering unsignedBytesOrder(const Bytes& left, const Bytes& right) {
  const auto asUnsigned = [](auto byte) { return static_cast<unsigned char>(byte); };
  // A text that is the start of another comes first, "ab" before "abc". Byte 0xE9 counts as 233
  // and comes after 'z' (122); as a signed char it would be -23 and come before.
  return std::lexicographical_compare_three_way(left.begin(), left.end(), right.begin(), right.end(),
                                                [&](auto a, auto b) { return asUnsigned(a) <=> asUnsigned(b); });
}

// Pointers order by address through the library's total order on pointers.
template <class Pointee>
Verdicts byAddress(const Pointee* left, const Pointee* right) {
  return withOrder(left == right, std::compare_three_way{}(left, right));
}

Verdicts judge(const Uuid& left, const Uuid& right) {
  return withOrder(left == right, unsignedBytesOrder(left, right));
}

Verdicts judge(const std::string& left, const std::string& right) {
  return withOrder(left == right, unsignedBytesOrder(left, right));
}

// The constraint limits this template to enumerations, which order by their numeric values and not
// by their names.
template <class Enum>
requires std::is_enum_v<Enum> Verdicts judge(Enum left, Enum right) {
  return byKey(static_cast<std::int32_t>(left), static_cast<std::int32_t>(right));
}

Verdicts judge(std::int32_t left, std::int32_t right) { return byKey(left, right); }
Verdicts judge(double left, double right) { return byKey(left, right); }
Verdicts judge(percent_t left, percent_t right) { return byKey(left.fraction, right.fraction); }
Verdicts judge(currency_t left, currency_t right) { return byKey(left.thousandths, right.thousandths); }
Verdicts judge(bool left, bool right) { return byKey(left, right); }
// Instants that map to the same tick count are equal here.
Verdicts judge(const Instant& left, const Instant& right) { return byKey(toTicks(left), toTicks(right)); }
// Identity decides: two storepoints with the same content are unequal, and which is greater
// depends on their addresses, so it can differ from run to run. The pointers are not followed, so
// null is allowed.
Verdicts judge(Storepoint* left, Storepoint* right) { return byAddress(left, right); }

Verdicts judge(const std::shared_ptr<CostAccount>& left, const std::shared_ptr<CostAccount>& right) {
  return byAddress(left.get(), right.get());
}

// Spans of different units are never converted: the count alone orders them.
Verdicts judge(const BaseSpan& left, const BaseSpan& right) {
  // A span of 2 weeks is less than a span of 3 days, because 2 < 3 is the whole test.
  return withOrder(left == right, left.count <=> right.count);
}

// Overlapping periods have no order; touching ones (ends exclusive) satisfy
// 3 and 5 but not 2 and 4.
Verdicts judge(const RealBasePeriod& left, const RealBasePeriod& right) {
  const Ticks leftBegin = toTicks(left.begin);
  const Ticks leftEnd = toTicks(left.end);
  const Ticks rightBegin = toTicks(right.begin);
  const Ticks rightEnd = toTicks(right.end);
  // The same begin and end are not enough: periods that differ in unit or count are unequal
  // although they cover the same ticks.
  const bool equal =
      leftBegin == rightBegin && leftEnd == rightEnd && left.unit == right.unit && left.count == right.count;
  // With left 0 to 10 and right 10 to 20, leftEnd < rightBegin fails but rightBegin >= leftEnd
  // holds, so LessOrEqual is true and Less is not. Equality is not folded in: a period from 0 to
  // 10 compared with itself satisfies neither 3 nor 5, as 0 >= 10 fails.
  return Verdicts{equal, rightEnd < leftBegin, leftBegin >= rightEnd, leftEnd < rightBegin, rightBegin >= leftEnd};
}

Verdicts judge(const std::shared_ptr<Calendar>& left, const std::shared_ptr<Calendar>& right) {
  // Shared pointers compare by the object they point to, so two calendars with the same content in
  // separate objects are unequal, while two null pointers are equal.
  return withoutOrder(left == right);
}

// Element-wise, so lists of different lengths are simply unequal.
template <class List>
Verdicts judgeList(const List& left, const List& right) {
  return withoutOrder(std::equal(left.begin(), left.end(), right.begin(), right.end()));
}

Verdicts judge(const RelationshipList& left, const RelationshipList& right) { return judgeList(left, right); }

Verdicts judge(const std::vector<std::shared_ptr<Resource>>& left,
               const std::vector<std::shared_ptr<Resource>>& right) {
  // The elements are shared pointers, so equality needs the same Resource objects in the same
  // order; {a, b} and {b, a} are unequal.
  return judgeList(left, right);
}

bool verdictFor(const Verdicts& verdicts, std::int32_t comparison) {
  // The enumeration has a fixed underlying type, so casting a code such as 7 is well defined; it
  // matches no case and reaches the final return.
  switch (static_cast<GroupComparison>(comparison)) {
    case GroupComparison::NotEqual:
      return !verdicts.equal;
    case GroupComparison::Equal:
      return verdicts.equal;
    case GroupComparison::Greater:
      return verdicts.greater;
    case GroupComparison::GreaterOrEqual:
      return verdicts.greaterOrEqual;
    case GroupComparison::Less:
      return verdicts.less;
    case GroupComparison::LessOrEqual:
      return verdicts.lessOrEqual;
  }
  return false;
}

// The range test relies on the codes running without gaps from NotEqual to LessOrEqual; a code
// added outside these bounds needs the bounds moved as well as a case in verdictFor.
bool isKnownComparison(std::int32_t comparison) {
  return comparison >= static_cast<std::int32_t>(GroupComparison::NotEqual) &&
         comparison <= static_cast<std::int32_t>(GroupComparison::LessOrEqual);
}

// An id outside the built-in fields has no getter (an empty function object).
ActivityFieldGetter getterOf(const ActivityFieldKey& key) {
  if (const int* id = std::get_if<int>(&key); id != nullptr && (*id < 0 || *id >= kActivityFieldCount)) return {};
  return getFieldGetter(key);
}

// Conditions are tested per row while drawing, so a missing activity or
// storepoint gives no value silently instead of through the getters' log.
std::optional<ActivityFieldValue> readField(const ActivityFieldGetter& getter, const Activity* activity,
                                            const data::activity::ActivityDataContext& context) {
  // getterOf gives an empty getter for an id out of range, so it has to be caught before the call
  // below.
  if (activity == nullptr || !getter) return std::nullopt;
  return getter(activity, context);
}

std::optional<ActivityFieldValue> readStorepointField(std::int32_t fieldId, Storepoint* storepoint) {
  // Ids other than these two give no value; a further storepoint field has to be added to this
  // test before conditions can read it.
  const bool known = fieldId == static_cast<std::int32_t>(StorepointFieldId::StorepointUuid) ||
                     fieldId == static_cast<std::int32_t>(StorepointFieldId::StorepointProjectStart);
  if (!known || storepoint == nullptr) return std::nullopt;
  return getStorepointFieldValue(fieldId, storepoint);
}

std::optional<ActivityFieldValue> evaluateOperand(const GroupOperand& operand, const Activity* activity,
                                                  const data::activity::ActivityDataContext& context) {
  // The first source of a pair is not evaluated at all.
  if (const auto* pair = std::get_if<std::pair<GroupValueSource, GroupValueSource>>(&operand)) {
    return pair->second.evaluate(activity, context);
  }
  return std::get<GroupValueSource>(operand).evaluate(activity, context);
}

}  // namespace

bool compareFieldValues(const ActivityFieldValue& left, std::int32_t comparison, const ActivityFieldValue& right) {
  // These checks must come before the visit: std::get throws when the alternatives differ, and two
  // valueless variants have equal indexes, so they need a test of their own. Differing
  // alternatives fail NotEqual too.
  if (!isKnownComparison(comparison) || left.index() != right.index() || left.valueless_by_exception()) return false;
  // The static type of leftValue selects the judge overload and, with const and reference
  // stripped, the alternative taken from right. A new alternative of ActivityFieldValue therefore
  // needs a judge overload of its own.
  const Verdicts verdicts = std::visit(
      [&right](const auto& leftValue) { return judge(leftValue, std::get<std::decay_t<decltype(leftValue)>>(right)); },
      left);
  return verdictFor(verdicts, comparison);
}

GroupValueSource GroupValueSource::fixed(ActivityFieldValue value) { return GroupValueSource(Fixed{std::move(value)}); }

// The source holds the activity as a raw pointer, so the activity must outlive the source and its
// copies.
GroupValueSource GroupValueSource::boundField(ActivityFieldKey key, const Activity* activity,
                                              data::activity::ActivityDataContext context) {
  return GroupValueSource(BoundField{getterOf(key), activity, std::move(context)});
}

// The storepoint is held as a raw pointer and must outlive the source. The id is not checked here
// but at each evaluation.
GroupValueSource GroupValueSource::boundStorepointField(std::int32_t fieldId, Storepoint* storepoint) {
  return GroupValueSource(BoundStorepointField{fieldId, storepoint});
}

GroupValueSource GroupValueSource::field(ActivityFieldKey key) { return GroupValueSource(Field{getterOf(key)}); }

GroupValueSource GroupValueSource::storepointField(std::int32_t fieldId) {
  return GroupValueSource(StorepointField{fieldId});
}

std::optional<ActivityFieldValue> GroupValueSource::evaluate(const Activity* activity,
                                                             const data::activity::ActivityDataContext& context) const {
  // The visitor has one overload for each kind of source. The bound kinds read what they stored
  // and ignore the arguments of evaluate; the others read the activity and context under test.
  struct Reader {
    const Activity* activity;
    const data::activity::ActivityDataContext& context;

    std::optional<ActivityFieldValue> operator()(const Fixed& source) const { return source.value; }
    std::optional<ActivityFieldValue> operator()(const BoundField& source) const {
      return readField(source.getter, source.activity, source.context);
    }
    std::optional<ActivityFieldValue> operator()(const BoundStorepointField& source) const {
      return readStorepointField(source.fieldId, source.storepoint);
    }
    std::optional<ActivityFieldValue> operator()(const Field& source) const {
      return readField(source.getter, activity, context);
    }
    std::optional<ActivityFieldValue> operator()(const StorepointField& source) const {
      return readStorepointField(source.fieldId, context.storepoint);
    }
  };
  return std::visit(Reader{activity, context}, source_);
}

bool GroupCondition::holds(const Activity* activity, const data::activity::ActivityDataContext& context) const {
  const auto leftValue = evaluateOperand(left, activity, context);
  const auto rightValue = evaluateOperand(right, activity, context);
  // A missing value on either side makes the condition fail under every code, NotEqual included.
  return leftValue && rightValue && compareFieldValues(*leftValue, comparison, *rightValue);
}

bool ColumnGroup::applies(const Activity* activity, const data::activity::ActivityDataContext& context) const {
  const auto holds = [&](const GroupCondition& condition) { return condition.holds(activity, context); };
  // An empty all-list passes and an empty any-list fails, so a group with both lists empty selects
  // nothing in Plain mode and everything in Inverted mode.
  const bool selected = std::all_of(allConditions.begin(), allConditions.end(), holds) &&
                        std::any_of(anyConditions.begin(), anyConditions.end(), holds);
  // Values other than Inverted act as Plain. The inversion covers the whole result, so a group
  // whose condition failed for want of a value does apply in Inverted mode.
  return matchMode == Inverted ? !selected : selected;
}

}  // namespace schedule
