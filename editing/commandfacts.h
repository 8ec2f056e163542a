#pragma once
// What is fixed about each undoable command class, in one place: the label
// the Undo and Redo items name it by, whether it carries a validity flag, the
// reasons of the updates it sends, and the sentence it logs when it refuses
// to run. Commands read their texts from here, so that a text searched for
// elsewhere (the Cancel Update handler looks for kBeginUpdateLabel in the
// history) is written once.
//
//   const CommandFacts& facts = commandFacts(CommandClass::RelationshipDelete);
//   LOG(ERROR) << facts.doFailure;          // "Invalid data in relationship delete command Do"

#include <cstddef>
#include <span>

namespace editing {

// Every command class of the program.
enum class CommandClass {
  ActivityManip,
  ActivityCreate,
  CreateRelatedActivity,
  ActivityDelete,
  RelationshipCreate,
  RelationshipManip,
  BulkRelationshipManip,
  RelationshipDelete,
  ActivityUDFManip,
  UdfLibraryManip,
  UdfLibraryAdd,
  MultiActivityCodeAssign,
  ActivityCodesManip,
  ChangeNetworkLine,
  ResourcesManip,
  ResourceAssignmentsManip,
  PasteActivity,
  CostAccountManip,
  FillCell,
  CopyCellsTo,
  UpdateOnSched,
  LooseTextCreate,
  LooseTextDelete,
  LooseTextManip,
  LooseImageCreate,
  LooseImageDelete,
  LooseImageMove,
  LooseImageResize,
  BeginUpdate,
  EndUpdate,
  RenumberActivities,
};

// How a class's label comes about.
enum class LabelKind {
  // Always `label`.
  Fixed,
  // `label` or `otherLabel`, chosen from the command's data.
  OneOfTwo,
  // `label`, a text of the command's data, `otherLabel` and, for some, a
  // further text.
  Built,
};

struct CommandFacts {
  CommandClass commandClass;
  // The class's name, as its log lines name it.
  const char* className;
  LabelKind labelKind;
  const char* label;
  // Null for a fixed label.
  const char* otherLabel;
  // Whether the class keeps a validity flag, which a failed check may clear
  // for good.
  bool validityFlag;
  // The reasons of the updates of Do and of Undo; null where the class's
  // reasons are not fixed here.
  const char* doReason;
  const char* undoReason;
  // The ERROR sentences of a refused Do and Undo; null for none.
  const char* doFailure;
  const char* undoFailure;
  // Whether those refusals clear the validity flag.
  bool failureClearsFlag;
};

// "Begin Update": the label of the command that begins a schedule update, and
// what the Cancel Update handler looks for in the command history.
inline constexpr char kBeginUpdateLabel[] = "Begin Update";

// All classes, in CommandClass order.
std::span<const CommandFacts> allCommandFacts();
const CommandFacts& commandFacts(CommandClass commandClass);

}  // namespace editing
