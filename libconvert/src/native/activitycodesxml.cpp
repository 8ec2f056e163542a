/*
 * Converts a schedule's activity codes between memory and the XML of a storepoint. Writing walks
 * codes, then their values, and hangs user-defined data under whichever of the two owns it.
 * Reading checks the version and parent first, then builds each code completely, values before the
 * code's own data, and hands the list over only once the whole section has converted. The
 * storepoint reader wraps this with the field libraries of the storepoint's manager, so those must
 * be filled beforehand: data whose field is not defined there is dropped.
 */
#include "native/activitycodesxml.h"
#include "datetimetext.h"
#include "native/filevalues.h"

#include <glog/logging.h>

#include <string_view>
#include <utility>

namespace prj_convert {

using schedule::ActivityCode;
using schedule::Uuid;

namespace {

// The identity under `name`, or a new random one when the file has none.
Uuid uuidOrNew(const tinyxml2::XMLElement* element, const char* name) {
  const char* text = element->Attribute(name);
  // Only a missing attribute gets a random identity; text that is present but malformed throws. An
  // element without a uuid therefore gets a different one on each load.
  return text ? requireUuid(text) : schedule::newUuid();
}

// Reads the "value" children of a code element into the code.
void readValues(const tinyxml2::XMLElement* codeElement, ActivityCode& code,
                const schedule::UserDefinedFieldLibrary& valueFields) {
  for (const tinyxml2::XMLElement* valueElement = codeElement->FirstChildElement("value"); valueElement != nullptr;
       valueElement = valueElement->NextSiblingElement("value")) {
    const char* nameText = schedule::attributeOr(valueElement, "name", "code");
    // A string_view must not be built from a null pointer, so a missing name becomes empty and is
    // skipped by the test below.
    const std::string_view name = nameText ? nameText : "";
    // Older files listed the reserved values among the others.
    if (name.empty() || name == ActivityCode::kNoneValueName || name == ActivityCode::kUnassignedValueName) continue;
    // The uuid is converted before the code can refuse the value, so a malformed one throws even
    // for a duplicate. Reserved and nameless values were skipped earlier, and their uuid is never
    // looked at.
    const ActivityCode::Value value{std::string(name), uuidOrNew(valueElement, "uuid")};
    // A refused value (a name or uuid the code already has) takes its data with it.
    if (!code.addValue(value)) continue;
    deserializeUserDefinedData(valueElement, valueFields,
                               [&code, &value](const Uuid& field, const schedule::UserDefinedValue& data) {
                                 // Data is attached through the value's uuid, which is why the
                                 // value has to be in the code already.
                                 code.setValueUserDefinedData(value.uuid, field, data);
                               });
  }
}

}  // namespace

void serializeActivityCodes(tinyxml2::XMLElement* parent, const std::vector<ActivityCode>& codes) {
  tinyxml2::XMLElement* codesElement = parent->GetDocument()->NewElement("activity_codes");
  for (const ActivityCode& code : codes) {
    tinyxml2::XMLElement* codeElement = codesElement->InsertNewChildElement("code");
    codeElement->SetAttribute("name", code.getName().c_str());
    codeElement->SetAttribute("uuid", schedule::uuidToString(code.getUuid()).c_str());
    // The none value's identity travels on the code element because the reader skips any value
    // element with that reserved name.
    codeElement->SetAttribute("none_uuid", schedule::uuidToString(code.getNoneValue().uuid).c_str());
    for (const ActivityCode::Value& value : code.getValues()) {
      tinyxml2::XMLElement* valueElement = codeElement->InsertNewChildElement("value");
      valueElement->SetAttribute("name", value.name.c_str());
      valueElement->SetAttribute("uuid", schedule::uuidToString(value.uuid).c_str());
      // The pointer is null-checked as well as tested for emptiness, so neither case leaves an
      // empty element in the file.
      const schedule::UserDefinedValues* data = code.getValueUserDefinedValues(value.uuid);
      if (data != nullptr && !data->empty()) serializeUserDefinedData(valueElement, *data);
    }
    if (!code.getUserDefinedValues().empty()) serializeUserDefinedData(codeElement, code.getUserDefinedValues());
  }
  // Until this call the section belongs to the document but is not linked into its tree.
  parent->InsertEndChild(codesElement);
}

bool deserializeActivityCodes(const tinyxml2::XMLElement* parent, std::vector<ActivityCode>& codes,
                              const schedule::UserDefinedFieldLibrary& codeFields,
                              const schedule::UserDefinedFieldLibrary& codeValueFields, int minorVersion,
                              int majorVersion) {
  // The minor number counts only under major 0: 0.24 is refused, while 0.25 and 1.0 pass.
  if (majorVersion < 0 || (majorVersion == 0 && minorVersion < 25)) {
    LOG(ERROR) << "<activity_codes> not loaded";
    return false;
  }
  if (parent == nullptr) {
    LOG(ERROR) << "<activity_codes> not loaded: no element to read them from";
    return false;
  }
  // Built aside, so that a conversion error leaves the caller's list as it was.
  std::vector<ActivityCode> read;
  const tinyxml2::XMLElement* codesElement = schedule::firstChildElementOr(parent, "activity_codes", "activitycodes");
  for (const tinyxml2::XMLElement* codeElement = schedule::firstChildElementOr(codesElement, "code", "actcode");
       codeElement != nullptr; codeElement = schedule::nextSiblingElementOr(codeElement, "code", "actcode")) {
    // Both identities are read before the name check, so the log line can identify a nameless
    // code, and a malformed uuid fails the load even there.
    const Uuid uuid = uuidOrNew(codeElement, "uuid");
    const Uuid noneUuid = uuidOrNew(codeElement, "none_uuid");
    const char* name = schedule::attributeOr(codeElement, "name", "code");
    if (name == nullptr) {
      LOG(ERROR) << "Activity code " << schedule::uuidToString(uuid) << " has no name and is not loaded";
      continue;
    }
    ActivityCode code(name, uuid, noneUuid);
    readValues(codeElement, code, codeValueFields);
    deserializeUserDefinedData(
        codeElement, codeFields,
        [&code](const Uuid& field, const schedule::UserDefinedValue& data) { code.setUserDefinedData(field, data); });
    read.push_back(std::move(code));
  }
  // The finished list replaces the caller's previous codes instead of adding to them.
  codes = std::move(read);
  return true;
}

bool deserializeStorepointActivityCodes(const tinyxml2::XMLElement* storepointElement, schedule::Storepoint& storepoint,
                                        int minorVersion, int majorVersion) {
  schedule::ActivityManager* manager = storepoint.activityManager.get();
  if (manager == nullptr) {
    LOG(ERROR) << "<activity_codes> not loaded: storepoint '" << storepoint.name << "' has no schedule";
    return false;
  }
  // A local list keeps the manager's codes untouched if reading returns false or throws.
  std::vector<ActivityCode> codes;
  if (!deserializeActivityCodes(storepointElement, codes, manager->getCodeUserDefinedFields(),
                                manager->getCodeValueUserDefinedFields(), minorVersion, majorVersion))
    return false;
  manager->setActivityCodes(codes);
  return true;
}

}  // namespace prj_convert
