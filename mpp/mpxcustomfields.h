#pragma once
// Custom field definitions and values that only Project XML carries:
// extended attributes (typed custom fields such as Text1 or Cost3) and
// outline codes (hierarchical lookup codes with per-level masks). The MPX
// reader leaves all of them empty.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mpp {

// One entry of an extended attribute's value list.
struct MpxListValue {
  std::int32_t id = 0;
  std::string value;
  std::string description;
};

struct MpxExtendedAttributeDef {
  std::string fieldId;
  std::string fieldName;
  std::string alias;
  std::string phoneticAlias;
  std::int32_t rollupType = 0;
  std::string formula;
  bool calculatedByFormula = false;
  bool calculatedByRollup = false;
  bool restrictValues = false;
  bool appendNewValues = false;
  std::int32_t defaultValue = 0;
  std::vector<MpxListValue> values;
};

struct MpxOutlineCodeValueDef {
  std::int32_t valueId = 0;
  std::int32_t parentValueId = 0;
  std::string value;
  std::string description;
};

// How one level of an outline code is written.
struct MpxOutlineCodeMask {
  std::int32_t level = 0;
  std::int32_t type = 0;
  std::int32_t length = 0;
  std::string separator;
};

struct MpxOutlineCodeDef {
  std::string fieldId;
  std::string fieldName;
  std::string alias;
  std::string phoneticAlias;
  std::int32_t enterpriseOutlineCodeAlias = 0;
  bool enterprise = false;
  bool resourceSubstitutionEnabled = false;
  bool leafOnly = false;
  bool allLevelsRequired = false;
  bool onlyTableValuesAllowed = false;
  std::vector<MpxOutlineCodeValueDef> values;
  std::vector<MpxOutlineCodeMask> masks;
};

// A task's, resource's or assignment's value of one extended attribute.
struct MpxExtendedAttributeValue {
  std::int32_t uid = 0;
  std::int32_t fieldId = 0;
  std::string value;
  std::string valueId;
  std::int32_t durationFormat = 0;  // duration-format code (mpxvaluetypes.h)
};

struct MpxOutlineCodeValue {
  std::int32_t uid = 0;
  std::string fieldId;
  std::int32_t valueId = 0;
};

}  // namespace mpp
