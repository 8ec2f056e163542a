#pragma once
// Out-of-sequence progress under retained logic: the replacement
// relationships that keep an unfinished predecessor holding back the first
// unfinished activities beyond finished work.
//
// For every relationship o out of an unfinished activity into a finished one,
// the walk follows the relationships out of finished activities until it
// reaches relationships c into unfinished ones; each such c gives a
// replacement from o's predecessor to c's successor, its type taken from o's
// predecessor side and c's successor side, its lag what is left of both lags
// once the working time already elapsed is taken off:
//
//   A --FS--> B (finished) --FS--> C      gives   A --FS--> C
//
// Each (o, relationship) pair is walked at most once, so the replacements do
// not depend on the order of anyone's relationship lists.

#include "engine/run.h"

#include <cstdint>
#include <vector>

namespace schedule::engine {

struct Replacement {
  RunRelationship relationship;
  std::int32_t outOfSequence;  // the number of o, which it stands in for
  std::int32_t reached;        // the number of c, which it stands in for too
};

// The replacements of a run of the stored relationships (status on current
// under retained logic only; none otherwise), in the order the walk makes
// them: activities in store order, each one's relationships in list order,
// breadth first. The same replacement can come more than once, by different
// routes.
std::vector<Replacement> findReplacements(Run& run);

}  // namespace schedule::engine
