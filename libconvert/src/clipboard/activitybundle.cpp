/*
 * Turns a bundle of copied activities into XML text and back. Writing streams the activities,
 * relationships and network lines through XmlOut and hands the other sections to serializers that
 * work on the document's root. Reading parses the whole text, then fills a fresh bundle in order
 * of dependence: calendars and user-defined fields first, since activities are read against them,
 * then activities, and after these the relationships, resources and network lines, which name
 * activities by ID. The caller's bundle is replaced only once every section has been read.
 */
#include "clipboard/activitybundle.h"

#include "clipboard/backhashedactivityextractor.h"
#include "clipboard/bundlevaluetexts.h"
#include "layout/networklinesxml.h"
#include "native/activitiesxml.h"
#include "native/activitycodesxml.h"
#include "native/calendarsxml.h"
#include "native/conversionerror.h"
#include "native/filevalues.h"
#include "native/loadtables.h"
#include "native/readertext.h"
#include "native/relationshipsxml.h"
#include "native/xmlout.h"

#include <glog/logging.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <exception>
#include <optional>
#include <type_traits>
#include <unordered_map>

namespace prj_convert {

// copyActivities returns a bundle by value and readBundle move-assigns one; since copying is
// deleted, a new member that cannot be moved would break both, and it is reported here first.
static_assert(std::is_move_constructible_v<ActivityBundle> && std::is_move_assignable_v<ActivityBundle>);

namespace {

// The activity reader gives an activity without an ID this one.
constexpr const char* kMissingActivityId = "ID_MISSING_01";

const schedule::Calendar* calendarOf(const ActivityBundle& bundle, const std::string& id) {
  const auto found = bundle.activityCalendars.find(id);
  return found == bundle.activityCalendars.end() ? nullptr : found->second.get();
}

// The bundle's calendars by name, then the default calendar unless one of
// them already carries its name: a name is written once.
std::vector<std::shared_ptr<schedule::Calendar>> calendarsToWrite(const ActivityBundle& bundle) {
  std::vector<std::shared_ptr<schedule::Calendar>> calendars;
  calendars.reserve(bundle.calendars.size() + 1);
  for (const auto& [name, calendar] : bundle.calendars) {
    if (calendar) calendars.push_back(calendar);
  }
  // With calendars "A" and "B", a default named "B" adds nothing and the list is A, B; a default
  // named "C" makes it A, B, C.
  if (bundle.defaultCalendar && bundle.calendars.find(bundle.defaultCalendar->getName()) == bundle.calendars.end()) {
    calendars.push_back(bundle.defaultCalendar);
  }
  return calendars;
}

// Room for the printed text, so that it is rarely moved while it grows; room
// reserved and never written takes no memory.
std::size_t expectedBundleSize(const ActivityBundle& bundle) {
  // 100 activities and 50 relationships give (100 + 16) * 1536 + 50 * 128 = 184576 bytes; the 16
  // keeps 24576 bytes for a bundle without either.
  return (bundle.activities.size() + 16) * 1536 + bundle.relationships.size() * 128;
}

// A bundle activity's ID and line under its uuid; sorted by uuid, the first
// of a uuid only, since the lines are printed in uuid order.
struct LineOfUuid {
  schedule::Uuid uuid;
  const std::string* id;
  std::optional<std::int32_t> line;
};

std::vector<LineOfUuid> linesByUuid(const ActivityBundle& bundle) {
  std::vector<LineOfUuid> lines;
  // networkLines may be shorter than activities, as setNetworkLine grows it only up to the
  // position set; activities past its end have no line and need no entry.
  const std::size_t count = std::min(bundle.activities.size(), bundle.networkLines.size());
  lines.reserve(count);
  for (std::size_t at = 0; at < count; ++at) {
    const schedule::Activity& activity = bundle.activities[at];
    lines.push_back({activity.getUuid(), &activity.getId(), bundle.networkLines[at]});
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](const LineOfUuid& a, const LineOfUuid& b) { return a.uuid < b.uuid; });
  lines.erase(std::unique(lines.begin(), lines.end(),
                          [](const LineOfUuid& a, const LineOfUuid& b) { return a.uuid == b.uuid; }),
              lines.end());
  return lines;
}

// How many relationships or lines ahead of the one printed their activities'
// IDs are asked for.
constexpr std::size_t kIdsAhead = 8;

void prefetchEnds(const schedule::Relationship& relationship) {
  if (const schedule::Activity* predecessor = relationship.getPredecessor()) __builtin_prefetch(&predecessor->getId());
  if (const schedule::Activity* successor = relationship.getSuccessor()) __builtin_prefetch(&successor->getId());
}

// The elements serializeNetworkLines makes, streamed.
void writeNetworkLines(XmlOut& out, const std::vector<LineOfUuid>& lines) {
  for (std::size_t at = 0; at < lines.size(); ++at) {
    // In uuid order the IDs are read all over the copies.
    if (at + kIdsAhead < lines.size()) __builtin_prefetch(lines[at + kIdsAhead].id);
    const LineOfUuid& entry = lines[at];
    // Zero and negative lines are left out like unset ones, so their activities read back without
    // a line.
    if (!entry.line || *entry.line <= 0) continue;
    // A positive 32-bit line has at most 10 digits, and to_chars writes no terminator: the zeroed
    // array and the last character kept out of its range end the text for attribute().
    std::array<char, 16> digits{};
    std::to_chars(digits.data(), digits.data() + digits.size() - 1, *entry.line);
    out.open(schedule::kNetworkActivityElement);
    out.attribute("id", entry.id->c_str());
    out.attribute("line", digits.data());
    out.close();
  }
}

schedule::Activity* findEnd(const ActivityExtractor& activities, const char* id) {
  return activities.findActivity(*id != '\0' ? id : kMissingActivityId);
}

// The pointer returned lies in the parsed document and lives as long as it does. An attribute that
// is present but empty passes; only a missing one throws.
const char* requireRelationshipAttribute(const tinyxml2::XMLElement* element, const char* name) {
  const char* value = element->Attribute(name);
  if (value == nullptr) throw conversion_error(std::string("relationship without \"") + name + "\"");
  return value;
}

// Fills the activities with their code values and calendars, and uuidById, through which
// readSections later finds the new uuid for an ID. Needs bundle.calendars and
// bundle.userDefinedFields to be filled already.
void readActivities(tinyxml2::XMLElement* root, ActivityBundle& bundle,
                    std::unordered_map<std::string, schedule::Uuid>& uuidById) {
  tinyxml2::XMLElement* activities = root->FirstChildElement("activities");
  if (activities == nullptr) return;
  const std::unordered_map<std::int32_t, schedule::Uuid> noCostAccounts;
  std::map<std::string, schedule::Uuid> noLegacyUuids;
  const ActivityReadContext context{
      bundle.userDefinedFields, schedule::BaseUnit::Days, noCostAccounts, noLegacyUuids, nullptr,
      kCurrentFormatVersion};
  // Counted first so that the room is reserved once; elements that fail to read below just leave
  // some of it unused.
  std::size_t count = 0;
  for (const auto* element = activities->FirstChildElement("activity"); element;
       element = element->NextSiblingElement("activity")) {
    ++count;
  }
  bundle.activities.reserve(count);
  for (auto* element = activities->FirstChildElement("activity"); element;
       element = element->NextSiblingElement("activity")) {
    // The pasted activity is another one than its original, wherever that is.
    const schedule::Uuid uuid = schedule::newUuid();
    // Written into the element before it is deserialized, so that the reader meets the new uuid
    // instead of the one in the text. This is why the tree is passed as non-const.
    element->SetAttribute("uuid", uuidValue(uuid).c_str());
    std::optional<ActivityRead> read;
    // Nothing is added to the bundle until the activity has been read, so a failure leaves no gap
    // in the positions that codes and lines go by.
    try {
      read.emplace(deserializeActivity(element, context));
    } catch (const std::exception& failure) {
      LOG(WARNING) << "A copied activity that does not read is left out: " << failure.what();
      continue;
    }
    const std::size_t position = bundle.activities.size();
    const schedule::Activity& added = bundle.activities.emplace_back(std::move(read->activity));
    if (!read->codes.empty()) bundle.setCodeValues(position, read->codes);
    if (!read->calendarName.empty()) {
      const auto calendar = bundle.calendars.find(read->calendarName);
      if (calendar == bundle.calendars.end()) {
        LOG(WARNING) << "The calendar '" << read->calendarName << "' of copied activity '" << added.getId()
                     << "' is not among the copied calendars; the activity follows the default calendar";
      } else {
        bundle.activityCalendars[added.getId()] = calendar->second;
      }
    }
    uuidById[added.getId()] = uuid;
  }
}

void readRelationships(const tinyxml2::XMLElement* root, ActivityBundle& bundle, const ActivityExtractor& activities) {
  const tinyxml2::XMLElement* relationships = root->FirstChildElement("relationships");
  if (relationships == nullptr) return;
  for (const auto* element = relationships->FirstChildElement("relationship"); element;
       element = element->NextSiblingElement("relationship")) {
    try {
      bundle.relationships.push_back(readBundleRelationship(element, activities, kCurrentFormatVersion));
    } catch (const std::exception& failure) {
      LOG(WARNING) << "A copied relationship is left out: " << failure.what();
    }
  }
}

// Throws what the section readers throw.
void readSections(tinyxml2::XMLElement* root, ActivityBundle& bundle) {
  const FormatVersion version = kCurrentFormatVersion;
  std::vector<std::shared_ptr<schedule::Calendar>> calendars;
  // A bundle without calendars is not a file that lost them: nothing to report.
  if (root->FirstChildElement("calendars") != nullptr) {
    deserializeCalendars(root, calendars, bundle.defaultCalendar, version.minor, version.major);
  }
  for (auto& calendar : calendars) {
    // Of two calendars with the same name the later one stays, and activities that name it get
    // that one.
    if (calendar) bundle.calendars.insert_or_assign(calendar->getName(), calendar);
  }
  deserializeUserDefinedFields(root, bundle.userDefinedFields);

  std::unordered_map<std::string, schedule::Uuid> uuidById;
  readActivities(root, bundle, uuidById);

  const schedule::UserDefinedFieldLibrary noCodeFields;
  deserializeActivityCodes(root, bundle.codes, noCodeFields, noCodeFields, version.minor, version.major);

  // Built only after the last activity is in: the index is filled once, here, and would not find
  // an activity added later.
  const BackHashedActivityExtractor activities(bundle.activities);
  readRelationships(root, bundle, activities);

  bundle.resources = std::make_shared<schedule::ResourceLibrary>();
  LoadTables tables;
  deserializeResources(root, *bundle.resources, activities, tables, version);

  schedule::NetworkLineMap lines;
  // The text names activities by ID while the map goes by uuid: an ID such as "A100" becomes the
  // uuid readActivities made for it, and an unknown ID the nil uuid.
  schedule::deserializeNetworkLines(
      [&uuidById](const std::string& id) {
        const auto found = uuidById.find(id);
        return found == uuidById.end() ? schedule::nilUuid() : found->second;
      },
      root, lines);
  // networkLines then stays empty, which networkLineAt reports as no line at any position.
  if (lines.empty()) return;
  // Every read activity has a uuid of its own.
  for (std::size_t at = 0; at < bundle.activities.size(); ++at) {
    const auto line = lines.find(bundle.activities[at].getUuid());
    if (line != lines.end()) bundle.setNetworkLine(at, line->second);
  }
}

// Straight from the values given, in their order: a list made of a map
// first would be one more allocation per activity read.
template <class CodeValues>
void appendCodeValues(ActivityBundle& bundle, std::size_t position, const CodeValues& values) {
  // Positions skipped on the way get the empty range {0, 0}, for which codeValuesAt returns
  // nothing.
  if (bundle.codeRanges.size() <= position) bundle.codeRanges.resize(position + 1, {0, 0});
  const std::size_t begin = bundle.codeValues.size();
  for (const auto& [code, value] : values) bundle.codeValues.push_back({code, value});
  // With 3 values stored and 2 added, the range is {3, 5}. Setting a position again appends anew
  // and moves its range; the former values stay in codeValues, but no range refers to them.
  bundle.codeRanges[position] = {begin, bundle.codeValues.size()};
}

}  // namespace

void ActivityBundle::setCodeValues(std::size_t position, schedule::HeldCodes values) {
  appendCodeValues(*this, position, values);
}

void ActivityBundle::setCodeValues(std::size_t position, const schedule::CodeAssignmentMap& values) {
  appendCodeValues(*this, position, values);
}

schedule::HeldCodes ActivityBundle::codeValuesAt(std::size_t position) const {
  if (position >= codeRanges.size()) return {};
  const auto [begin, end] = codeRanges[position];
  // The range {3, 5} becomes subspan(3, 2). The result is a view into codeValues, so it must not
  // be used after a later setCodeValues, which may move the values.
  return schedule::HeldCodes(codeValues).subspan(begin, end - begin);
}

void ActivityBundle::setNetworkLine(std::size_t position, std::int32_t line) {
  if (networkLines.size() <= position) networkLines.resize(position + 1);
  networkLines[position] = line;
}

std::optional<std::int32_t> ActivityBundle::networkLineAt(std::size_t position) const {
  return position < networkLines.size() ? networkLines[position] : std::nullopt;
}

std::string writeBundle(const ActivityBundle& bundle) {
  // The big sections are printed straight from the bundle rather than built
  // as a tree first: a tree of a hundred thousand activities costs more to
  // allocate and free than to print.
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  SectionPrinter printer(document, expectedBundleSize(bundle));
  document.InsertFirstChild(document.NewDeclaration());
  tinyxml2::XMLElement* root = document.NewElement("bundle");
  document.InsertEndChild(root);

  serializeUserDefinedFields(root, bundle.userDefinedFields);

  writeSection(root, "activities", [&bundle](XmlOut& out) {
    for (std::size_t at = 0; at < bundle.activities.size(); ++at) {
      const schedule::Activity& activity = bundle.activities[at];
      writeActivity(out, activity, bundle.codeValuesAt(at), calendarOf(bundle, activity.getId()));
    }
  });

  serializeActivityCodes(root, bundle.codes);

  writeSection(root, "relationships", [&bundle](XmlOut& out) {
    // The ends' IDs lie wherever their copies are: asked for a few
    // relationships ahead, they arrive while the ones before are printed.
    const std::vector<schedule::Relationship>& relationships = bundle.relationships;
    for (std::size_t at = 0; at < relationships.size(); ++at) {
      // With 10 relationships, only those at 0 and 1 ask ahead, for the ends of 8 and 9; the bound
      // keeps the last eight from reaching past the list.
      if (at + kIdsAhead < relationships.size()) prefetchEnds(relationships[at + kIdsAhead]);
      writeRelationship(out, relationships[at]);
    }
  });

  const schedule::ResourceLibrary noResources;
  serializeResources(root, bundle.resources ? *bundle.resources : noResources);

  // The default calendar is passed by name, which is why calendarsToWrite adds it to the list when
  // no calendar of that name is there yet.
  serializeCalendars(root, calendarsToWrite(bundle),
                     bundle.defaultCalendar ? bundle.defaultCalendar->getName() : std::string());

  const std::vector<LineOfUuid> lines = linesByUuid(bundle);
  writeSection(root, schedule::kNetworkLinesElement, [&lines](XmlOut& out) { writeNetworkLines(out, lines); });

  document.Print(&printer);
  std::string text = printer.takeText();
  text.pop_back();  // the printer's terminating zero
  return text;
}

bool readBundle(std::string_view text, ActivityBundle& bundle) {
  if (text.size() > kMaxBundleBytes) {
    LOG(WARNING) << "Copied activities of " << text.size() << " bytes are more than can be read";
    return false;
  }
  // The 9 characters of "<bundle/>" followed by a NUL, given as 10 bytes, are parsed as 9.
  if (const std::size_t end = text.find('\0'); end != std::string_view::npos) text = text.substr(0, end);
  try {
    // The same whitespace mode as in writeBundle, so that runs of blanks in texts are not
    // collapsed on the way back.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
      LOG(WARNING) << "Copied activities are not XML: " << document.ErrorStr();
      return false;
    }
    tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr || std::strcmp(root->Name(), "bundle") != 0) {
      LOG(WARNING) << "Copied activities are not a bundle";
      return false;
    }
    ActivityBundle read;
    readSections(root, read);
    bundle = std::move(read);
    return true;
  } catch (const std::exception& failure) {
    LOG(WARNING) << "Copied activities could not be read: " << failure.what();
  } catch (...) {
    LOG(WARNING) << "Copied activities could not be read";
  }
  return false;
}

schedule::Relationship readBundleRelationship(const tinyxml2::XMLElement* element, const ActivityExtractor& activities,
                                              FormatVersion version) {
  const char* predecessorId = requireRelationshipAttribute(element, "predecessor");
  const char* successorId = requireRelationshipAttribute(element, "successor");
  const char* lagText = requireRelationshipAttribute(element, "lag");
  const char* typeText = requireRelationshipAttribute(element, "type");
  schedule::Activity* predecessor = findEnd(activities, predecessorId);
  if (predecessor == nullptr) throw conversion_error(std::string("no copied activity '") + predecessorId + "'");
  schedule::Activity* successor = findEnd(activities, successorId);
  if (successor == nullptr) throw conversion_error(std::string("no copied activity '") + successorId + "'");
  schedule::Relationship relationship(predecessor, successor);
  std::optional<schedule::BaseSpan> lag;
  // The caller's version picks the lag reader: 0.52 takes the legacy one, 0.53 the bundle's own.
  // Clipboard text is read as kCurrentFormatVersion.
  if (version < FormatVersion{0, 53}) {
    lag = parseLegacySpan(lagText);
  } else {
    lag = readBundleSpan(lagText);
  }
  if (!lag) throw conversion_error(std::string("Could not convert lag '") + lagText + "' during relationship loading");
  relationship.setLag(*lag);
  const std::optional<std::int32_t> type = parseRelationshipTypeName(typeText);
  if (!type) throw conversion_error("invalid relationship type during relationship loading");
  relationship.setType(*type);
  return relationship;
}

}  // namespace prj_convert
