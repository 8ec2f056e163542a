// The Columns page's lists: the search over the available columns, and the
// commands on the shown entries, each acting on the selected row by its index.
#include "dialogs/formatcolumns.h"

#include "dialogs/columnsettings.h"
#include "dialogs/dialogseam.h"
#include "layout/columnsearch.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/srchctrl.h>
#include <wx/translation.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace orvanto {

namespace {

using Entries = std::vector<schedule::TableColumn>;

// The table has no setter for all its entries; writing by index keeps its
// other settings. Which of two equal entries a removal takes does not
// matter: every index is written afterwards.
void setEntries(schedule::TableManager& table, const Entries& entries) {
  while (table.getColumns().size() > entries.size()) table.removeColumn(table.getColumns().back());
  // By now the table holds no more entries than the new list. With 3 held and 4 wanted, indexes 0
  // to 2 are overwritten and the fourth entry is added.
  for (std::size_t index = 0; index < entries.size(); ++index) {
    if (index < table.getColumns().size()) {
      table.setColumnAt(entries[index], index);
    } else {
      table.addColumn(entries[index]);
    }
  }
}

// A label may hold line breaks for the drawn header, but a list row has one line. Only the shown
// copy is changed; the entry keeps its breaks.
wxString shownLabel(const std::string& label) {
  wxString shown = wxString::FromUTF8(label);
  shown.Replace("\n", " ");
  return shown;
}

}  // namespace

// A list row number is also the entry's index in the table. The range check matters between a
// change of the table and the rebuild of the list, when the list may still have more rows than the
// table.
std::optional<std::size_t> FormatColumns::selectedIndex() const {
  const long item = shownList_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (item < 0 || static_cast<std::size_t>(item) >= table_.getColumns().size()) return std::nullopt;
  return static_cast<std::size_t>(item);
}

// The index is checked against the rows of the list, not the table, so after a change
// refreshShownList has to run first.
void FormatColumns::selectIndex(std::size_t index) {
  if (index >= static_cast<std::size_t>(shownList_->GetItemCount())) return;
  const long item = static_cast<long>(index);
  shownList_->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  shownList_->EnsureVisible(item);
}

// The names are set in the order of listed_, so row n of the list is listed_[n];
// addSelectedColumns depends on that.
void FormatColumns::refreshAvailableList() {
  listed_ = schedule::columnsMatching(available_, search_->GetValue().utf8_string());
  wxArrayString names;
  names.reserve(listed_.size());
  for (const auto& column : listed_) names.push_back(wxString::FromUTF8(column->name()));
  availableList_->Set(names);
}

// Rebuilding the rows loses the selection, so a caller that wants one afterwards calls
// selectIndex.
void FormatColumns::refreshShownList() {
  shownList_->Freeze();
  shownList_->DeleteAllItems();
  const Entries& entries = table_.getColumns();
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const schedule::TableColumn& entry = entries[index];
    // An entry without a column still gets a row, with an empty name; skipping it would shift the
    // later rows away from their table indexes.
    const long item =
        shownList_->InsertItem(static_cast<long>(index), wxString::FromUTF8(entry.column ? entry.column->name() : ""));
    shownList_->SetItem(item, 1, shownLabel(entry.label));
  }
  // Sizing to the contents needs rows; an empty list keeps its widths.
  if (!entries.empty()) {
    shownList_->SetColumnWidth(0, wxLIST_AUTOSIZE);
    shownList_->SetColumnWidth(1, wxLIST_AUTOSIZE_USEHEADER);
  }
  shownList_->Thaw();
}

// The move buttons are also enabled on the first and last row, where moveSelected does nothing.
void FormatColumns::updateButtons() {
  wxArrayInt chosen;
  add_->Enable(availableList_->GetSelections(chosen) > 0);
  const bool selected = selectedIndex().has_value();
  for (wxButton* button : {remove_, edit_, moveUp_, moveDown_}) button->Enable(selected);
}

void FormatColumns::onSearchText(wxCommandEvent& event) {
  refreshAvailableList();
  if (!listed_.empty()) {
    // Selecting the first match lets Enter add it at once. A selection made by code sends no
    // event, so the buttons are updated here.
    availableList_->SetSelection(0);
    updateButtons();
  }
  event.Skip();
}

void FormatColumns::onSearchEnter(wxCommandEvent&) {
  // Not skipped: Enter adds here and nowhere else.
  addSelectedColumns();
  // Cleared only after the adding, because a new search text rebuilds listed_, which the chosen
  // rows index.
  search_->SetValue(wxString());
}

void FormatColumns::onAvailableSelected(wxCommandEvent& event) {
  updateButtons();
  event.Skip();
}

void FormatColumns::onAddColumn(wxCommandEvent& event) {
  addSelectedColumns();
  event.Skip();
}

void FormatColumns::addSelectedColumns() {
  wxArrayInt chosen;
  availableList_->GetSelections(chosen);
  std::vector<int> rows(chosen.begin(), chosen.end());
  std::sort(rows.begin(), rows.end());
  // Read once, before the table changes. With entry 1 selected and listed rows 0 and 2 chosen, row
  // 0 goes in at index 2, then row 2 takes index 2 and pushes it to 3; index 2 ends up selected.
  const std::optional<std::size_t> selected = selectedIndex();
  Entries entries = table_.getColumns();
  std::optional<std::size_t> lastBuilt;
  for (const int row : rows) {
    if (row < 0 || static_cast<std::size_t>(row) >= listed_.size()) continue;
    const schedule::TableColumn entry = schedule::newTableColumn(listed_[static_cast<std::size_t>(row)]);
    // Every one goes right after the same selected entry, so several come
    // out in the reverse of their listed order.
    if (selected) {
      entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(*selected + 1), entry);
      lastBuilt = *selected + 1;
    } else {
      entries.push_back(entry);
      // Without a selection the listed order is kept: after 5 entries, two new ones land at 5 and
      // 6, and 6 is selected.
      lastBuilt = entries.size() - 1;
    }
  }
  if (!lastBuilt) return;
  setEntries(table_, entries);
  updatePreviewScroll();
  refreshPreview();
  refreshShownList();
  selectIndex(*lastBuilt);
}

void FormatColumns::onShownSelection(wxListEvent& event) {
  updateButtons();
  event.Skip();
}

void FormatColumns::moveSelected(bool up) {
  const std::optional<std::size_t> selected = selectedIndex();
  if (!selected) return;
  Entries entries = table_.getColumns();
  // The first entry can't go up nor the last one down. This also keeps the index below within the
  // entries.
  if (up ? *selected == 0 : *selected + 1 >= entries.size()) return;
  const std::size_t other = up ? *selected - 1 : *selected + 1;
  std::swap(entries[*selected], entries[other]);
  setEntries(table_, entries);
  refreshShownList();
  selectIndex(other);
  // A swap changes neither the number of entries nor their widths, so the scroll width is not
  // recomputed.
  refreshPreview();
}

void FormatColumns::onMoveUp(wxCommandEvent& event) {
  moveSelected(true);
  event.Skip();
}

void FormatColumns::onMoveDown(wxCommandEvent& event) {
  moveSelected(false);
  event.Skip();
}

void FormatColumns::onEdit(wxCommandEvent& event) {
  event.Skip();
  const std::optional<std::size_t> selected = selectedIndex();
  if (!selected) return;
  // The dialog works on a copy of the entry; any answer but OK leaves the table as it was.
  ColumnSettingsAnswer answer{table_.getColumns()[*selected]};
  if (dialogSeam().showColumnSettings({this, _("Column Settings"), wxDefaultSize}, answer) != wxID_OK) return;
  Entries entries = table_.getColumns();
  entries[*selected] = answer.column;
  setEntries(table_, entries);
  refreshShownList();
  updatePreviewScroll();
  refreshPreview();
}

void FormatColumns::onRemove(wxCommandEvent& event) {
  event.Skip();
  const std::optional<std::size_t> selected = selectedIndex();
  if (!selected) return;
  Entries entries = table_.getColumns();
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(*selected));
  setEntries(table_, entries);
  refreshShownList();
  updatePreviewScroll();
  refreshPreview();
  if (entries.empty()) return;
  // The entry that moved into the gap is selected, or the new last one. Removing index 2 of 3
  // leaves 2 entries and selects index 1; removing index 0 selects 0 again.
  selectIndex(std::min(*selected, entries.size() - 1));
  updateButtons();
}

}  // namespace orvanto
