/*
 * Holds a compile-time table with one row per undoable command class and answers lookups into it.
 * A command class's enum value is its row's index, so a lookup is a plain array access with no
 * search. That works only while the rows stand in enum order, which a check at compile time
 * enforces before either accessor can be used. The table is constant and its texts are literals,
 * so both accessors hand out views of the same rows without copying, and nothing has to be set up
 * before the first call.
 */
#include "commandfacts.h"

#include <array>

namespace editing {

namespace {

using enum CommandClass;
using enum LabelKind;

// Rows are filled by position, and several neighbouring fields are plain strings, so the compiler
// does not notice two swapped texts: after the two labels and the validity flag come the Do
// reason, the Undo reason, the Do failure and the Undo failure. A null is meaningful and differs
// by row: ActivityDelete has a failure sentence for Undo only, and UpdateOnSched has no reasons.
// The last flag is true only in rows that also carry a validity flag, but not in all of those:
// RelationshipCreate keeps its flag after a refusal. Built labels carry their own spaces, so "Copy
// ", a text, " to " and a further text join without added blanks.
constexpr std::array<CommandFacts, 31> kFacts{{
    {ActivityManip, "ActivityManipCommand", Fixed, "Activity Change", nullptr, false, "activity manipulation command",
     "activity manipulation command undo", nullptr, nullptr, false},
    {ActivityCreate, "ActivityCreateCommand", Fixed, "New Activity", nullptr, true, "activity create command do",
     "activity create command undo", "Invalid data in activity create command Do",
     "Invalid data in activity create command Undo", true},
    // The label says "Create Activity" when relationships come with it.
    {CreateRelatedActivity, "CreateRelatedActivityCommand", OneOfTwo, "Create Related Activity", "Create Activity",
     true, "create related activity command do", "create related activity command undo",
     "Invalid data in create related activity command Do", "Invalid data in create related activity command Undo",
     true},
    {ActivityDelete, "ActivityDeleteCommand", Fixed, "Delete Activities", nullptr, false, "activity delete command do",
     "activity delete command undo", nullptr, "Null view in delete command", false},
    {RelationshipCreate, "RelationshipCreateCommand", Fixed, "New Relationship(s)", nullptr, true,
     "relationship create command do", "relationship create command undo",
     "Invalid data in relationship create command", "Invalid data in relationship create command Undo", false},
    {RelationshipManip, "RelationshipManipCommand", Fixed, "Change Relationship", nullptr, false,
     "relationship manipulation command do", "relationship manipulation command undo",
     "Invalid view in relationship manip command Do", "Invalid view in relationship manip command Undo", false},
    {BulkRelationshipManip, "BulkRelationshipManipCommand", Fixed, "Change Relationships", nullptr, false,
     "bulk relationship manipulation command do", "bulk relationship manipulation command undo",
     "Invalid view in bulk relationship manip command Do", "Invalid view in bulk relationship manip command Undo",
     false},
    {RelationshipDelete, "RelationshipDeleteCommand", Fixed, "Delete Relationship(s)", nullptr, true,
     "relationship delete command do", "relationship delete command undo",
     "Invalid data in relationship delete command Do", "Invalid data in relationship delete command Undo", true},
    {ActivityUDFManip, "ActivityUDFManipCommand", OneOfTwo, "Activity User Defined Field Change",
     "Activity User Defined Field Clear", false, "activity udf manipulation command",
     "activity udf manipulation command", nullptr, nullptr, false},
    {UdfLibraryManip, "UdfLibraryManipCommand", Fixed, "User Defined Library Change", nullptr, false,
     "udf library manipulation command", "udf library manipulation command", nullptr, nullptr, false},
    {UdfLibraryAdd, "UdfLibraryAddCommand", Fixed, "Add User Defined Field", nullptr, false, "add udf command",
     "add udf command", nullptr, nullptr, false},
    {MultiActivityCodeAssign, "MultiActivityCodeAssignCommand", Fixed, "Activity code assignment", nullptr, false,
     "multiple activity code assignment command do", "multiple activity code assignment command undo", nullptr, nullptr,
     false},
    {ActivityCodesManip, "ActivityCodesManipCommand", Fixed, "Activity Codes modification", nullptr, false,
     "activity codes manipulation command do", "activity codes manipulation command undo", nullptr, nullptr, false},
    {ChangeNetworkLine, "ChangeNetworkLineCommand", Fixed, "Change multiple activity line numbers", nullptr, true,
     "change network line command do", "change network line command undo",
     "Invalid data in change network line command Do", "Invalid data in change network line command Undo", true},
    {ResourcesManip, "ResourcesManipCommand", Fixed, "Resources modification", nullptr, false,
     "resources manipulation command do", "resources manipulation command undo", nullptr, nullptr, false},
    {ResourceAssignmentsManip, "ResourceAssignmentsManipCommand", Fixed, "Modify resource assignments", nullptr, false,
     "resource assignments manipulation command do", "resource assignments manipulation command undo", nullptr, nullptr,
     false},
    {PasteActivity, "PasteActivityCommand", OneOfTwo, "Paste Activity", "Paste Activities", false,
     "paste activity command do", "paste activity command undo", nullptr, nullptr, false},
    {CostAccountManip, "CostAccountManipCommand", Fixed, "Cost Account Change(s)", nullptr, false,
     "cost account manipulation command do", "cost account manipulation command undo", nullptr, nullptr, false},
    {FillCell, "FillCellCommand", Built, "Fill Cell (", ")", true, "fill cell command do", "fill cell command undo",
     "Invalid fill cell command", "Invalid fill cell command", false},
    {CopyCellsTo, "CopyCellsToCommand", Built, "Copy ", " to ", true, "copy cells to command do",
     "copy cells to command undo", "Invalid copy cells to command", "Invalid copy cells to command", false},
    // Sends the view's default update: no reason of its own.
    {UpdateOnSched, "UpdateOnSchedCommand", Fixed, "Update on Schedule", nullptr, false, nullptr, nullptr, nullptr,
     nullptr, false},
    {LooseTextCreate, "LooseTextCreateCommand", Fixed, "Insert text", nullptr, true, "loose text create command do",
     "loose text create command undo", "Invalid loose text create command", "Invalid loose text create command", false},
    {LooseTextDelete, "LooseTextDeleteCommand", Fixed, "Delete text", nullptr, true, "loose text delete command do",
     "loose text delete command undo", "Invalid loose text delete command", "Invalid loose text delete command", false},
    {LooseTextManip, "LooseTextManipCommand", Fixed, "Change text", nullptr, true, "loose text manipulation command do",
     "loose text manipulation command undo", "Invalid loose text manip command", "Invalid loose text manip command",
     false},
    {LooseImageCreate, "LooseImageCreateCommand", Fixed, "Insert image", nullptr, true, "loose image create command do",
     "loose image create command undo", "Invalid loose image create command", "Invalid loose image create command",
     false},
    {LooseImageDelete, "LooseImageDeleteCommand", Fixed, "Delete image", nullptr, true, "loose image delete command do",
     "loose image delete command undo", "Invalid loose image delete command", "Invalid loose image delete command",
     false},
    {LooseImageMove, "LooseImageMoveCommand", Fixed, "Move image", nullptr, true, "loose image manipulation command do",
     "loose image manipulation command undo", "Invalid loose image move command", "Invalid loose image manip command",
     false},
    {LooseImageResize, "LooseImageResizeCommand", Fixed, "Resize Image", nullptr, true, "loose image size command do",
     "loose image size command undo", "Invalid loose image resize command", "Invalid loose image resize command",
     false},
    {BeginUpdate, "BeginUpdateCommand", Fixed, kBeginUpdateLabel, nullptr, false, "begin update command do",
     "begin update command undo", nullptr, nullptr, false},
    {EndUpdate, "EndUpdateCommand", Fixed, "End Update", nullptr, false, "end update command do",
     "end update command undo", nullptr, nullptr, false},
    {RenumberActivities, "RenumberActivitiesCommand", Fixed, "Renumber Activities", nullptr, false,
     "renumber activities command do", "renumber activities command undo", nullptr, nullptr, false},
}};

// Being constexpr lets the assertion below run it during compilation, so a misplaced row stops the
// build instead of giving a command another class's label and log texts at run time.
constexpr bool inEnumOrder() {
  // The bound is the declared array size, not the number of rows written. With one row too few,
  // the last element is zero-filled and its class reads as ActivityManip, value 0, which does not
  // match index 30, so the check fails there too.
  for (std::size_t at = 0; at < kFacts.size(); ++at) {
    // RelationshipDelete is the eighth enumerator, value 7, and has to be found at index 7. If the
    // FillCell and CopyCellsTo rows were exchanged, index 18 would hold value 19 and the answer
    // would be false.
    if (static_cast<std::size_t>(kFacts[at].commandClass) != at) return false;
  }
  return true;
}
// This covers the rows in the table, not the enumerators. A class added at the end of the enum
// therefore needs both its row and a larger array size in the same change; a class inserted in the
// middle needs its row at the same place.
static_assert(inEnumOrder(), "commandFacts indexes the table by CommandClass");

}  // namespace

// The span points into the static table, so it stays valid for the whole run, and a position in it
// equals the enum value of the row found there.
std::span<const CommandFacts> allCommandFacts() { return kFacts; }

// The index is not range-checked, so the argument has to be one of the declared enumerators, not a
// number cast from elsewhere. The reference stays valid for the whole run and can be kept. Callers
// need to test the optional texts for null before they print or compare them.
const CommandFacts& commandFacts(CommandClass commandClass) { return kFacts[static_cast<std::size_t>(commandClass)]; }

}  // namespace editing
