#pragma once
// The layouts section: one "layout" element per view configuration of the
// project, in the project's order. The file's own attributes (name, uuid,
// active flag, scheduling options, table rows, relationship switches, view
// kind) come first; the layout writes and reads the rest of the element itself.
//
//   <layouts>
//     <layout name="Default Layout" uuid="..." active="true" status_on_master="false" ignore_actuals="false"
//             ignore_data_date="true" status_on_current="true" retained_logic="true" progress_override="false"
//             contiguous="true" interruptible="false" work_remaining="false" auto_row_sizing="false"
//             custom_row_size="18" row_font="face: ...;" row_foreground="rgb(0, 0, 0)" ... layout_style="bar"
//             track_newest="true">...</layout>
//   </layouts>

#include "native/formatversion.h"
#include "projectmanager.h"

#include <tinyxml2.h>

namespace prj_convert {

// Appends "layouts" to the root. Clears each layout's modified flag (the
// layout's own writer does).
void serializeLayouts(tinyxml2::XMLElement* root, const schedule::ProjectManager& project);

// Reads the root's "layouts" into the project, which is expected to hold no
// layout yet (the reader fills a new project). Files before 0.25 are not read
// ("<layouts> not loaded", false); without the element nothing changes. A
// layout that cannot read itself stops the reading ("<layout> not self
// loaded", false) with the layouts before it kept. The last accepted layout
// marked active becomes active. A value that does not convert, in the
// file's attributes or in the layout's own, throws conversion_error naming
// the attribute, its element and line, ending the load.
bool deserializeLayouts(const tinyxml2::XMLElement* root, schedule::ProjectManager& project, FormatVersion version);

}  // namespace prj_convert
