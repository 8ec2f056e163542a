/*
 * Fills wxWidgets menus from row tables and sets the state of their items by id, so rows must be
 * appended before their ids are disabled or checked.
 */
#include "ground/menurows.h"

#include "bitmapmanager.h"
#include "ground/settingsstore.h"

namespace orvanto {

void appendRows(wxMenu& menu, wxWindow& window, std::initializer_list<ItemRow> rows) {
  for (const ItemRow& row : rows) {
    if (row.id == wxID_SEPARATOR) {
      menu.AppendSeparator();
      continue;
    }
    auto* item = new wxMenuItem(&menu, row.id, wxString::FromUTF8(row.label), wxString::FromUTF8(row.help), row.kind);
    if (row.picture != nullptr) item->SetBitmap(BitmapManager::instance().getScaledBitmap(row.picture, window, 1.0));
    // The menu owns the item from here on.
    menu.Append(item);
  }
}

void disable(wxMenu& menu, std::initializer_list<wxWindowID> ids) {
  for (const wxWindowID id : ids) menu.Enable(id, false);
}

void checkFromSetting(wxMenu& menu, wxWindowID id, const SettingsStore& settings, const char* key) {
  // Without a stored value the item keeps its present state.
  if (const auto value = settings.getBoolSetting(key)) menu.Check(id, *value);
}

}  // namespace orvanto
