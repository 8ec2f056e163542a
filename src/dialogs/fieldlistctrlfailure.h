#pragma once
// The lookups of a FieldListCtrl that find nothing: each logs its sentence at
// ERROR and throws std::runtime_error with the same sentence in lower case,
// without the control's name.

namespace orvanto {

enum class LookupFailure {
  NoRow,
  IndexPastEnd,
  NoColumn,
  NoColumnDefinition,
  NoSelection,
  SelectedRowGone,
  ControlNotFound,
};

[[noreturn]] void refuseLookup(LookupFailure failure);

}  // namespace orvanto
