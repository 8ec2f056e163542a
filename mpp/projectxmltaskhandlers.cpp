// The Project XML element handlers of tasks, resources and assignments, with
// their links, baselines, custom field values, rate tables and availability
// periods. Each table lists its paths once, sorted by byte value, as the
// reader's binary search needs; the order is proved at compile time.

#include "projectxmlhandlers.h"
#include "projectxmlrecordhandlers.h"

#include <span>

namespace mpp {

namespace {

using namespace projectxml;

// Binds one MpxTask field and one parser to the reader's current task. For example,
// `taskField<&MpxTask::duration, asDuration>` is the address of
// `storeField<&ProjectXmlReader::currentTask, &MpxTask::duration, asDuration>`. Record, field and
// parser are all template arguments, so a table entry needs only a path and a function address,
// and the table can be a compile-time constant.
template <auto Field, auto Parse>
constexpr auto taskField = &storeField<&ProjectXmlReader::currentTask, Field, Parse>;
// Writes into the one relation record that all predecessor links take turns using. The children of
// a link fill it between resetLink at the opening of the PredecessorLink element and the append at
// its end. The lag does not come through here: LinkLag has its own handler, storeLinkLag.
template <auto Field, auto Parse>
constexpr auto relationField = &storeField<&ProjectXmlReader::relation, Field, Parse>;
// Writes into the task baseline being read, not into the task. The baseline number is an ordinary
// child element like cost or start, so it may come anywhere inside the Baseline element. It is
// certain to have been read only when the element ends, which is where insertTaskBaseline is
// attached.
template <auto Field, auto Parse>
constexpr auto taskBaselineField = &storeField<&ProjectXmlReader::currentTaskBaseline, Field, Parse>;
// One scratch record serves the extended attributes of tasks, resources and assignments alike,
// because only one such element can be open at a time. The same five children are therefore listed
// under three parent paths. A new child has to be added under each of the three, or it will be
// stored for some owners and not for others.
template <auto Field, auto Parse>
constexpr auto attributeValueField = &storeField<&ProjectXmlReader::attributeValue, Field, Parse>;
// Shared by tasks and resources; the tables give assignments no outline codes. The field id is
// kept as text here, while the extended attribute value above parses its field id as an integer,
// so the two ids cannot be compared without a conversion.
template <auto Field, auto Parse>
constexpr auto outlineCodeValueField = &storeField<&ProjectXmlReader::outlineCodeValue, Field, Parse>;
// Used for the resource elements that map to one field through one parser. Elements that need more
// have handlers of their own, such as AccrueAt and CalendarUID. A further group, among them ACWP,
// BCWP and WorkGroup, goes to storeResourceExtraText, which is the same function for each of those
// paths and gets no field from its table entry.
template <auto Field, auto Parse>
constexpr auto resourceField = &storeField<&ProjectXmlReader::currentResource, Field, Parse>;
// The resource baseline has entries for BCWP, BCWS, cost, number and work only. The task and
// assignment baselines also take start and finish dates, so entries copied from those groups need
// a matching member in MpxResourceBaseline before they can be used here.
template <auto Field, auto Parse>
constexpr auto resourceBaselineField = &storeField<&ProjectXmlReader::currentResourceBaseline, Field, Parse>;
// The names AvailableFrom and AvailableTo occur twice below a resource: directly, where they set
// fields of the resource itself, and inside an AvailabilityPeriod, where they set this scratch
// record. Only the full path tells them apart, so an entry must not be shortened to the element
// name.
template <auto Field, auto Parse>
constexpr auto availabilityPeriodField = &storeField<&ProjectXmlReader::availabilityPeriod, Field, Parse>;
// The record behind this is carried from one Rate element to the next. If the first Rate holds
// RateTable 1 and the second has no RateTable child, no handler runs for the missing child and the
// second entry is appended with 1 as well. Adding a reset for the Rate path would lose that value.
template <auto Field, auto Parse>
constexpr auto rateEntryField = &storeField<&ProjectXmlReader::rateEntry, Field, Parse>;
// The parser has to be chosen for each field and cannot be told from the element name. The cost
// variance of an assignment is parsed with asCurrency, for example, but its VAC with asNumber, and
// its work variance with asTruncatedSeconds where the other work values use asDuration.
template <auto Field, auto Parse>
constexpr auto assignmentField = &storeField<&ProjectXmlReader::currentAssignment, Field, Parse>;
// Works on the assignment baseline being read, between startAssignmentBaseline and
// insertAssignmentBaseline. It covers start and finish as the task baseline does, but there are no
// entries for a duration, a duration format or the interim and estimated flags.
template <auto Field, auto Parse>
constexpr auto assignmentBaselineField = &storeField<&ProjectXmlReader::currentAssignmentBaseline, Field, Parse>;

// Takes no parser argument, since the conversion is part of storeSeconds. It is used for the start
// and finish variance, the free and total slack and the leveling delay of a task. The work
// variance is not in this group: it goes through taskField with asTruncatedSeconds, so the two
// ways should not be swapped just because both deal in seconds.
template <auto Field>
constexpr auto taskSeconds = &storeSeconds<&ProjectXmlReader::currentTask, Field>;
// The assignment counterpart, used for the delay, the leveling delay and the start and finish
// variance. As with tasks, the work variance takes the other way, through assignmentField and
// asTruncatedSeconds.
template <auto Field>
constexpr auto assignmentSeconds = &storeSeconds<&ProjectXmlReader::currentAssignment, Field>;

// A rate comes as two sibling elements that belong to one field. StandardRate supplies the amount
// and StandardRateFormat the unit, and both entries name `MpxResource::standardRate`; the overtime
// rate is split in the same way. A rate field added later needs both entries, or it will lack one
// of its halves.
template <auto Field>
constexpr auto resourceRateAmount = &storeRateAmount<&ProjectXmlReader::currentResource, Field>;
// The second half of the pair. In the table the amount's path stands before the unit's, because a
// path that is a prefix of another sorts first, but this says nothing about the order of the
// calls. The handlers run in the order in which the elements stand in the document.
template <auto Field>
constexpr auto resourceRateUnit = &storeRateUnit<&ProjectXmlReader::currentResource, Field>;
// The same split for an entry of a rate table. Here the target is the scratch entry, so the amount
// reaches the resource only when the closing Rate element appends the entry to
// `MpxResource::rates`.
template <auto Field>
constexpr auto rateEntryAmount = &storeRateAmount<&ProjectXmlReader::rateEntry, Field>;
// As the scratch entry is not reset between Rate elements, the unit is carried over too. A second
// Rate with a StandardRate but no StandardRateFormat keeps the unit of the Rate before it and
// changes only the amount.
template <auto Field>
constexpr auto rateEntryUnit = &storeRateUnit<&ProjectXmlReader::rateEntry, Field>;

// Attached to the end of a nested element, when its children have filled the scratch record. List
// names the list in the task and Scratch the reader member to add to it. The list needs a copy of
// its own, because the next element of the same kind writes to the same scratch record. Tasks use
// this for predecessor links, extended attributes and outline codes.
template <auto List, auto Scratch>
constexpr auto appendToTask = &appendCopy<&ProjectXmlReader::currentTask, List, Scratch>;
// Used for the availability periods, extended attributes, outline codes and rates of a resource.
// Of these four, only the rates have no start handler to go with the append, so the copy taken for
// a rate can hold values from an earlier Rate element.
template <auto List, auto Scratch>
constexpr auto appendToResource = &appendCopy<&ProjectXmlReader::currentResource, List, Scratch>;
// Used for extended attributes alone. List and Scratch must be a matching pair, and both are
// written out in the table entry: the extended attribute list goes with `attributeValue`, the same
// scratch record that the children of the element fill.
template <auto List, auto Scratch>
constexpr auto appendToAssignment = &appendCopy<&ProjectXmlReader::currentAssignment, List, Scratch>;

// Runs at the end of a task's Baseline element and brings together two reader members, the task
// and the baseline that was filled meanwhile. The Baseline element closes before the Task element
// around it, so the baseline is handed over before endTask runs. The two members must belong to
// the same kind of owner.
constexpr auto insertTaskBaseline =
    &insertBaseline<&ProjectXmlReader::currentTask, &ProjectXmlReader::currentTaskBaseline>;
// Has the same place in the order of calls for resources: after the children of the Baseline
// element and before endResource.
constexpr auto insertResourceBaseline =
    &insertBaseline<&ProjectXmlReader::currentResource, &ProjectXmlReader::currentResourceBaseline>;
// The assignment form, which runs before endAssignment. Baselines do not go through the append
// handlers used for the other nested records, so a change to how lists are appended does not reach
// them.
constexpr auto insertAssignmentBaseline =
    &insertBaseline<&ProjectXmlReader::currentAssignment, &ProjectXmlReader::currentAssignmentBaseline>;

// Runs when a Baseline element opens, before any handler for its children, since those write
// through `currentTaskBaseline`. A task may have several Baseline elements, and this handler runs
// again for each one, which keeps their values apart.
constexpr auto startTaskBaseline = &startShared<&ProjectXmlReader::currentTaskBaseline>;
// Each kind of owner has its own baseline member in the reader, as the three baseline types have
// different fields. The single scratch record that serves every kind of extended attribute would
// not do here.
constexpr auto startResourceBaseline = &startShared<&ProjectXmlReader::currentResourceBaseline>;
// Must stay paired with insertAssignmentBaseline. This one stands in the start table and the other
// in the end table under the same path, and both have to name the same reader member.
constexpr auto startAssignmentBaseline = &startShared<&ProjectXmlReader::currentAssignmentBaseline>;
// A link without a Type element is finish-to-start, the default of Microsoft
// Project and of MpxRelation.
constexpr auto resetLink = &resetScratch<&ProjectXmlReader::relation>;
// Clears what the period before left behind. Without it, if the first period had an AvailableTo
// date and the second had none, the second would be appended with the end date of the first. This
// is the opposite of the rule for rates, where such carrying over is wanted.
constexpr auto resetAvailabilityPeriod = &resetScratch<&ProjectXmlReader::availabilityPeriod>;

// The reader looks up the lower-cased path: a path spelled with a capital
// would never be found.
template <typename Table>
constexpr bool pathsAreLowerCase(const Table& table) {
  // Goes through the table by reference and needs no more than a `path` in each entry, so one
  // template serves both the start and the end table. An empty table passes.
  for (const auto& entry : table) {
    // Looks at the whole path and not only its last part, because a capital in a parent name such
    // as `Tasks` would spoil the lookup just as much.
    for (const char c : entry.path) {
      // Only the letters A to Z count as capitals; slashes, digits and other bytes pass. The sort
      // check cannot take over this task. In byte order W (0x57) comes before a (0x61), so
      // `/project/tasks/task/WBS` placed right after `/project/tasks/task` would be in order and
      // still never match. Here the W returns false and the build stops.
      if (c >= 'A' && c <= 'Z') return false;
    }
  }
  // Reached only when no path holds a capital. It says nothing about the order of the entries,
  // which is why the assertions below ask for both checks.
  return true;
}

// A resource's Rate has no start handler: an entry that leaves out a child
// repeats the value of the entry before it.
constexpr ProjectXmlStartHandler startHandlers[] = {
    {"/project/assignments/assignment", startAssignment},
    {"/project/assignments/assignment/baseline", startAssignmentBaseline},
    {"/project/assignments/assignment/extendedattribute", startExtendedAttributeValue},
    {"/project/resources/resource", startResource},
    {"/project/resources/resource/availabilityperiods/availabilityperiod", resetAvailabilityPeriod},
    {"/project/resources/resource/baseline", startResourceBaseline},
    {"/project/resources/resource/extendedattribute", startExtendedAttributeValue},
    {"/project/resources/resource/outlinecode", startOutlineCodeValue},
    {"/project/tasks/task", startTask},
    {"/project/tasks/task/baseline", startTaskBaseline},
    {"/project/tasks/task/extendedattribute", startExtendedAttributeValue},
    {"/project/tasks/task/outlinecode", startOutlineCodeValue},
    {"/project/tasks/task/predecessorlink", resetLink},
};
// Each path in this table also has an entry in the end table, where the record prepared here is
// appended, inserted or finished. The reverse does not hold, since most end entries are plain
// fields that need no preparation. A path stands before the paths that extend it, so
// `/project/tasks/task` comes ahead of `/project/tasks/task/baseline`.
static_assert(isSortedByPath(startHandlers) && pathsAreLowerCase(startHandlers));

// Recurring is listed without a handler: read and ignored.
constexpr ProjectXmlEndHandler endHandlers[] = {
    {"/project/assignments/assignment", endAssignment},
    {"/project/assignments/assignment/actualcost", assignmentField<&MpxAssignment::actualCost, asCurrency>},
    {"/project/assignments/assignment/actualfinish", assignmentField<&MpxAssignment::actualFinish, asDate>},
    {"/project/assignments/assignment/actualovertimecost",
     assignmentField<&MpxAssignment::actualOvertimeCost, asCurrency>},
    {"/project/assignments/assignment/actualovertimework",
     assignmentField<&MpxAssignment::actualOvertimeWork, asDuration>},
    {"/project/assignments/assignment/actualstart", assignmentField<&MpxAssignment::actualStart, asDate>},
    {"/project/assignments/assignment/actualwork", assignmentField<&MpxAssignment::actualWork, asDuration>},
    {"/project/assignments/assignment/acwp", assignmentField<&MpxAssignment::acwp, asCurrency>},
    {"/project/assignments/assignment/baseline", insertAssignmentBaseline},
    {"/project/assignments/assignment/baseline/bcwp",
     assignmentBaselineField<&MpxAssignmentBaseline::bcwp, asCurrency>},
    {"/project/assignments/assignment/baseline/bcws",
     assignmentBaselineField<&MpxAssignmentBaseline::bcws, asCurrency>},
    {"/project/assignments/assignment/baseline/cost",
     assignmentBaselineField<&MpxAssignmentBaseline::cost, asCurrency>},
    {"/project/assignments/assignment/baseline/finish",
     assignmentBaselineField<&MpxAssignmentBaseline::finish, asDate>},
    {"/project/assignments/assignment/baseline/number",
     assignmentBaselineField<&MpxAssignmentBaseline::number, asInteger>},
    {"/project/assignments/assignment/baseline/start", assignmentBaselineField<&MpxAssignmentBaseline::start, asDate>},
    {"/project/assignments/assignment/baseline/work",
     assignmentBaselineField<&MpxAssignmentBaseline::work, asDuration>},
    {"/project/assignments/assignment/bcwp", assignmentField<&MpxAssignment::bcwp, asCurrency>},
    {"/project/assignments/assignment/bcws", assignmentField<&MpxAssignment::bcws, asCurrency>},
    {"/project/assignments/assignment/confirmed", assignmentField<&MpxAssignment::confirmed, asBoolean>},
    {"/project/assignments/assignment/cost", assignmentField<&MpxAssignment::cost, asCurrency>},
    {"/project/assignments/assignment/costratetable", assignmentField<&MpxAssignment::costRateTable, asInteger>},
    {"/project/assignments/assignment/costvariance", assignmentField<&MpxAssignment::costVariance, asCurrency>},
    {"/project/assignments/assignment/cv", assignmentField<&MpxAssignment::cv, asNumber>},
    {"/project/assignments/assignment/delay", assignmentSeconds<&MpxAssignment::delay>},
    {"/project/assignments/assignment/extendedattribute",
     appendToAssignment<&MpxAssignment::extendedAttributes, &ProjectXmlReader::attributeValue>},
    {"/project/assignments/assignment/extendedattribute/durationformat",
     attributeValueField<&MpxExtendedAttributeValue::durationFormat, asDurationFormat>},
    {"/project/assignments/assignment/extendedattribute/fieldid",
     attributeValueField<&MpxExtendedAttributeValue::fieldId, asInteger>},
    {"/project/assignments/assignment/extendedattribute/uid",
     attributeValueField<&MpxExtendedAttributeValue::uid, asInteger>},
    {"/project/assignments/assignment/extendedattribute/value",
     attributeValueField<&MpxExtendedAttributeValue::value, asText>},
    {"/project/assignments/assignment/extendedattribute/valueid",
     attributeValueField<&MpxExtendedAttributeValue::valueId, asText>},
    {"/project/assignments/assignment/finish", assignmentField<&MpxAssignment::finish, asDate>},
    {"/project/assignments/assignment/finishvariance", assignmentSeconds<&MpxAssignment::finishVariance>},
    {"/project/assignments/assignment/fixedmaterial", assignmentField<&MpxAssignment::fixedMaterial, asBoolean>},
    {"/project/assignments/assignment/hasfixedrateunits",
     assignmentField<&MpxAssignment::hasFixedRateUnits, asBoolean>},
    {"/project/assignments/assignment/hyperlink", assignmentField<&MpxAssignment::hyperlink, asText>},
    {"/project/assignments/assignment/hyperlinkaddress", assignmentField<&MpxAssignment::hyperlinkAddress, asText>},
    {"/project/assignments/assignment/hyperlinksubaddress",
     assignmentField<&MpxAssignment::hyperlinkSubAddress, asText>},
    {"/project/assignments/assignment/levelingdelay", assignmentSeconds<&MpxAssignment::levelingDelay>},
    {"/project/assignments/assignment/linkedfields", assignmentField<&MpxAssignment::linkedFields, asBoolean>},
    {"/project/assignments/assignment/milestone", assignmentField<&MpxAssignment::milestone, asBoolean>},
    {"/project/assignments/assignment/notes", assignmentField<&MpxAssignment::notes, asText>},
    {"/project/assignments/assignment/overallocated", assignmentField<&MpxAssignment::overallocated, asBoolean>},
    {"/project/assignments/assignment/overtimecost", assignmentField<&MpxAssignment::overtimeCost, asCurrency>},
    {"/project/assignments/assignment/overtimework", assignmentField<&MpxAssignment::overtimeWork, asDuration>},
    {"/project/assignments/assignment/percentworkcomplete",
     assignmentField<&MpxAssignment::percentWorkComplete, asNumber>},
    {"/project/assignments/assignment/regularwork", assignmentField<&MpxAssignment::regularWork, asDuration>},
    {"/project/assignments/assignment/remainingcost", assignmentField<&MpxAssignment::remainingCost, asCurrency>},
    {"/project/assignments/assignment/remainingovertimecost",
     assignmentField<&MpxAssignment::remainingOvertimeCost, asCurrency>},
    {"/project/assignments/assignment/remainingovertimework",
     assignmentField<&MpxAssignment::remainingOvertimeWork, asDuration>},
    {"/project/assignments/assignment/remainingwork", assignmentField<&MpxAssignment::remainingWork, asDuration>},
    {"/project/assignments/assignment/resourceuid", assignmentField<&MpxAssignment::resourceUid, asInteger>},
    {"/project/assignments/assignment/responsepending", assignmentField<&MpxAssignment::responsePending, asBoolean>},
    {"/project/assignments/assignment/resume", assignmentField<&MpxAssignment::resume, asDate>},
    {"/project/assignments/assignment/start", assignmentField<&MpxAssignment::start, asDate>},
    {"/project/assignments/assignment/startvariance", assignmentSeconds<&MpxAssignment::startVariance>},
    {"/project/assignments/assignment/stop", assignmentField<&MpxAssignment::stop, asDate>},
    {"/project/assignments/assignment/taskuid", assignmentField<&MpxAssignment::taskUid, asInteger>},
    {"/project/assignments/assignment/uid", assignmentField<&MpxAssignment::uid, asInteger>},
    {"/project/assignments/assignment/units", assignmentField<&MpxAssignment::units, asNumber>},
    {"/project/assignments/assignment/updateneeded", assignmentField<&MpxAssignment::updateNeeded, asBoolean>},
    {"/project/assignments/assignment/vac", assignmentField<&MpxAssignment::vac, asNumber>},
    {"/project/assignments/assignment/work", assignmentField<&MpxAssignment::work, asDuration>},
    {"/project/assignments/assignment/workcontour", assignmentField<&MpxAssignment::workContour, asInteger>},
    {"/project/assignments/assignment/workvariance", assignmentField<&MpxAssignment::workVariance, asTruncatedSeconds>},
    {"/project/resources/resource", endResource},
    {"/project/resources/resource/accrueat", storeResourceAccrueAt},
    {"/project/resources/resource/actualcost", resourceField<&MpxResource::actualCost, asCurrency>},
    {"/project/resources/resource/actualovertimecost", resourceField<&MpxResource::actualOvertimeCost, asCurrency>},
    {"/project/resources/resource/actualovertimework", resourceField<&MpxResource::actualOvertimeWork, asDuration>},
    {"/project/resources/resource/actualwork", resourceField<&MpxResource::actualWork, asDuration>},
    {"/project/resources/resource/acwp", storeResourceExtraText},
    {"/project/resources/resource/availabilityperiods/availabilityperiod",
     appendToResource<&MpxResource::availabilityPeriods, &ProjectXmlReader::availabilityPeriod>},
    {"/project/resources/resource/availabilityperiods/availabilityperiod/availablefrom",
     availabilityPeriodField<&MpxAvailabilityPeriod::availableFrom, asDate>},
    {"/project/resources/resource/availabilityperiods/availabilityperiod/availableto",
     availabilityPeriodField<&MpxAvailabilityPeriod::availableTo, asDate>},
    {"/project/resources/resource/availabilityperiods/availabilityperiod/availableunits",
     availabilityPeriodField<&MpxAvailabilityPeriod::availableUnits, asNumber>},
    {"/project/resources/resource/availablefrom", resourceField<&MpxResource::availableFrom, asDate>},
    {"/project/resources/resource/availableto", resourceField<&MpxResource::availableTo, asDate>},
    {"/project/resources/resource/baseline", insertResourceBaseline},
    {"/project/resources/resource/baseline/bcwp", resourceBaselineField<&MpxResourceBaseline::bcwp, asCurrency>},
    {"/project/resources/resource/baseline/bcws", resourceBaselineField<&MpxResourceBaseline::bcws, asCurrency>},
    {"/project/resources/resource/baseline/cost", resourceBaselineField<&MpxResourceBaseline::cost, asCurrency>},
    {"/project/resources/resource/baseline/number", resourceBaselineField<&MpxResourceBaseline::number, asInteger>},
    {"/project/resources/resource/baseline/work", resourceBaselineField<&MpxResourceBaseline::work, asDuration>},
    {"/project/resources/resource/bcwp", storeResourceExtraText},
    {"/project/resources/resource/bcws", storeResourceExtraText},
    {"/project/resources/resource/calendaruid", storeResourceCalendar},
    {"/project/resources/resource/canlevel", resourceField<&MpxResource::canLevel, asBoolean>},
    {"/project/resources/resource/code", resourceField<&MpxResource::code, asText>},
    {"/project/resources/resource/cost", resourceField<&MpxResource::cost, asCurrency>},
    {"/project/resources/resource/costperuse", resourceField<&MpxResource::costPerUse, asCurrency>},
    {"/project/resources/resource/costvariance", resourceField<&MpxResource::costVariance, asCurrency>},
    {"/project/resources/resource/cv", storeResourceExtraText},
    {"/project/resources/resource/emailaddress", resourceField<&MpxResource::emailAddress, asText>},
    {"/project/resources/resource/extendedattribute",
     appendToResource<&MpxResource::extendedAttributes, &ProjectXmlReader::attributeValue>},
    {"/project/resources/resource/extendedattribute/durationformat",
     attributeValueField<&MpxExtendedAttributeValue::durationFormat, asDurationFormat>},
    {"/project/resources/resource/extendedattribute/fieldid",
     attributeValueField<&MpxExtendedAttributeValue::fieldId, asInteger>},
    {"/project/resources/resource/extendedattribute/uid",
     attributeValueField<&MpxExtendedAttributeValue::uid, asInteger>},
    {"/project/resources/resource/extendedattribute/value",
     attributeValueField<&MpxExtendedAttributeValue::value, asText>},
    {"/project/resources/resource/extendedattribute/valueid",
     attributeValueField<&MpxExtendedAttributeValue::valueId, asText>},
    {"/project/resources/resource/finish", resourceField<&MpxResource::finish, asDate>},
    {"/project/resources/resource/group", resourceField<&MpxResource::group, asText>},
    {"/project/resources/resource/hyperlink", storeResourceExtraText},
    {"/project/resources/resource/hyperlinkaddress", storeResourceExtraText},
    {"/project/resources/resource/hyperlinksubaddress", storeResourceExtraText},
    {"/project/resources/resource/id", resourceField<&MpxResource::id, asInteger>},
    {"/project/resources/resource/initials", resourceField<&MpxResource::initials, asText>},
    {"/project/resources/resource/isgeneric", resourceField<&MpxResource::isGeneric, asBoolean>},
    {"/project/resources/resource/isinactive", resourceField<&MpxResource::isInactive, asBoolean>},
    {"/project/resources/resource/isnull", storeResourceExtraText},
    {"/project/resources/resource/materiallabel", resourceField<&MpxResource::materialLabel, asText>},
    {"/project/resources/resource/maxunits", resourceField<&MpxResource::maxUnits, asNumber>},
    {"/project/resources/resource/name", resourceField<&MpxResource::name, asText>},
    {"/project/resources/resource/notes", resourceField<&MpxResource::notes, asText>},
    {"/project/resources/resource/ntaccount", resourceField<&MpxResource::ntAccount, asText>},
    {"/project/resources/resource/outlinecode",
     appendToResource<&MpxResource::outlineCodes, &ProjectXmlReader::outlineCodeValue>},
    {"/project/resources/resource/outlinecode/fieldid", outlineCodeValueField<&MpxOutlineCodeValue::fieldId, asText>},
    {"/project/resources/resource/outlinecode/uid", outlineCodeValueField<&MpxOutlineCodeValue::uid, asInteger>},
    {"/project/resources/resource/outlinecode/valueid",
     outlineCodeValueField<&MpxOutlineCodeValue::valueId, asInteger>},
    {"/project/resources/resource/overallocated", resourceField<&MpxResource::overallocated, asBoolean>},
    {"/project/resources/resource/overtimecost", resourceField<&MpxResource::overtimeCost, asCurrency>},
    {"/project/resources/resource/overtimerate", resourceRateAmount<&MpxResource::overtimeRate>},
    {"/project/resources/resource/overtimerateformat", resourceRateUnit<&MpxResource::overtimeRate>},
    {"/project/resources/resource/overtimework", resourceField<&MpxResource::overtimeWork, asDuration>},
    {"/project/resources/resource/peakunits", resourceField<&MpxResource::peakUnits, asNumber>},
    {"/project/resources/resource/percentworkcomplete", resourceField<&MpxResource::percentWorkComplete, asNumber>},
    {"/project/resources/resource/phonetics", resourceField<&MpxResource::phonetics, asText>},
    {"/project/resources/resource/rates/rate", appendToResource<&MpxResource::rates, &ProjectXmlReader::rateEntry>},
    {"/project/resources/resource/rates/rate/costperuse", rateEntryField<&MpxRateTableEntry::costPerUse, asCurrency>},
    {"/project/resources/resource/rates/rate/overtimerate", rateEntryAmount<&MpxRateTableEntry::overtimeRate>},
    {"/project/resources/resource/rates/rate/overtimerateformat", rateEntryUnit<&MpxRateTableEntry::overtimeRate>},
    {"/project/resources/resource/rates/rate/ratesfrom", rateEntryField<&MpxRateTableEntry::ratesFrom, asDate>},
    {"/project/resources/resource/rates/rate/ratesto", rateEntryField<&MpxRateTableEntry::ratesTo, asDate>},
    {"/project/resources/resource/rates/rate/ratetable", rateEntryField<&MpxRateTableEntry::rateTable, asInteger>},
    {"/project/resources/resource/rates/rate/standardrate", rateEntryAmount<&MpxRateTableEntry::standardRate>},
    {"/project/resources/resource/rates/rate/standardrateformat", rateEntryUnit<&MpxRateTableEntry::standardRate>},
    {"/project/resources/resource/regularwork", resourceField<&MpxResource::regularWork, asDuration>},
    {"/project/resources/resource/remainingcost", resourceField<&MpxResource::remainingCost, asCurrency>},
    {"/project/resources/resource/remainingovertimecost",
     resourceField<&MpxResource::remainingOvertimeCost, asCurrency>},
    {"/project/resources/resource/remainingovertimework",
     resourceField<&MpxResource::remainingOvertimeWork, asDuration>},
    {"/project/resources/resource/remainingwork", resourceField<&MpxResource::remainingWork, asDuration>},
    {"/project/resources/resource/standardrate", resourceRateAmount<&MpxResource::standardRate>},
    {"/project/resources/resource/standardrateformat", resourceRateUnit<&MpxResource::standardRate>},
    {"/project/resources/resource/start", resourceField<&MpxResource::start, asDate>},
    {"/project/resources/resource/sv", storeResourceExtraText},
    {"/project/resources/resource/type", resourceField<&MpxResource::type, asInteger>},
    {"/project/resources/resource/uid", resourceField<&MpxResource::uid, asInteger>},
    {"/project/resources/resource/work", resourceField<&MpxResource::work, asDuration>},
    {"/project/resources/resource/workgroup", storeResourceExtraText},
    {"/project/resources/resource/workvariance", resourceField<&MpxResource::workVariance, asTruncatedSeconds>},
    {"/project/tasks/task", endTask},
    {"/project/tasks/task/actualcost", taskField<&MpxTask::actualCost, asCurrency>},
    {"/project/tasks/task/actualduration", taskField<&MpxTask::actualDuration, asDuration>},
    {"/project/tasks/task/actualfinish", taskField<&MpxTask::actualFinish, asDate>},
    {"/project/tasks/task/actualovertimecost", taskField<&MpxTask::actualOvertimeCost, asCurrency>},
    {"/project/tasks/task/actualovertimework", taskField<&MpxTask::actualOvertimeWork, asDuration>},
    {"/project/tasks/task/actualstart", taskField<&MpxTask::actualStart, asDate>},
    {"/project/tasks/task/actualwork", taskField<&MpxTask::actualWork, asDuration>},
    {"/project/tasks/task/acwp", storeTaskExtraText},
    {"/project/tasks/task/baseline", insertTaskBaseline},
    {"/project/tasks/task/baseline/bcwp", taskBaselineField<&MpxTaskBaseline::bcwp, asCurrency>},
    {"/project/tasks/task/baseline/bcws", taskBaselineField<&MpxTaskBaseline::bcws, asCurrency>},
    {"/project/tasks/task/baseline/cost", taskBaselineField<&MpxTaskBaseline::cost, asCurrency>},
    {"/project/tasks/task/baseline/duration", taskBaselineField<&MpxTaskBaseline::duration, asDuration>},
    {"/project/tasks/task/baseline/durationformat",
     taskBaselineField<&MpxTaskBaseline::durationFormat, asDurationFormat>},
    {"/project/tasks/task/baseline/estimatedduration",
     taskBaselineField<&MpxTaskBaseline::estimatedDuration, asBoolean>},
    {"/project/tasks/task/baseline/finish", taskBaselineField<&MpxTaskBaseline::finish, asDate>},
    {"/project/tasks/task/baseline/interim", taskBaselineField<&MpxTaskBaseline::interim, asBoolean>},
    {"/project/tasks/task/baseline/number", taskBaselineField<&MpxTaskBaseline::number, asInteger>},
    {"/project/tasks/task/baseline/start", taskBaselineField<&MpxTaskBaseline::start, asDate>},
    {"/project/tasks/task/baseline/work", taskBaselineField<&MpxTaskBaseline::work, asDuration>},
    {"/project/tasks/task/bcwp", storeTaskExtraText},
    {"/project/tasks/task/bcws", storeTaskExtraText},
    {"/project/tasks/task/calendaruid", storeTaskExtraText},
    {"/project/tasks/task/constraintdate", taskField<&MpxTask::constraintDate, asDate>},
    {"/project/tasks/task/constrainttype", storeTaskConstraintType},
    {"/project/tasks/task/contact", taskField<&MpxTask::contact, asText>},
    {"/project/tasks/task/cost", taskField<&MpxTask::cost, asCurrency>},
    {"/project/tasks/task/createdate", taskField<&MpxTask::createDate, asDate>},
    {"/project/tasks/task/critical", taskField<&MpxTask::critical, asBoolean>},
    {"/project/tasks/task/cv", storeTaskExtraText},
    {"/project/tasks/task/deadline", taskField<&MpxTask::deadline, asDate>},
    {"/project/tasks/task/duration", taskField<&MpxTask::duration, asDuration>},
    {"/project/tasks/task/durationformat", storeTaskDurationFormat},
    {"/project/tasks/task/earlyfinish", taskField<&MpxTask::earlyFinish, asDate>},
    {"/project/tasks/task/earlystart", taskField<&MpxTask::earlyStart, asDate>},
    {"/project/tasks/task/earnedvaluemethod", taskField<&MpxTask::earnedValueMethod, asBoolean>},
    {"/project/tasks/task/effortdriven", taskField<&MpxTask::effortDriven, asBoolean>},
    {"/project/tasks/task/estimated", taskField<&MpxTask::estimated, asBoolean>},
    {"/project/tasks/task/extendedattribute",
     appendToTask<&MpxTask::extendedAttributes, &ProjectXmlReader::attributeValue>},
    {"/project/tasks/task/extendedattribute/durationformat",
     attributeValueField<&MpxExtendedAttributeValue::durationFormat, asDurationFormat>},
    {"/project/tasks/task/extendedattribute/fieldid",
     attributeValueField<&MpxExtendedAttributeValue::fieldId, asInteger>},
    {"/project/tasks/task/extendedattribute/uid", attributeValueField<&MpxExtendedAttributeValue::uid, asInteger>},
    {"/project/tasks/task/extendedattribute/value", attributeValueField<&MpxExtendedAttributeValue::value, asText>},
    {"/project/tasks/task/extendedattribute/valueid", attributeValueField<&MpxExtendedAttributeValue::valueId, asText>},
    {"/project/tasks/task/externaltask", storeTaskExtraText},
    {"/project/tasks/task/externaltaskproject", storeTaskExtraText},
    {"/project/tasks/task/finish", taskField<&MpxTask::finish, asDate>},
    {"/project/tasks/task/finishvariance", taskSeconds<&MpxTask::finishVariance>},
    {"/project/tasks/task/fixedcost", taskField<&MpxTask::fixedCost, asCurrency>},
    {"/project/tasks/task/fixedcostaccrual", storeTaskFixedCostAccrual},
    {"/project/tasks/task/freeslack", taskSeconds<&MpxTask::freeSlack>},
    {"/project/tasks/task/hidebar", taskField<&MpxTask::hideBar, asBoolean>},
    {"/project/tasks/task/hyperlink", storeTaskExtraText},
    {"/project/tasks/task/hyperlinkaddress", storeTaskExtraText},
    {"/project/tasks/task/hyperlinksubaddress", storeTaskExtraText},
    {"/project/tasks/task/id", taskField<&MpxTask::id, asInteger>},
    {"/project/tasks/task/ignoreresourcecalendar", storeTaskExtraText},
    {"/project/tasks/task/isnull", storeTaskExtraText},
    {"/project/tasks/task/issubproject", storeTaskExtraText},
    {"/project/tasks/task/issubprojectreadonly", storeTaskExtraText},
    {"/project/tasks/task/latefinish", taskField<&MpxTask::lateFinish, asDate>},
    {"/project/tasks/task/latestart", taskField<&MpxTask::lateStart, asDate>},
    {"/project/tasks/task/levelassignments", taskField<&MpxTask::levelAssignments, asBoolean>},
    {"/project/tasks/task/levelingcansplit", taskField<&MpxTask::levelingCanSplit, asBoolean>},
    {"/project/tasks/task/levelingdelay", taskSeconds<&MpxTask::levelingDelay>},
    {"/project/tasks/task/milestone", taskField<&MpxTask::milestone, asBoolean>},
    {"/project/tasks/task/name", taskField<&MpxTask::name, asText>},
    {"/project/tasks/task/notes", taskField<&MpxTask::notes, asText>},
    {"/project/tasks/task/outlinecode", appendToTask<&MpxTask::outlineCodes, &ProjectXmlReader::outlineCodeValue>},
    {"/project/tasks/task/outlinecode/fieldid", outlineCodeValueField<&MpxOutlineCodeValue::fieldId, asText>},
    {"/project/tasks/task/outlinecode/uid", outlineCodeValueField<&MpxOutlineCodeValue::uid, asInteger>},
    {"/project/tasks/task/outlinecode/valueid", outlineCodeValueField<&MpxOutlineCodeValue::valueId, asInteger>},
    {"/project/tasks/task/outlinelevel", taskField<&MpxTask::outlineLevel, asInteger>},
    {"/project/tasks/task/outlinenumber", taskField<&MpxTask::outlineNumber, asText>},
    {"/project/tasks/task/overallocated", taskField<&MpxTask::overallocated, asBoolean>},
    {"/project/tasks/task/overtimecost", taskField<&MpxTask::overtimeCost, asCurrency>},
    {"/project/tasks/task/overtimework", taskField<&MpxTask::overtimeWork, asDuration>},
    {"/project/tasks/task/percentcomplete", taskField<&MpxTask::percentComplete, asNumber>},
    {"/project/tasks/task/percentworkcomplete", taskField<&MpxTask::percentWorkComplete, asNumber>},
    {"/project/tasks/task/physicalpercentcomplete", taskField<&MpxTask::physicalPercentComplete, asNumber>},
    {"/project/tasks/task/predecessorlink", appendToTask<&MpxTask::predecessors, &ProjectXmlReader::relation>},
    {"/project/tasks/task/predecessorlink/crossproject", relationField<&MpxRelation::crossProject, asBoolean>},
    {"/project/tasks/task/predecessorlink/crossprojectname", relationField<&MpxRelation::crossProjectName, asText>},
    {"/project/tasks/task/predecessorlink/lagformat", relationField<&MpxRelation::lagFormat, asDurationFormat>},
    {"/project/tasks/task/predecessorlink/linklag", storeLinkLag},
    {"/project/tasks/task/predecessorlink/predecessoruid", relationField<&MpxRelation::predecessorUid, asInteger>},
    {"/project/tasks/task/predecessorlink/type", relationField<&MpxRelation::type, asInteger>},
    {"/project/tasks/task/preleveledfinish", taskField<&MpxTask::preleveledFinish, asDate>},
    {"/project/tasks/task/preleveledstart", taskField<&MpxTask::preleveledStart, asDate>},
    {"/project/tasks/task/priority", taskField<&MpxTask::priority, asLow16Bits>},
    {"/project/tasks/task/recurring", nullptr},
    {"/project/tasks/task/regularwork", taskField<&MpxTask::regularWork, asDuration>},
    {"/project/tasks/task/remainingcost", taskField<&MpxTask::remainingCost, asCurrency>},
    {"/project/tasks/task/remainingduration", taskField<&MpxTask::remainingDuration, asDuration>},
    {"/project/tasks/task/remainingovertimecost", taskField<&MpxTask::remainingOvertimeCost, asCurrency>},
    {"/project/tasks/task/remainingovertimework", taskField<&MpxTask::remainingOvertimeWork, asDuration>},
    {"/project/tasks/task/remainingwork", taskField<&MpxTask::remainingWork, asDuration>},
    {"/project/tasks/task/resume", taskField<&MpxTask::resume, asDate>},
    {"/project/tasks/task/resumevalid", storeTaskExtraText},
    {"/project/tasks/task/rollup", taskField<&MpxTask::rollup, asBoolean>},
    {"/project/tasks/task/start", taskField<&MpxTask::start, asDate>},
    {"/project/tasks/task/startvariance", taskSeconds<&MpxTask::startVariance>},
    {"/project/tasks/task/stop", taskField<&MpxTask::stop, asDate>},
    {"/project/tasks/task/subprojectname", storeTaskExtraText},
    {"/project/tasks/task/summary", taskField<&MpxTask::summary, asBoolean>},
    {"/project/tasks/task/totalslack", taskSeconds<&MpxTask::totalSlack>},
    {"/project/tasks/task/type", taskField<&MpxTask::type, asInteger>},
    {"/project/tasks/task/uid", taskField<&MpxTask::uid, asInteger>},
    {"/project/tasks/task/wbs", taskField<&MpxTask::wbs, asText>},
    {"/project/tasks/task/wbslevel", taskField<&MpxTask::wbsLevel, asLow16Bits>},
    {"/project/tasks/task/work", taskField<&MpxTask::work, asDuration>},
    {"/project/tasks/task/workvariance", taskField<&MpxTask::workVariance, asTruncatedSeconds>},
};
// A new entry goes where its bytes put it, not beside related fields. `actualwork` stands before
// `acwp` because t is less than w at the third letter, and `ratesto` before `ratetable` because s
// is less than t at the fifth. A misplaced entry stops the build here. The check covers the paths
// only: a wrong field or parser of a fitting type passes unnoticed.
static_assert(isSortedByPath(endHandlers) && pathsAreLowerCase(endHandlers));

}  // namespace

// The tables have internal linkage, so other source files reach them only through these two
// functions. The span refers to the array without copying it. The array has static storage
// duration, so the span stays valid as long as the program runs, and the caller has nothing to
// free.
std::span<const ProjectXmlStartHandler> projectXmlTaskStartHandlers() { return startHandlers; }

// The span takes its length from the array, so entries can be added without changing a count.
// Callers must keep to the sorted order for their search and must test the handler before calling
// it, because the entry for Recurring holds a null pointer.
std::span<const ProjectXmlEndHandler> projectXmlTaskEndHandlers() { return endHandlers; }

}  // namespace mpp
