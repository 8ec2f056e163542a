#pragma once
// The developer's comparison of a schedule imported from P6 with the CPM
// dates computed here: the table shows each computed date and float beside
// the value the XER import kept in its "(XER)" field, and a cell colour rule
// per field paints both cells dark red on light red where they differ and
// dark green on light green where they agree.
//
//   showXerDifferences(*schedule, *layout);
//   layout->getTableManager().getColumns();   // "Topological\nIndex", "ID", ..., "Early Start\n(XER)", ...
//
// No display needed.

#include "layout/colour.h"

namespace schedule {
class ActivityManager;
class Layout;
}  // namespace schedule

namespace orvanto {

// The colours of a difference and of an agreement.
inline const schedule::rgb_t kXerDifferentText(156 / 255.0, 0.0, 6 / 255.0, 1.0);
inline const schedule::rgb_t kXerDifferentFill(1.0, 199 / 255.0, 206 / 255.0, 1.0);
inline const schedule::rgb_t kXerEqualText(0.0, 97 / 255.0, 0.0, 1.0);
inline const schedule::rgb_t kXerEqualFill(198 / 255.0, 239 / 255.0, 206 / 255.0, 1.0);

// Gives the layout's table the topological index, ID, description and
// original duration, then for each of Early Start, Early Finish, Late Start,
// Late Finish, Free Float and Total Float whose "(XER)" field the schedule
// has, the computed column and the field's column, with the rule
// "XER <field> Differences" (a rule of that name already there is
// replaced). The layout then sorts by the topological index alone.
void showXerDifferences(const schedule::ActivityManager& schedule, schedule::Layout& layout);

}  // namespace orvanto
