/*
 * Checks that user-defined field definitions, the data held for those fields, and activity codes
 * survive being written to XML and read back. A test builds a storepoint or activity element,
 * calls a writer or supplies the XML text itself, and then compares the text or what the reader
 * returned. Field definitions come first in that path: data in the XML carries just a uuid and a
 * text, so a reader needs the field library to know which type to parse. Two kinds of bad input
 * are kept apart throughout: refused entries are dropped, often with a log line, while malformed
 * ones throw conversion_error and leave the target as it was. Version arguments are passed minor
 * first, so 6, 4 means version 4.6.
 */
#include "native/activitycodesxml.h"

#include "commalocale.h"
#include "globallocale.h"
#include "logcapture.h"
#include "native/filevalues.h"
#include "xmltext.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace prj_convert;
using schedule::ActivityCode;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::currency_t;
using schedule::Instant;
using schedule::percent_t;
using schedule::UserDefinedField;
using schedule::UserDefinedFieldLibrary;
using schedule::UserDefinedType;
using schedule::UserDefinedValue;
using schedule::UserDefinedValues;
using schedule::Uuid;
using scheduletest::WrappedXml;

namespace {

// The parse result is dereferenced unchecked, so pass well-formed uuid text here. Tests of
// malformed uuids put them straight into the XML instead.
Uuid uuid(const char* text) { return *schedule::uuidFromString(text); }

// Seconds are fixed at zero. A test that needs fractions of a second adds a duration to the
// result.
Instant at(int year, int month, int day, int hour = 0, int minute = 0) {
  return Instant(boost::gregorian::date(year, month, day), boost::posix_time::time_duration(hour, minute, 0));
}

// Works because the variant lists its alternatives in the order of the UserDefinedType numbers;
// reordering either one alone would make the tests parse with the wrong type.
UserDefinedType typeOf(const UserDefinedValue& value) { return static_cast<UserDefinedType>(value.index()); }

// One value of every type, as a field of that type would hold it.
std::vector<UserDefinedValue> oneValueOfEachType() {
  // The order must follow the UserDefinedType numbers, because dataFor uses the type as an index
  // into this list. The values are picked to be awkward: the text needs XML escaping, the date is
  // a leap day, 12'345 thousandths needs three decimals, and 0.07 and 0.1 have no exact binary
  // form.
  return {std::string("North wing & \"annex\""),
          at(2024, 2, 29, 13, 30),
          BaseSpan(5, BaseUnit::Weeks),
          percent_t(0.07),
          currency_t(12'345),
          true,
          0.1};
}

// A library with one field of each type: the uuid starts with the prefix and ends in the type number.
UserDefinedFieldLibrary fieldOfEachType(char uuidPrefix) {
  UserDefinedFieldLibrary library;
  // The types are numbered 0 to 6, and both ends are included. A type added later needs a higher
  // bound here and one more value in oneValueOfEachType.
  for (int type = 0; type <= 6; ++type) {
    // The literal has 35 characters, and the single type digit completes the 36 of a uuid. Prefix
    // 'c' and type 1 give c0000000-0000-0000-0000-000000000001, so the prefix must be a
    // hexadecimal digit.
    std::string text = "00000000-0000-0000-0000-00000000000" + std::to_string(type);
    text[0] = uuidPrefix;
    const auto kind = static_cast<UserDefinedType>(type);
    // The type's text goes into the name to keep names distinct within the library, since a
    // repeated name is a reason for refusing a definition.
    library.insert({uuid(text.c_str()), schedule::userDefinedTypeToString(kind) + " field", kind});
  }
  return library;
}

// Data for every field of the library, from oneValueOfEachType.
UserDefinedValues dataFor(const UserDefinedFieldLibrary& library) {
  const std::vector<UserDefinedValue> values = oneValueOfEachType();
  UserDefinedValues data;
  // The cast turns the field's type into the position of its sample value, so each field gets data
  // of its own type.
  for (const UserDefinedField& field : library) data[field.uuid] = values[static_cast<std::size_t>(field.type)];
  return data;
}

// The library as a set: its order is not part of the file.
std::vector<std::tuple<std::string, std::string, UserDefinedType>> fieldSet(const UserDefinedFieldLibrary& library) {
  std::vector<std::tuple<std::string, std::string, UserDefinedType>> fields;
  for (const UserDefinedField& field : library)
    fields.emplace_back(schedule::uuidToString(field.uuid), field.name, field.type);
  // Tuples sort by uuid text first. Expected lists compared with this result must be written in
  // that order too, for example aaaaaaaa before cccccccc.
  std::sort(fields.begin(), fields.end());
  return fields;
}

void expectSameCodes(const std::vector<ActivityCode>& actual, const std::vector<ActivityCode>& expected) {
  // The sizes must match before the loop indexes both lists. A failed ASSERT leaves this helper
  // but not the calling test, which carries on after the call.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].getName());
    EXPECT_EQ(actual[i].getName(), expected[i].getName());
    EXPECT_EQ(actual[i].getUuid(), expected[i].getUuid());
    // The none value has a uuid of its own, written as none_uuid, and getValues does not cover it,
    // so it is compared separately.
    EXPECT_EQ(actual[i].getNoneValue().uuid, expected[i].getNoneValue().uuid);
    EXPECT_EQ(actual[i].getValues(), expected[i].getValues());
    EXPECT_EQ(actual[i].getUserDefinedValues(), expected[i].getUserDefinedValues());
    for (const ActivityCode::Value& value : expected[i].getValues()) {
      SCOPED_TRACE(value.name);
      // The lookup goes by the expected uuid in the code that was read. Null would mean that the
      // value is not there; a value without data still gives a pointer, to an empty map.
      const UserDefinedValues* data = actual[i].getValueUserDefinedValues(value.uuid);
      ASSERT_NE(data, nullptr);
      EXPECT_EQ(*data, *expected[i].getValueUserDefinedValues(value.uuid));
    }
  }
}

// Keeps the written text beside the codes read from it, so that a test can add it to the trace and
// a failed comparison shows the XML.
struct CodesRead {
  std::string xml;
  std::vector<ActivityCode> codes;
};

// Writes the codes into a storepoint element and reads them back at the current version.
CodesRead writeAndReadCodes(const std::vector<ActivityCode>& codes, const UserDefinedFieldLibrary& codeFields,
                            const UserDefinedFieldLibrary& valueFields) {
  WrappedXml document("storepoint");
  serializeActivityCodes(document.root(), codes);
  // The text is taken right after writing and the list starts empty, so whatever ends up in codes
  // came from the document.
  CodesRead read{scheduletest::compactXml(document.root()), {}};
  // EXPECT rather than ASSERT, because the fatal GoogleTest assertions can be used just in
  // functions returning void. After a failure the caller still gets whatever was read.
  EXPECT_TRUE(deserializeActivityCodes(document.root(), read.codes, codeFields, valueFields, 6, 4));
  return read;
}

// Reads the codes of `<storepoint>inner</storepoint>` at the current version.
std::vector<ActivityCode> readCodes(const std::string& inner, const UserDefinedFieldLibrary& codeFields = {},
                                    const UserDefinedFieldLibrary& valueFields = {}) {
  WrappedXml document("storepoint", inner);
  std::vector<ActivityCode> codes;
  EXPECT_TRUE(deserializeActivityCodes(document.root(), codes, codeFields, valueFields, 6, 4));
  return codes;
}

std::vector<std::string> valueNames(const ActivityCode& code) {
  std::vector<std::string> names;
  for (const ActivityCode::Value& value : code.getValues()) names.push_back(value.name);
  return names;
}

using WriteLibrary = void (*)(tinyxml2::XMLElement*, const UserDefinedFieldLibrary&);
using ReadLibrary = bool (*)(const tinyxml2::XMLElement*, UserDefinedFieldLibrary&);

// Ties a section's element name to its writer and reader, so that one loop can try every reader
// against every writer.
struct LibrarySection {
  const char* name;
  WriteLibrary write;
  ReadLibrary read;
};

const std::vector<LibrarySection> kLibrarySections = {
    {"user_defined", serializeUserDefinedFields, deserializeUserDefinedFields},
    {"codes_user_defined", serializeCodeUserDefinedFields, deserializeCodeUserDefinedFields},
    {"code_values_user_defined", serializeCodeValueUserDefinedFields, deserializeCodeValueUserDefinedFields},
};

// The two uuids also fix an order: A sorts before B, and the test on the order of written data
// depends on it.
constexpr const char* kFieldA = "aaaaaaaa-0000-0000-0000-000000000001";
constexpr const char* kFieldB = "bbbbbbbb-0000-0000-0000-000000000002";

}  // namespace

// ---- Field libraries ----

TEST(UserDefinedFieldLibraries, EachLibraryRoundTripsUnderItsOwnElementOnly) {
  const UserDefinedFieldLibrary library = fieldOfEachType('a');
  // Three writers times three readers make nine reads. Each document holds a single section, so
  // content found by another section's reader would mean that two of them share an element name.
  for (const LibrarySection& section : kLibrarySections) {
    SCOPED_TRACE(section.name);
    WrappedXml document("storepoint");
    section.write(document.root(), library);
    ASSERT_NE(document.root()->FirstChildElement(section.name), nullptr);

    for (const LibrarySection& reader : kLibrarySections) {
      SCOPED_TRACE(std::string("read by ") + reader.name);
      UserDefinedFieldLibrary read;
      EXPECT_TRUE(reader.read(document.root(), read));
      // The function pointer identifies the matching pair. The other two readers must still return
      // true, since a missing section is no error, and must add nothing.
      if (reader.read == section.read) {
        EXPECT_EQ(fieldSet(read), fieldSet(library));
      } else {
        EXPECT_TRUE(read.empty());
      }
    }
  }
}

// Pins the exact text of a definition. The second call shows that a library without fields still
// writes its element, and that sections appear in the order of the calls, here
// code_values_user_defined before user_defined.
TEST(UserDefinedFieldLibraries, FieldsAreWrittenWithUuidNameAndTypeText) {
  UserDefinedFieldLibrary library;
  library.insert({uuid(kFieldA), "Room", UserDefinedType::Currency});
  WrappedXml document("storepoint");
  serializeCodeValueUserDefinedFields(document.root(), library);
  serializeUserDefinedFields(document.root(), UserDefinedFieldLibrary{});
  EXPECT_EQ(scheduletest::compactXml(document.root()),
            std::string("<storepoint><code_values_user_defined><field uuid=\"") + kFieldA +
                "\" name=\"Room\" type=\"Currency\"/></code_values_user_defined><user_defined/></storepoint>");
}

TEST(UserDefinedFieldLibraries, ReadingAddsToTheLibraryAndDropsRefusedDefinitionsWithALogLine) {
  // The expected list is compared with the output of fieldSet, so its entries stand in order of
  // uuid text, and it includes the field that was in the library before the read.
  struct Case {
    const char* name;
    std::string inner;
    std::vector<std::tuple<std::string, std::string, UserDefinedType>> expected;
    const char* logged;  // null: no ERROR line
  };
  const std::string fieldA = std::string("<field uuid=\"") + kFieldA + "\" name=\"Room\" type=\"Text\"/>";
  // Reading merges into the library. Of two definitions that share a uuid or a name the first one
  // stays: Room as Text survives a later Floor as Number with the same uuid, and also a later Room
  // as Boolean with another uuid.
  const std::vector<Case> cases = {
      {"no section leaves the library as it was",
       "",
       {{"cccccccc-0000-0000-0000-000000000003", "Kept", UserDefinedType::Date}},
       nullptr},
      {"a new field is added to those present",
       "<user_defined>" + fieldA + "</user_defined>",
       {{kFieldA, "Room", UserDefinedType::Text},
        {"cccccccc-0000-0000-0000-000000000003", "Kept", UserDefinedType::Date}},
       nullptr},
      {"a second definition of a uuid is dropped",
       "<user_defined>" + fieldA + "<field uuid=\"" + kFieldA + "\" name=\"Floor\" type=\"Number\"/></user_defined>",
       {{kFieldA, "Room", UserDefinedType::Text},
        {"cccccccc-0000-0000-0000-000000000003", "Kept", UserDefinedType::Date}},
       "Could not load user defined field 'Floor' (aaaaaaaa-0000-0000-0000-000000000001) of type Number"},
      {"a second definition of a name is dropped",
       "<user_defined>" + fieldA + "<field uuid=\"" + kFieldB + "\" name=\"Room\" type=\"Boolean\"/></user_defined>",
       {{kFieldA, "Room", UserDefinedType::Text},
        {"cccccccc-0000-0000-0000-000000000003", "Kept", UserDefinedType::Date}},
       "Could not load user defined field 'Room' (bbbbbbbb-0000-0000-0000-000000000002) of type Boolean"},
      {"a definition without a name is dropped",
       "<user_defined><field uuid=\"" + std::string(kFieldB) + "\" type=\"Percent\"/></user_defined>",
       {{"cccccccc-0000-0000-0000-000000000003", "Kept", UserDefinedType::Date}},
       "Could not load user defined field '' (bbbbbbbb-0000-0000-0000-000000000002) of type Percent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WrappedXml document("storepoint", c.inner);
    UserDefinedFieldLibrary library;
    library.insert({uuid("cccccccc-0000-0000-0000-000000000003"), "Kept", UserDefinedType::Date});
    LogCapture log;
    // Dropping a definition does not fail the load, so the result is true in all the cases,
    // including those that log an ERROR line.
    EXPECT_TRUE(deserializeUserDefinedFields(document.root(), library));
    EXPECT_EQ(fieldSet(library), c.expected);
    if (c.logged)
      EXPECT_EQ(log.count(google::GLOG_ERROR, c.logged), 1);
    else
      EXPECT_EQ(log.count(google::GLOG_ERROR, ""), 0);
  }
}

// The counterpart to the refused definitions above: a type or uuid that cannot be parsed ends the
// read with an exception instead of a log line. A reader that inserted fields while still parsing
// would leave field A behind and fail here.
TEST(UserDefinedFieldLibraries, MalformedDefinitionsFailTheLoadAndLeaveTheLibraryAsItWas) {
  struct Case {
    const char* name;
    std::string field;
  };
  // Type texts are matched exactly: "number" is not "Number", and the enumerator's number is not
  // accepted in place of its text. A missing attribute counts as malformed, just like an
  // unreadable one.
  const std::vector<Case> cases = {
      {"type in lower case", std::string("<field uuid=\"") + kFieldB + "\" name=\"B\" type=\"number\"/>"},
      {"type by number", std::string("<field uuid=\"") + kFieldB + "\" name=\"B\" type=\"6\"/>"},
      {"no type", std::string("<field uuid=\"") + kFieldB + "\" name=\"B\"/>"},
      {"malformed uuid", "<field uuid=\"bbbbbbbb-0000\" name=\"B\" type=\"Text\"/>"},
      {"no uuid", "<field name=\"B\" type=\"Text\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The good field before the bad one must not stay behind either.
    WrappedXml document("storepoint", std::string("<codes_user_defined><field uuid=\"") + kFieldA +
                                          "\" name=\"A\" type=\"Text\"/>" + c.field + "</codes_user_defined>");
    UserDefinedFieldLibrary library;
    library.insert({uuid("cccccccc-0000-0000-0000-000000000003"), "Kept", UserDefinedType::Date});
    // Taken before the call that throws, so the comparison covers the whole content and not just
    // the size.
    const auto before = fieldSet(library);
    EXPECT_THROW(deserializeCodeUserDefinedFields(document.root(), library), conversion_error);
    EXPECT_EQ(fieldSet(library), before);
  }
}

// ---- User-defined data ----

TEST(UserDefinedData, EachTypeIsWrittenInItsFormAndReadBack) {
  // The text serves in both directions: it is what the writer must produce for the value and what
  // the reader must turn back into an equal value.
  struct Case {
    const char* name;
    UserDefinedValue value;
    const char* text;
  };
  // Percents are written as the fraction times 100. For 0.07 that product is the next double above
  // 7, hence 7.000000000000001%. Amounts count thousandths and show at least two decimals, with a
  // third where it is needed: 12'300 gives 12.30 and 12'345 gives 12.345. For -5 the sign must
  // survive a whole part of zero. The large amount is 2 to the power 53 plus 1, which a double
  // cannot hold, so going through floating point would change its last digit. Durations use the
  // singular for both 1 and -1.
  const std::vector<Case> cases = {
      {"text unchanged", std::string(" two  blanks "), " two  blanks "},
      {"empty text", std::string(), ""},
      {"date", at(2024, 2, 29, 13, 30), "2024-02-29T13:30:00"},
      {"unset date", Instant(boost::posix_time::not_a_date_time), "not-a-date-time"},
      {"date at plus infinity", Instant(boost::posix_time::pos_infin), "+infinity"},
      {"date at minus infinity", Instant(boost::posix_time::neg_infin), "-infinity"},
      {"duration in days", BaseSpan(5, BaseUnit::Days), "5 days"},
      {"duration of one", BaseSpan(1, BaseUnit::Hours), "1 hour"},
      {"negative duration of one", BaseSpan(-1, BaseUnit::Weeks), "-1 week"},
      {"one half", percent_t(0.5), "50%"},
      {"percent above one", percent_t(1.25), "125%"},
      {"negative percent", percent_t(-0.25), "-25%"},
      {"percent that needs every digit", percent_t(0.07), "7.000000000000001%"},
      {"percent below the whole", percent_t(0.2899999999999999800), "28.999999999999996%"},
      {"tiny percent", percent_t(1e-9), "1.0000000000000001e-07%"},
      {"whole cents", currency_t(12'300), "12.30"},
      {"thousandths", currency_t(12'345), "12.345"},
      {"negative thousandths below one", currency_t(-5), "-0.005"},
      {"negative cents", currency_t(-1'500), "-1.50"},
      {"zero amount", currency_t(0), "0.00"},
      {"large amount", currency_t(9'007'199'254'740'993), "9007199254740.993"},
      {"true", true, "1"},
      {"false", false, "0"},
      {"number", 0.1, "0.10000000000000001"},
      {"whole number", -8.0, "-8"},
  };
  // Both passes expect the same texts. Formatting or parsing that followed the global locale would
  // produce or demand a decimal comma in the second pass.
  for (const bool commas : {false, true}) {
    SCOPED_TRACE(commas ? "under a decimal-comma locale" : "under the classic locale");
    // Declared inside the loop so that the scope object is destroyed at the end of its pass. The
    // optional stays empty in the classic pass.
    std::optional<scheduletest::GlobalLocaleScope> locale;
    if (commas) locale.emplace(scheduletest::commaDecimalLocale());
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(userDefinedDataText(c.value), c.text);
      // Comparing variants checks the alternative as well as the content, so a value of the right
      // size but the wrong type would not pass.
      EXPECT_EQ(requireUserDefinedData(typeOf(c.value), c.text), c.value);
    }
  }
}

TEST(UserDefinedData, PercentsComeBackAsTheFractionTheyWere) {
  // Fractions whose hundredfold is no short decimal: fixed notation would lose them.
  for (const double fraction : {0.07, 0.29, 0.57, 0.1 + 0.2, 0.123456789, 2.0 / 7.0, 1e-12, 12345.6789}) {
    SCOPED_TRACE(fraction);
    const std::string text = userDefinedDataText(percent_t(fraction));
    // Writing multiplies by 100 and reading divides by 100, and each step rounds. For these
    // fractions the two roundings must cancel out completely, so the comparison is exact, without
    // a tolerance.
    EXPECT_EQ(requireUserDefinedData(UserDefinedType::Percent, text.c_str()), UserDefinedValue(percent_t(fraction)));
  }
  // No number divided by 100 gives one third exactly: the nearest comes back.
  const std::string third = userDefinedDataText(percent_t(1.0 / 3.0));
  const auto read = std::get<percent_t>(requireUserDefinedData(UserDefinedType::Percent, third.c_str()));
  // nextafter moves one double towards one third, or stays put if the value is already there. The
  // check therefore accepts the exact value and its direct neighbour on either side, and nothing
  // further away.
  EXPECT_EQ(std::nextafter(read.fraction, 1.0 / 3.0), 1.0 / 3.0);
}

// Readers accept somewhat more than the writers produce, such as a capital in the unit, a plus
// sign or a missing percent sign. This table marks where that tolerance ends.
TEST(UserDefinedData, ReadersTakeTheirTypesTextsAndRefuseOthers) {
  struct Case {
    const char* name;
    UserDefinedType type;
    const char* text;
    std::optional<UserDefinedValue> expected;  // empty: the text fails the load
  };
  // A percent without its sign is still a percentage, so "50" gives 0.5 and not 50. Currency is
  // rounded to the nearest thousandth: 1.2346 is 1234.6 thousandths and becomes 1'235, where
  // cutting off would give 1'234. A boolean is read as a number that must be 0 or 1, so "-0" and
  // "+001" pass while "-1", "2" and "10" fail. Blanks around an amount, decimal commas and
  // trailing text fail the whole value instead of being ignored.
  const std::vector<Case> cases = {
      {"date with microseconds", UserDefinedType::Date, "2024-01-08T08:00:00.250000",
       at(2024, 1, 8, 8) + boost::posix_time::milliseconds(250)},
      {"date in the old form", UserDefinedType::Date, "Mon, 08 Jan 2024 08:00:00", std::nullopt},
      {"date infinity without sign", UserDefinedType::Date, "infinity", std::nullopt},
      {"date empty", UserDefinedType::Date, "", std::nullopt},
      {"duration with a capital unit", UserDefinedType::Duration, "3 Months", BaseSpan(3, BaseUnit::Months)},
      {"duration with a plus sign", UserDefinedType::Duration, "+2 days", BaseSpan(2, BaseUnit::Days)},
      {"duration without a blank", UserDefinedType::Duration, "5days", std::nullopt},
      {"duration with two blanks", UserDefinedType::Duration, "5  days", std::nullopt},
      {"duration with a fraction", UserDefinedType::Duration, "5.5 days", std::nullopt},
      {"duration of an unknown unit", UserDefinedType::Duration, "5 fortnights", std::nullopt},
      {"duration unit word too long", UserDefinedType::Duration, "5 secondss", std::nullopt},
      {"percent without the sign", UserDefinedType::Percent, "50", percent_t(0.5)},
      {"percent with a fraction", UserDefinedType::Percent, "12.5%", percent_t(0.125)},
      {"percent with other text", UserDefinedType::Percent, "50x", std::nullopt},
      {"percent sign twice", UserDefinedType::Percent, "50%%", std::nullopt},
      {"percent with a decimal comma", UserDefinedType::Percent, "12,5%", std::nullopt},
      {"percent sign alone", UserDefinedType::Percent, "%", std::nullopt},
      {"currency without decimals", UserDefinedType::Currency, "12", currency_t(12'000)},
      {"currency with one decimal", UserDefinedType::Currency, "-12.5", currency_t(-12'500)},
      {"currency finer than thousandths", UserDefinedType::Currency, "1.2346", currency_t(1'235)},
      {"currency with a decimal comma", UserDefinedType::Currency, "12,50", std::nullopt},
      {"currency followed by a blank", UserDefinedType::Currency, "12.50 ", std::nullopt},
      {"currency after a blank", UserDefinedType::Currency, " 12.50", std::nullopt},
      {"currency with an exponent", UserDefinedType::Currency, "1.5e3", std::nullopt},
      {"currency empty", UserDefinedType::Currency, "", std::nullopt},
      {"boolean with a plus sign", UserDefinedType::Boolean, "+1", true},
      {"boolean zero with a minus sign", UserDefinedType::Boolean, "-0", false},
      {"boolean with leading zeros", UserDefinedType::Boolean, "+001", true},
      {"boolean minus one", UserDefinedType::Boolean, "-1", std::nullopt},
      {"boolean two", UserDefinedType::Boolean, "2", std::nullopt},
      {"boolean sign alone", UserDefinedType::Boolean, "+", std::nullopt},
      {"boolean word", UserDefinedType::Boolean, "true", std::nullopt},
      {"boolean ten", UserDefinedType::Boolean, "10", std::nullopt},
      {"number with an exponent", UserDefinedType::Number, "1e3", 1000.0},
      {"number with a decimal comma", UserDefinedType::Number, "1,5", std::nullopt},
      {"number with other text", UserDefinedType::Number, "1.5 m", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.expected)
      EXPECT_EQ(requireUserDefinedData(c.type, c.text), *c.expected);
    else
      EXPECT_THROW(requireUserDefinedData(c.type, c.text), conversion_error);
  }
  // A null text stands for a missing data attribute, which tinyxml2 reports as a null pointer. It
  // must throw for all seven types, including Text, where there is no parsing that would catch it.
  for (int type = 0; type <= 6; ++type) {
    SCOPED_TRACE(type);
    EXPECT_THROW(requireUserDefinedData(static_cast<UserDefinedType>(type), nullptr), conversion_error);
  }
}

// B is inserted before A, yet A must be written first, so equal data gives equal text whatever the
// order of insertion. An empty map still writes an empty element here, whereas activity codes and
// values without data get none at all.
TEST(UserDefinedData, ElementIsWrittenInUuidOrderWhateverTheMapHolds) {
  UserDefinedValues data;
  data[uuid(kFieldB)] = 2.5;
  data[uuid(kFieldA)] = std::string("x");
  WrappedXml document("activity");
  serializeUserDefinedData(document.root(), data);
  serializeUserDefinedData(document.root(), UserDefinedValues{});
  EXPECT_EQ(scheduletest::compactXml(document.root()),
            std::string("<activity><user_defined><field uuid=\"") + kFieldA + "\" data=\"x\"/><field uuid=\"" +
                kFieldB + "\" data=\"2.5\"/></user_defined><user_defined/></activity>");
}

// The element does not name a type, so data of a field that the library lacks cannot be parsed. It
// is logged and passed over, and the callback runs just for the field that was found: 3.25 arrives
// as 3'250 thousandths.
TEST(UserDefinedData, DataOfAnUndefinedFieldIsLoggedAndTheRestRead) {
  UserDefinedFieldLibrary fields;
  fields.insert({uuid(kFieldB), "Cost", UserDefinedType::Currency});
  WrappedXml document("activity", std::string("<user_defined><field uuid=\"") + kFieldA +
                                      "\" data=\"x\"/><field uuid=\"" + kFieldB + "\" data=\"3.25\"/></user_defined>");
  // Must exist before the read, or the log line checked below would go unseen.
  LogCapture log;
  UserDefinedValues read;
  deserializeUserDefinedData(document.root(), fields,
                             [&read](const Uuid& field, const UserDefinedValue& value) { read[field] = value; });
  EXPECT_EQ(read, (UserDefinedValues{{uuid(kFieldB), currency_t(3'250)}}));
  EXPECT_EQ(log.count(google::GLOG_ERROR, std::string("Could not lookup User Defined Field '") + kFieldA + "'"), 1);
}

// ---- Activity codes ----

TEST(ActivityCodes, CodesWithValuesAndDataOfEveryTypeRoundTrip) {
  // Different prefixes give the two libraries no uuid in common. A reader that consulted the wrong
  // library would find none of the fields and lose the data.
  const UserDefinedFieldLibrary codeFields = fieldOfEachType('c');
  const UserDefinedFieldLibrary valueFields = fieldOfEachType('d');

  ActivityCode phase("Phase", schedule::newUuid(), schedule::newUuid());
  const ActivityCode::Value design{"Design", schedule::newUuid()};
  const ActivityCode::Value build{"Build & <test>", schedule::newUuid()};
  ASSERT_TRUE(phase.addValue(design));
  ASSERT_TRUE(phase.addValue(build));
  // Design gets data for all seven value fields, and the code itself gets data for all seven code
  // fields. Build gets a single entry, so a mix-up between the two values would show.
  for (const auto& [field, value] : dataFor(valueFields)) phase.setValueUserDefinedData(design.uuid, field, value);
  for (const auto& [field, value] : dataFor(codeFields)) phase.setUserDefinedData(field, value);
  // This uuid is the Date field of valueFields: prefix d and type number 1, as fieldOfEachType
  // builds it. The value must therefore be an Instant.
  phase.setValueUserDefinedData(build.uuid, uuid("d0000000-0000-0000-0000-000000000001"),
                                Instant(boost::posix_time::pos_infin));

  ActivityCode area("Area", schedule::newUuid(), schedule::newUuid());
  // Area has neither values nor data, which covers a code written as an element without children.
  const std::vector<ActivityCode> codes = {phase, area, ActivityCode("", schedule::newUuid(), schedule::newUuid())};

  const CodesRead read = writeAndReadCodes(codes, codeFields, valueFields);
  SCOPED_TRACE(read.xml);
  expectSameCodes(read.codes, codes);
}

// Fixed uuids make the whole text comparable. Design has no data and so no user_defined child,
// Build has its data inside its own value element, and the code's data follows after the last
// value.
TEST(ActivityCodes, DataIsWrittenOnlyWhereThereIsSomeAndTheCodesOwnAfterItsValues) {
  ActivityCode phase("Phase", uuid("10000000-0000-0000-0000-000000000000"),
                     uuid("20000000-0000-0000-0000-000000000000"));
  phase.addValue({"Design", uuid("30000000-0000-0000-0000-000000000000")});
  phase.addValue({"Build", uuid("40000000-0000-0000-0000-000000000000")});
  phase.setValueUserDefinedData(uuid("40000000-0000-0000-0000-000000000000"), uuid(kFieldA), true);
  phase.setUserDefinedData(uuid(kFieldB), percent_t(0.5));
  const ActivityCode area("Area", uuid("50000000-0000-0000-0000-000000000000"),
                          uuid("60000000-0000-0000-0000-000000000000"));

  WrappedXml document("storepoint");
  serializeActivityCodes(document.root(), {phase, area});
  EXPECT_EQ(scheduletest::compactXml(document.root()),
            "<storepoint><activity_codes>"
            "<code name=\"Phase\" uuid=\"10000000-0000-0000-0000-000000000000\" "
            "none_uuid=\"20000000-0000-0000-0000-000000000000\">"
            "<value name=\"Design\" uuid=\"30000000-0000-0000-0000-000000000000\"/>"
            "<value name=\"Build\" uuid=\"40000000-0000-0000-0000-000000000000\"><user_defined>"
            "<field uuid=\"aaaaaaaa-0000-0000-0000-000000000001\" data=\"1\"/></user_defined></value>"
            "<user_defined><field uuid=\"bbbbbbbb-0000-0000-0000-000000000002\" data=\"50%\"/></user_defined>"
            "</code>"
            "<code name=\"Area\" uuid=\"50000000-0000-0000-0000-000000000000\" "
            "none_uuid=\"60000000-0000-0000-0000-000000000000\"/>"
            "</activity_codes></storepoint>");

  // A list without codes still writes the section element.
  WrappedXml empty("storepoint");
  serializeActivityCodes(empty.root(), {});
  EXPECT_EQ(scheduletest::compactXml(empty.root()), "<storepoint><activity_codes/></storepoint>");
}

// Older files use activitycodes, actcode and an attribute called code where current ones use
// activity_codes, code and name. The read is made as version 4.6, so the old names are accepted by
// their presence and not by the file's version.
TEST(ActivityCodes, LegacyElementAndAttributeNamesLoadTheSameCodes) {
  UserDefinedFieldLibrary valueFields;
  valueFields.insert({uuid(kFieldA), "Budget", UserDefinedType::Currency});
  const std::string values = std::string("<value code=\"Design\" uuid=\"30000000-0000-0000-0000-000000000000\">") +
                             "<user_defined><field uuid=\"" + kFieldA + "\" data=\"7.5\"/></user_defined></value>" +
                             "<value code=\"Build\" uuid=\"40000000-0000-0000-0000-000000000000\"/>";
  const std::vector<ActivityCode> legacy = readCodes(
      "<activitycodes><actcode code=\"Phase\" uuid=\"10000000-0000-0000-0000-000000000000\" "
      "none_uuid=\"20000000-0000-0000-0000-000000000000\">" +
          values +
          "</actcode><actcode code=\"Area\" uuid=\"50000000-0000-0000-0000-000000000000\" "
          "none_uuid=\"60000000-0000-0000-0000-000000000000\"/></activitycodes>",
      {}, valueFields);

  ActivityCode phase("Phase", uuid("10000000-0000-0000-0000-000000000000"),
                     uuid("20000000-0000-0000-0000-000000000000"));
  phase.addValue({"Design", uuid("30000000-0000-0000-0000-000000000000")});
  phase.addValue({"Build", uuid("40000000-0000-0000-0000-000000000000")});
  // The data text 7.5 stands for 7'500 thousandths. It belongs to Design alone, so the comparison
  // also shows that data inside a legacy element reaches the right value.
  phase.setValueUserDefinedData(uuid("30000000-0000-0000-0000-000000000000"), uuid(kFieldA), currency_t(7'500));
  const ActivityCode area("Area", uuid("50000000-0000-0000-0000-000000000000"),
                          uuid("60000000-0000-0000-0000-000000000000"));
  expectSameCodes(legacy, {phase, area});

  // On one element the current attribute wins.
  const std::vector<ActivityCode> both = readCodes("<activity_codes><code name=\"A\" code=\"old\"/></activity_codes>");
  ASSERT_EQ(both.size(), 1u);
  EXPECT_EQ(both[0].getName(), "A");
}

// The same text is read twice. Identities derived from names or taken from a constant would be
// equal in both reads; new random ones differ.
TEST(ActivityCodes, MissingIdentitiesGetNewRandomUuids) {
  const std::string inner = "<activity_codes><code name=\"Phase\"><value name=\"Design\"/></code></activity_codes>";
  const std::vector<ActivityCode> first = readCodes(inner);
  const std::vector<ActivityCode> second = readCodes(inner);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  // Also guarantees that each code has a value at index 0 before the lists below access it. The
  // second read comes from the same text.
  ASSERT_EQ(valueNames(first[0]), std::vector<std::string>{"Design"});
  // Position 0 is the code, 1 its none value and 2 the value Design. Both lists must keep this
  // order, as the loop compares them by index.
  const std::vector<Uuid> firstIds = {first[0].getUuid(), first[0].getNoneValue().uuid, first[0].getValues()[0].uuid};
  const std::vector<Uuid> secondIds = {second[0].getUuid(), second[0].getNoneValue().uuid,
                                       second[0].getValues()[0].uuid};
  for (std::size_t i = 0; i < firstIds.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(firstIds[i].is_nil());
    EXPECT_NE(firstIds[i], secondIds[i]);
  }
  // The code and its none value need separate uuids; one new uuid used for both would pass the
  // loop above.
  EXPECT_NE(firstIds[0], firstIds[1]);
}

TEST(ActivityCodes, ValuesTheCodeCannotTakeAreSkippedWithTheirData) {
  UserDefinedFieldLibrary valueFields;
  valueFields.insert({uuid(kFieldA), "Budget", UserDefinedType::Number});
  // By convention "1" marks data of a value that is kept and "2" data of a value that is skipped,
  // so a stray 2 in the result shows whose data leaked.
  const auto data = [](const char* number) {
    return std::string("<user_defined><field uuid=\"") + kFieldA + "\" data=\"" + number + "\"/></user_defined>";
  };
  struct Case {
    const char* name;
    std::string values;
    std::vector<std::string> expected;
    const char* logged;  // the ERROR or WARNING line, null for a silent skip
    // True where the kept value comes first and carries data "1" of its own; false where it is a
    // plain B without data.
    bool keptHasData;
  };
  // Reserved and missing names are skipped silently, while a clash of name or uuid is logged. The
  // case with the same uuid twice is the sharpest: if the data were stored by uuid after C had
  // been refused, its 2 would overwrite the 1 of B. The last case depends on the none_uuid that
  // the loop gives to the code.
  const std::vector<Case> cases = {
      {"unassigned",
       "<value name=\"&lt;unassigned&gt;\">" + data("2") + "</value><value name=\"B\"/>",
       {"B"},
       nullptr,
       false},
      {"none", "<value name=\"&lt;none&gt;\"/><value name=\"B\"/>", {"B"}, nullptr, false},
      {"empty name", "<value name=\"\"/><value name=\"B\"/>", {"B"}, nullptr, false},
      {"no name", "<value uuid=\"30000000-0000-0000-0000-000000000000\"/><value name=\"B\"/>", {"B"}, nullptr, false},
      {"same name twice",
       "<value name=\"B\">" + data("1") + "</value><value name=\"B\">" + data("2") + "</value>",
       {"B"},
       "Attempt to add value 'B'",
       true},
      {"same uuid twice",
       "<value name=\"B\" uuid=\"30000000-0000-0000-0000-000000000000\">" + data("1") +
           "</value><value name=\"C\" uuid=\"30000000-0000-0000-0000-000000000000\">" + data("2") + "</value>",
       {"B"},
       "Attempt to add value 'C'",
       true},
      {"uuid of the none value",
       "<value name=\"C\" uuid=\"20000000-0000-0000-0000-000000000000\">" + data("2") + "</value><value name=\"B\"/>",
       {"B"},
       "Attempt to add value 'C' with reserved uuid",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const std::vector<ActivityCode> codes =
        readCodes("<activity_codes><code name=\"Phase\" none_uuid=\"20000000-0000-0000-0000-000000000000\">" +
                      c.values + "</code></activity_codes>",
                  {}, valueFields);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(valueNames(codes[0]), c.expected);
    if (c.logged) {
      // Either severity is accepted, so the test fixes the message but not whether it is an error
      // or a warning.
      EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged) || log.contains(google::GLOG_WARNING, c.logged));
    } else {
      EXPECT_EQ(log.count(google::GLOG_ERROR, ""), 0);
      EXPECT_EQ(log.count(google::GLOG_WARNING, ""), 0);
    }
    // A skipped value's data (2) never lands on the value that was kept.
    const UserDefinedValues* kept = codes[0].getValueUserDefinedValues(codes[0].getValues().at(0).uuid);
    ASSERT_NE(kept, nullptr);
    // The field is a Number, so data "1" is expected as the double 1.0. Without data of its own,
    // the kept value must have an empty map and not a null pointer.
    const UserDefinedValues keptData = c.keptHasData ? UserDefinedValues{{uuid(kFieldA), 1.0}} : UserDefinedValues{};
    EXPECT_EQ(*kept, keptData);
  }
}

// Data is placed crosswise: the value carries fields A and B but knows only B, and the code
// carries both but knows only A. With the libraries swapped or merged, the surviving data or the
// log counts would differ.
TEST(ActivityCodes, DataOfUndefinedFieldsAndCodesWithoutNamesAreLoggedAndTheRestLoads) {
  UserDefinedFieldLibrary codeFields;
  codeFields.insert({uuid(kFieldA), "Owner", UserDefinedType::Text});
  UserDefinedFieldLibrary valueFields;
  valueFields.insert({uuid(kFieldB), "Budget", UserDefinedType::Currency});
  LogCapture log;
  // Each library is consulted for its own data only: the value names a code field and the code a value field.
  const std::vector<ActivityCode> codes = readCodes(
      std::string("<activity_codes><code uuid=\"10000000-0000-0000-0000-000000000000\"/>") +
          "<code name=\"Phase\"><value name=\"Design\"><user_defined>" + "<field uuid=\"" + kFieldA +
          "\" data=\"x\"/><field uuid=\"" + kFieldB + "\" data=\"1.5\"/></user_defined></value><user_defined>" +
          "<field uuid=\"" + kFieldB + "\" data=\"2\"/><field uuid=\"" + kFieldA +
          "\" data=\"Ann\"/></user_defined></code></activity_codes>",
      codeFields, valueFields);
  // The code without a name is dropped and Phase after it still loads, so one code remains. The
  // dropped one is identified in the log by its uuid.
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0].getName(), "Phase");
  EXPECT_EQ(codes[0].getUserDefinedValues(), (UserDefinedValues{{uuid(kFieldA), std::string("Ann")}}));
  EXPECT_EQ(*codes[0].getValueUserDefinedValues(codes[0].getValues().at(0).uuid),
            (UserDefinedValues{{uuid(kFieldB), currency_t(1'500)}}));
  // Field A is reported once, for the value, and field B once, for the code.
  EXPECT_EQ(log.count(google::GLOG_ERROR, std::string("Could not lookup User Defined Field '") + kFieldA + "'"), 1);
  EXPECT_EQ(log.count(google::GLOG_ERROR, std::string("Could not lookup User Defined Field '") + kFieldB + "'"), 1);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "10000000-0000-0000-0000-000000000000 has no name"), 1);
}

// Unlike an undefined field, which is logged and passed over, an unreadable uuid or data text ends
// the whole load with an exception.
TEST(ActivityCodes, MalformedFilesThrowAndLeaveTheListAsItWas) {
  UserDefinedFieldLibrary fields;
  fields.insert({uuid(kFieldA), "Flag", UserDefinedType::Boolean});
  // Wraps the given attributes in one field of a value, so that a case can leave out or damage a
  // single attribute.
  const auto field = [](const std::string& attributes) {
    return "<value name=\"B\"><user_defined><field " + attributes + "/></user_defined></value>";
  };
  struct Case {
    const char* name;
    std::string values;
  };
  const std::vector<Case> cases = {
      {"malformed value uuid", "<value name=\"B\" uuid=\"not-a-uuid\"/>"},
      {"data that is no boolean", field(std::string("uuid=\"") + kFieldA + "\" data=\"-1\"")},
      {"field without data", field(std::string("uuid=\"") + kFieldA + "\"")},
      {"field without uuid", field("data=\"1\"")},
      {"malformed field uuid", field("uuid=\"{x}\" data=\"1\"")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WrappedXml document("storepoint", "<activity_codes><code name=\"Good\"/><code name=\"Phase\">" + c.values +
                                          "</code></activity_codes>");
    // The list starts with a code that is not in the file. It must survive alone: neither the
    // valid code Good ahead of the damaged one nor an emptied list may show after the throw.
    std::vector<ActivityCode> codes = {ActivityCode("Kept", schedule::newUuid())};
    EXPECT_THROW(deserializeActivityCodes(document.root(), codes, fields, fields, 6, 4), conversion_error);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].getName(), "Kept");
  }
  // none_uuid belongs to the code element and not to a value, so it does not fit the table above
  // and is checked on its own.
  WrappedXml badCode("storepoint", "<activity_codes><code name=\"Phase\" none_uuid=\"1234\"/></activity_codes>");
  std::vector<ActivityCode> codes;
  EXPECT_THROW(deserializeActivityCodes(badCode.root(), codes, fields, fields, 6, 4), conversion_error);
}

TEST(ActivityCodes, FilesOlderThanZeroTwentyFiveLoadNoCodes) {
  // The minor number stands before the major one, in the order of the reader's parameters: {24, 0}
  // is version 0.24.
  struct Case {
    const char* name;
    int minor;
    int major;
    bool loaded;
  };
  // The major number decides first. Minor 30 does not rescue major -1, and minor 0 is no obstacle
  // with major 4. Within major 0, loading starts at minor 25.
  const std::vector<Case> cases = {
      {"0.24", 24, 0, false},
      {"0.25", 25, 0, true},
      {"negative major", 30, -1, false},
      {"later major, small minor", 0, 4, true},
      {"current", 6, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WrappedXml document("storepoint", "<activity_codes><code name=\"Phase\"/></activity_codes>");
    std::vector<ActivityCode> codes = {ActivityCode("Kept", schedule::newUuid())};
    LogCapture log;
    // A file that is too old is no exception: the reader returns false, logs one ERROR line and
    // keeps the list. When the load succeeds, Phase replaces Kept and is not appended to it, hence
    // a size of one both times.
    EXPECT_EQ(deserializeActivityCodes(document.root(), codes, {}, {}, c.minor, c.major), c.loaded);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].getName(), c.loaded ? "Phase" : "Kept");
    EXPECT_EQ(log.count(google::GLOG_ERROR, "<activity_codes> not loaded"), c.loaded ? 0 : 1);
  }
}

// The storepoint variant takes the field libraries from the storepoint's own activity manager and
// puts the codes there.
TEST(ActivityCodes, StorepointReplacesItsManagersCodesOnlyWhenTheyLoad) {
  struct Case {
    const char* name;
    std::string inner;
    int minor;
    int major;
    bool loaded;
    std::vector<std::string> expected;
  };
  const std::string coded = std::string("<activity_codes><code name=\"Area\"><value name=\"North\"><user_defined>") +
                            "<field uuid=\"" + kFieldA +
                            "\" data=\"25%\"/></user_defined></value></code></activity_codes>";
  // A missing section counts as a load of no codes and empties the list, unlike the field
  // libraries, which stay as they were in that case. Just the file that is too old, version 0.24,
  // leaves Phase in place.
  const std::vector<Case> cases = {
      {"codes of the file", coded, 6, 4, true, {"Area"}},
      {"no children empties the library", "<activity_codes/>", 6, 4, true, {}},
      {"no section empties the library", "", 6, 4, true, {}},
      {"old file keeps the library", coded, 24, 0, false, {"Phase"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    schedule::Storepoint storepoint("Current", std::make_unique<schedule::ActivityManager>(BaseUnit::Days));
    // The reference is used again after the load, so this relies on the reader changing the
    // existing manager and not putting a new one in its place.
    schedule::ActivityManager& manager = *storepoint.activityManager;
    // The field must be registered before the load. Without it the percentage inside the value
    // North would be dropped as data of an undefined field.
    ASSERT_TRUE(manager.addCodeValueUserDefinedField({uuid(kFieldA), "Share", UserDefinedType::Percent}));
    ASSERT_TRUE(manager.addActivityCode(ActivityCode("Phase", schedule::newUuid())));
    WrappedXml document("storepoint", c.inner);

    EXPECT_EQ(deserializeStorepointActivityCodes(document.root(), storepoint, c.minor, c.major), c.loaded);
    std::vector<std::string> names;
    for (const ActivityCode& code : manager.getActivityCodes()) names.push_back(code.getName());
    EXPECT_EQ(names, c.expected);
    // Just the first case loads Area. Its data "25%" must arrive as the fraction 0.25, which shows
    // that the manager's library for code values supplied the Percent type.
    if (c.expected == std::vector<std::string>{"Area"}) {
      const ActivityCode& area = manager.getActivityCodes()[0];
      EXPECT_EQ(area.getValueUserDefinedData(area.getValues().at(0).uuid, uuid(kFieldA)),
                UserDefinedValue(percent_t(0.25)));
    }
  }
}
