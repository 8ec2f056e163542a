#pragma once
// The activity table of a layout, beside the bar chart: which columns it shows
// and in which order, under which header labels and widths, in which font and
// colours, with which header alignment, and how far each nesting level of
// grouped rows is indented.
//
//   schedule::TableManager table;                                  // ID, Description, Original Duration, Start, Finish
//   table.getTableWidth(shownCodeCount);                           // what the table panel is sized to
//   table.insertColumnBefore(dragged, dropTarget);                 // the header drag
//   table.setColumnAt(resized, index);                             // the header resize
//   table.serialize(layoutElement);                                // <columns ...><column .../>...</columns>
//   table.deserialize(layoutElement, 307, &storepoint, &project);  // file format 3.7
//
// Entries are found by TableColumn equality: the same column object, label,
// width and flag. Copies of a table share the column objects of their entries
// (columns are immutable). GUI thread only.

#include "columns/column.h"
#include "layout/alignment.h"
#include "layout/colour.h"
#include "layout/font.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tinyxml2 {
class XMLElement;
class XMLNode;
}  // namespace tinyxml2

namespace schedule {

class ProjectManager;
class Storepoint;

class TableManager {
 public:
  // ID 50, Description 200, "Original\nDuration" 65, Start (current start) 65
  // and Finish (current finish) 65; background 0.925 grey, text 0.451 grey, the
  // default font, 5 pixels per nesting level, headers centred both ways.
  TableManager();

  const std::vector<TableColumn>& getColumns() const { return columns; }
  const rgb_t& getBackgroundColor() const { return backgroundColor; }
  void setBackgroundColor(const rgb_t& colour) { backgroundColor = colour; }
  const font_t& getFont() const { return font; }
  void setFont(const font_t& tableFont) { font = tableFont; }
  const rgb_t& getFontColor() const { return fontColor; }
  void setFontColor(const rgb_t& colour) { fontColor = colour; }
  // Pixels of indentation per nesting level. Kept in memory only: never written.
  std::int32_t getNestPadding() const { return nestPadding; }
  void setNestPadding(std::int32_t padding) { nestPadding = padding; }
  VAlign getVerticalAlign() const { return verticalAlign; }
  void setVerticalAlign(VAlign align) { verticalAlign = align; }
  HAlign getHorizontalAlign() const { return horizontalAlign; }
  void setHorizontalAlign(HAlign align) { horizontalAlign = align; }

  // depth × nest padding + the widths of all entries (flagged ones too) + 1.
  // `depth` is the number of activity codes that group the rows.
  std::int64_t getTableWidth(int depth) const;

  // Printing splits the table across pages with these two. The widths of the
  // entries from the first on are added until the sum reaches `width` or the
  // entries run out: the sum, and how many were added (at least one unless the
  // table is empty).
  std::int64_t getColumnsWidthUpTo(int width) const;
  std::size_t getColumnCountUpTo(int width) const;

  // Appends a copy; always true.
  bool addColumn(const TableColumn& entry);
  // Insert `entry` in front of / right behind the first entry equal to
  // `reference`. A reference that is not in the table is logged and refused
  // (false), the table unchanged.
  bool insertColumnBefore(const TableColumn& entry, const TableColumn& reference);
  bool insertColumnAfter(const TableColumn& entry, const TableColumn& reference);
  // Overwrites the entry at `index` (column, label, width and flag). An index
  // that is not below the number of entries answers false.
  bool setColumnAt(const TableColumn& entry, std::size_t index);
  // Swap the first entry equal to `entry` with its neighbour. False, the table
  // unchanged, for the first entry moved up or the last moved down; an entry
  // that is not in the table is logged and refused.
  bool moveColumnUp(const TableColumn& entry);
  bool moveColumnDown(const TableColumn& entry);
  // Erases the first equal entry; false when there is none.
  bool removeColumn(const TableColumn& entry);

  // Appends <columns background_color=".." font_color=".." font=".."
  // vertical_align=".." horizontal_align=".."> with one <column label=".."
  // width=".." data=".."/> per entry whose flag is false, in table order, as the
  // last child of `parent`. The nest padding is not written. A null parent, or
  // one outside a document, is logged and refused.
  bool serialize(tinyxml2::XMLNode* parent) const;

  // Reads the child "columns" of `element` (else the older "tablemanager", else
  // `element` itself). `fileVersion` is the file's format version as
  // major × 100 + minor; it switches on the handling of older content: font
  // sizes not in points (0.30 and older, unless "use_point_sizing" is present),
  // "~" for line breaks in labels (before 0.30), "Early Start"/"Early Finish"
  // for the current dates (before 0.53), and legacy column names (before 3.7).
  //
  // Settings whose attributes are absent keep their values: colours, font, nest
  // padding and alignments. A font given neither as "font" nor as the older
  // child "clcfont" is kept, and only a font read from the file is rescaled. An
  // alignment text the alignment reader rejects (it logs) sets top / center.
  //
  // When at least one column element exists the entries are replaced by what
  // resolves: the column name against makeAvailableColumns(project, storepoint,
  // with variance columns, without the topological index), else as a legacy
  // name with the storepoint's activity code of that name and its resources.
  // An element that names no column or resolves to nothing is logged and
  // skipped; a missing label attribute gives the empty label; a width that is
  // absent, not a number, negative, not finite or beyond int32 gives 75, any
  // other drops its fraction. `storepoint` and `project` may be null (no codes,
  // resources or project columns then).
  //
  // A colour or nest padding that does not convert, or a font points text that
  // is not a whole number, throws base::file_error naming the attribute; what was read before
  // stays. Otherwise true.
  bool deserialize(const tinyxml2::XMLElement* element, std::int64_t fileVersion, Storepoint* storepoint,
                   ProjectManager* project);

 private:
  std::vector<TableColumn> columns;
  rgb_t backgroundColor{0.925, 0.925, 0.925, 1.0};
  font_t font;
  rgb_t fontColor{0.451, 0.451, 0.451, 1.0};
  std::int32_t nestPadding = 5;
  VAlign verticalAlign = VAlign::Center;
  HAlign horizontalAlign = HAlign::Center;
};

}  // namespace schedule
