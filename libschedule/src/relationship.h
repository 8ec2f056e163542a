#pragma once
// A relationship joins two activities of one schedule: predecessor, successor,
// type and lag. It is a value without identity; the schedule keeps one copy in
// the predecessor's successor list and one in the successor's predecessor list.
//
//   Relationship r(&design, &build);
//   r.setType(Relationship::FS);
//   r.setLag(BaseSpan(2, BaseUnit::Days));   // build starts 2 working days after design ends
//
// The type rules between activity types live in relationshiprules.h.

#include "scheduleoptions.h"
#include "timebase.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace schedule {

class Activity;
class Calendar;

class Relationship {
 public:
  // Stored as a plain signed number: files and converters may carry any value,
  // and every reader of the type treats values outside 0..3 as unknown.
  enum Type : std::int32_t {
    None = -1,
    SS = 0,  // start to start
    SF = 1,  // start to finish
    FS = 2,  // finish to start
    FF = 3,  // finish to finish
  };

  // Whether the number is one of the four types: files and converters may
  // carry any number.
  static constexpr bool isKnownType(std::int32_t type) { return type >= SS && type <= FF; }

  Relationship() = default;
  Relationship(Activity* from, Activity* to) : predecessor(from), successor(to) {}
  // A relationship without predecessor: the scheduling passes seed from these.
  explicit Relationship(Activity* to) : successor(to) {}

  std::int32_t getType() const { return type; }
  void setType(std::int32_t newType) { type = newType; }
  std::string getTypeName() const;
  std::string getTypeAbbreviation() const;

  Activity* getPredecessor() const { return predecessor; }
  Activity* getSuccessor() const { return successor; }
  // A null activity is logged and stored all the same.
  void setPredecessor(Activity* activity);
  void setSuccessor(Activity* activity);

  const BaseSpan& getLag() const { return lag; }
  void setLag(const BaseSpan& newLag) { lag = newLag; }

  // How often the forward pass evaluated this relationship in the last run.
  std::int32_t getVisitCount() const { return visitCount; }
  void setVisitCount(std::int32_t count) { visitCount = count; }
  void incrementVisitCount() { ++visitCount; }
  // Carried with the value; the engine neither reads nor changes it.
  std::int32_t getSecondCounter() const { return secondCounter; }
  void setSecondCounter(std::int32_t count) { secondCounter = count; }

  // Whether the predecessor still constrains the successor under out-of-sequence
  // progress: retained logic keeps every type until the predecessor finishes;
  // progress override releases SS and SF once the predecessor starts. An unknown
  // type or logic is logged and answers false.
  bool isPredecessorActive(std::int32_t logic) const;
  // Whether the successor's side is still open: retained logic until the
  // successor finishes; progress override until it starts for SS and FS, until it
  // finishes for SF and FF. An unknown type or logic is logged and answers false.
  bool isSuccessorActive(std::int32_t logic) const;

  // Whether this relationship placed the successor's early dates: the
  // predecessor's date shifted by the lag in either activity's calendar meets the
  // successor's date to the microsecond. Activities without proper early dates
  // are never driven. Both calendars must be non-null.
  bool isDriving(const std::shared_ptr<Calendar>& predecessorCalendar,
                 const std::shared_ptr<Calendar>& successorCalendar) const;

  // Equal ends, type and lag (count and unit); the counters are not compared.
  friend bool operator==(const Relationship& a, const Relationship& b) {
    return a.predecessor == b.predecessor && a.successor == b.successor && a.type == b.type && a.lag == b.lag;
  }

 private:
  std::int32_t type = None;
  Activity* predecessor = nullptr;
  Activity* successor = nullptr;
  BaseSpan lag{0, BaseUnit::Days};
  std::int32_t visitCount = 0;
  std::int32_t secondCounter = 0;
};

// "Start to Start", "Start to Finish", "Finish to Start", "Finish to Finish";
// "Unknown" for any other value.
std::string relationshipTypeToString(std::int32_t type);
// "SS", "SF", "FS", "FF"; "Unknown" for any other value.
std::string relationshipTypeToAbbreviation(std::int32_t type);
// The type named by relationshipTypeToString or by its abbreviation; -1 for
// any other text.
std::int32_t relationshipTypeFromString(const std::string& text);

// Hashes the ends and the type but not the lag, so equal relationships always
// hash alike.
struct RelationshipHash {
  std::size_t operator()(const Relationship& r) const noexcept;
};

}  // namespace schedule

template <>
struct std::hash<schedule::Relationship> : schedule::RelationshipHash {};
