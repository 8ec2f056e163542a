#pragma once
// Menus built from tables of rows: the main frame's and the project window's.
//
//   appendRows(*menu, window, {{wxID_NEW, "&New...\tCtrl+N"}, kSeparator, {wxID_EXIT, "E&xit"}});
//   disable(*menu, {command::ImportCsv});

#include <wx/menu.h>

#include <initializer_list>

namespace orvanto {

class SettingsStore;

struct ItemRow {
  constexpr ItemRow(wxWindowID id_, const char* label_, const char* help_ = "", wxItemKind kind_ = wxITEM_NORMAL,
                    const char* picture_ = nullptr)
      : id(id_), label(label_), help(help_), kind(kind_), picture(picture_) {}

  wxWindowID id;  // wxID_SEPARATOR for a separator
  const char* label;
  const char* help;
  wxItemKind kind;
  const char* picture;
};

inline constexpr ItemRow kSeparator{wxID_SEPARATOR, ""};

// Appends the rows; a picture is set before the item is appended, which GTK
// needs, sized for `window`'s screen.
void appendRows(wxMenu& menu, wxWindow& window, std::initializer_list<ItemRow> rows);

// Their commands arrive with their own work; until then the items are seen but not used.
void disable(wxMenu& menu, std::initializer_list<wxWindowID> ids);

// Checks the item when the setting has a value.
void checkFromSetting(wxMenu& menu, wxWindowID id, const SettingsStore& settings, const char* key);

}  // namespace orvanto
