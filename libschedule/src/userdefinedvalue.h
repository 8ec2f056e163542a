#pragma once
// The value of a user-defined field, held by activities, activity codes and code
// values. The order of the alternatives is the field type (UserDefinedType):
// 0 text, 1 date, 2 duration, 3 percent, 4 currency, 5 boolean, 6 number.
//
//   UserDefinedValue v = std::string("North wing");
//   v.index();   // 0: a "Text" field's value

#include "currency.h"
#include "percent.h"
#include "timebase.h"
#include "uuid.h"

#include <string>
#include <unordered_map>
#include <variant>

namespace schedule {

using UserDefinedValue = std::variant<std::string, Instant, BaseSpan, percent_t, currency_t, bool, double>;

// The values of one object, by field uuid.
using UserDefinedValues = std::unordered_map<Uuid, UserDefinedValue, UuidHash>;

}  // namespace schedule
