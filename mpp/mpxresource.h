#pragma once
// A resource of the exchange record, with what only Project XML adds to it
// (baselines, availability periods, rate table entries).
//
//   mpp::MpxResource r;   // id and uid -1, a work resource (type 1), 100% max units

#include "mpxcalendar.h"
#include "mpxcustomfields.h"
#include "mpxvaluetypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mpp {

struct MpxResourceBaseline {
  std::int32_t number = 0;
  std::int64_t cost = 0;  // currency
  std::int64_t bcwp = 0;
  std::int64_t bcws = 0;
  MpxDuration work;
};

struct MpxAvailabilityPeriod {
  std::int64_t availableFrom = 0;  // date
  std::int64_t availableTo = 0;    // date
  double availableUnits = 1.0;     // percentage
};

struct MpxRateTableEntry {
  std::int32_t rateTable = 0;
  std::int64_t ratesFrom = 0;  // date
  std::int64_t ratesTo = 0;    // date
  MpxRate standardRate;
  MpxRate overtimeRate;
  std::int64_t costPerUse = 0;  // currency
};

struct MpxResource {
  std::int32_t id = -1;
  std::int32_t uid = -1;
  std::int32_t type = 1;  // 0 material, 1 work (Project XML numbering)
  std::string name;
  std::string initials;
  std::string phonetics;
  std::string group;
  std::string notes;  // line breaks as line feeds
  std::string emailAddress;
  std::string code;
  std::string ntAccount;
  std::string materialLabel;
  std::string baseCalendar;  // name of the base calendar
  double maxUnits = 1.0;     // percentage
  double peakUnits = 0.0;    // percentage
  bool overallocated = false;
  std::int64_t availableFrom = 0;  // dates
  std::int64_t availableTo = 0;
  std::int64_t start = 0;
  std::int64_t finish = 0;
  bool canLevel = true;
  bool isGeneric = false;
  bool isInactive = false;
  MpxRate standardRate;
  MpxRate overtimeRate;
  std::int64_t costPerUse = 0;  // currency
  std::int32_t accrueAt = 2;
  MpxDuration work;
  MpxDuration baselineWork;
  MpxDuration actualWork;
  MpxDuration remainingWork;
  MpxDuration regularWork;
  MpxDuration overtimeWork;
  MpxDuration actualOvertimeWork;
  MpxDuration remainingOvertimeWork;
  MpxDuration workVariance;
  double percentWorkComplete = 0.0;
  std::int64_t cost = 0;  // currencies
  std::int64_t baselineCost = 0;
  std::int64_t overtimeCost = 0;
  std::int64_t actualCost = 0;
  std::int64_t actualOvertimeCost = 0;
  std::int64_t remainingCost = 0;
  std::int64_t remainingOvertimeCost = 0;
  std::int64_t costVariance = 0;
  // One value per name of MpxProjectData::resourceExtraFieldNames, same index.
  std::vector<std::string> extraValues;
  std::shared_ptr<MpxCalendar> calendar;  // empty when the file gives the resource none
  std::map<std::int32_t, std::shared_ptr<MpxResourceBaseline>> baselines;  // by baseline number
  std::vector<MpxAvailabilityPeriod> availabilityPeriods;
  std::vector<MpxRateTableEntry> rates;
  std::vector<MpxExtendedAttributeValue> extendedAttributes;
  std::vector<MpxOutlineCodeValue> outlineCodes;
};

}  // namespace mpp
