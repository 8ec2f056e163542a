#pragma once
// The activity code library of a storepoint and the three user-defined field
// libraries (activities, codes, code values), with the "data" text of a
// user-defined value that the activities section shares. The code readers take
// the file's version as (minor, major), in that order.
//
//   serializeActivityCodes(storepointElement, manager.getActivityCodes());
//   <activity_codes><code name="Phase" uuid="…" none_uuid="…">
//     <value name="Design" uuid="…"><user_defined><field uuid="…" data="12.50"/></user_defined></value>
//   </code></activity_codes>
//
// Malformed identities, type names and data throw conversion_error out of the
// readers, so the file load fails; data of a field the library does not define
// is logged and dropped, and the rest loads.

#include "activitycode.h"
#include "storepoint.h"
#include "userdefinedfield.h"
#include "userdefinedvalue.h"
#include "userdefinedvaluelist.h"

#include <tinyxml2.h>

#include <functional>
#include <string>
#include <vector>

namespace prj_convert {

class XmlOut;

// ---- Field libraries ----

// Append "user_defined", "codes_user_defined" or "code_values_user_defined":
// one "field" ("uuid", "name", "type") per definition, in the library's order;
// an empty library gives an empty element.
void serializeUserDefinedFields(tinyxml2::XMLElement* parent, const schedule::UserDefinedFieldLibrary& library);
void serializeCodeUserDefinedFields(tinyxml2::XMLElement* parent, const schedule::UserDefinedFieldLibrary& library);
void serializeCodeValueUserDefinedFields(tinyxml2::XMLElement* parent,
                                         const schedule::UserDefinedFieldLibrary& library);
// Add the definitions of the storepoint's first child of the respective name
// to `library`; no such child leaves it unchanged. A definition the library
// refuses (its uuid or its name is taken) or that has no "name" is logged at
// ERROR and dropped. A missing or malformed "uuid", or a "type" other than the
// seven names, throws conversion_error and leaves `library` as it was.
// Always true.
bool deserializeUserDefinedFields(const tinyxml2::XMLElement* storepointElement,
                                  schedule::UserDefinedFieldLibrary& library);
bool deserializeCodeUserDefinedFields(const tinyxml2::XMLElement* storepointElement,
                                      schedule::UserDefinedFieldLibrary& library);
bool deserializeCodeValueUserDefinedFields(const tinyxml2::XMLElement* storepointElement,
                                           schedule::UserDefinedFieldLibrary& library);

// ---- User-defined data ----

// The "data" text of a value in the form of its alternative (the field's type):
// Text unchanged; Date as dateTimeText; Duration as spanText ("5 days");
// Percent as the shortest number that reads back as the fraction times 100,
// then "%" ("50%", "7.000000000000001%"); Currency with a point and two
// decimals, three when the thousandths digit is not 0 ("12.30", "-0.005");
// Boolean "0" or "1"; Number as doubleText.
std::string userDefinedDataText(const schedule::UserDefinedValue& value);
// Reads a "data" text as a value of `type`: a date-time text or one of
// "not-a-date-time", "+infinity", "-infinity"; a whole count, one blank and a
// unit word ("5 days"); a number with or without a trailing "%"; an amount
// with any number of decimals, kept to thousandths; "0" or "1" after an
// optional "+" (or a "-" before 0) and leading zeros; a decimal number.
// Numbers never follow the process locale. A null text, or one its type does
// not take, throws conversion_error.
schedule::UserDefinedValue requireUserDefinedData(schedule::UserDefinedType type, const char* text);

// Appends "user_defined" with one "field" ("uuid", "data") per entry, in uuid
// order so that equal data always gives the same file; also when `values` is empty.
void serializeUserDefinedData(tinyxml2::XMLElement* parent, const schedule::UserDefinedValues& values);
// The same, into any output.
void writeUserDefinedData(XmlOut& out, const schedule::UserDefinedValues& values);
void writeUserDefinedData(XmlOut& out, const schedule::UserDefinedValueList& values);
// Reads the "field" children of owner's first child "user_defined" (none:
// nothing to read). A field uuid `fields` does not define logs "Could not
// lookup User Defined Field '…'" at ERROR and is skipped; every other value is
// handed to `store`. A missing or malformed "uuid" or "data" throws conversion_error.
void deserializeUserDefinedData(
    const tinyxml2::XMLElement* owner, const schedule::UserDefinedFieldLibrary& fields,
    const std::function<void(const schedule::Uuid& field, const schedule::UserDefinedValue& value)>& store);
// One "field" of such data, from its "uuid" and "data" texts (null when missing).
void readUserDefinedField(
    const char* uuidText, const char* dataText, const schedule::UserDefinedFieldLibrary& fields,
    const std::function<void(const schedule::Uuid& field, const schedule::UserDefinedValue& value)>& store);

// ---- Activity codes ----

// Appends "activity_codes": one "code" ("name", "uuid", "none_uuid") per code
// in list order, each holding its "value"s ("name", "uuid") in value order and
// then its own data; a value or code without data gets no "user_defined".
void serializeActivityCodes(tinyxml2::XMLElement* parent, const std::vector<schedule::ActivityCode>& codes);
// Replaces `codes` with the codes of parent's first "activity_codes" (or the
// older "activitycodes" with "actcode" children and names under "code"); none,
// or one without children, gives an empty list. Missing identities get new
// random uuids. Values named "<none>" or "<unassigned>" or without a name are
// skipped silently, values the code refuses (a duplicate) are skipped with
// their data, and a code without a name is logged and skipped. Code data is
// looked up in `codeFields`, value data in `codeValueFields`. False, with
// `codes` unchanged, for a file older than 0.25 ("<activity_codes> not loaded"
// at ERROR) or a null parent; conversion_error also leaves `codes` unchanged.
bool deserializeActivityCodes(const tinyxml2::XMLElement* parent, std::vector<schedule::ActivityCode>& codes,
                              const schedule::UserDefinedFieldLibrary& codeFields,
                              const schedule::UserDefinedFieldLibrary& codeValueFields, int minorVersion,
                              int majorVersion);
// Reads the storepoint's codes against its manager's code and code-value field
// libraries and, when that succeeds, makes them the manager's code library
// (ActivityManager::setActivityCodes), also when there are none. False, the
// library left alone, when the codes are not loaded or the storepoint has no schedule.
bool deserializeStorepointActivityCodes(const tinyxml2::XMLElement* storepointElement, schedule::Storepoint& storepoint,
                                        int minorVersion, int majorVersion);

}  // namespace prj_convert
