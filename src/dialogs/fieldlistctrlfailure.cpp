/*
 * Turns a failed lookup into one logged error and one exception. refuseLookup gets both wordings
 * from sentencesOf, logs the longer and throws the shorter, so what callers see in the log and in
 * what() stays paired per LookupFailure value.
 */
#include "dialogs/fieldlistctrlfailure.h"

#include <glog/logging.h>

#include <stdexcept>

namespace orvanto {

namespace {

struct Sentences {
  const char* logged;
  const char* thrown;
};

// Each case returns its own pair except ControlNotFound, which breaks to the return at the end;
// that return also answers for a value outside the enumeration, so the function never runs off its
// end.
Sentences sentencesOf(LookupFailure failure) {
  switch (failure) {
    case LookupFailure::NoRow:
      return {"no row with the specified id exists in this FieldListCtrl", "no row with the specified id exists"};
    case LookupFailure::IndexPastEnd:
      return {"index requested higher than highest index in this FieldListCtrl",
              "index requested higher than highest index"};
    case LookupFailure::NoColumn:
      return {"No column with the specified id exists in this FieldListCtrl", "no column with the specified id exists"};
    case LookupFailure::NoColumnDefinition:
      return {"No column definition with the specified id in this FieldListCtrl",
              "no column definition with the specified id"};
    case LookupFailure::NoSelection:
      return {"No selected row in this FieldListCtrl", "no selected row"};
    case LookupFailure::SelectedRowGone:
      return {"The row marked as selected doesn't exist in this FieldListCtrl",
              "the row marked as selected doesn't exist"};
    case LookupFailure::ControlNotFound:
      break;
  }
  return {"Could not locate control in this FieldListCtrl", "could not locate control"};
}

}  // namespace

void refuseLookup(LookupFailure failure) {
  // Logged before the throw, so the line appears even when a caller swallows the exception.
  const Sentences sentences = sentencesOf(failure);
  LOG(ERROR) << sentences.logged;
  throw std::runtime_error(sentences.thrown);
}

}  // namespace orvanto
