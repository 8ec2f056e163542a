/*
 * Translates between separator strings and the items of a wxChoice, in both directions. Two fixed
 * items stand for the empty string and one blank, and the rest are their own text, so all three
 * functions depend on the same item order.
 */
#include "dialogs/separatorchoice.h"

#include <wx/arrstr.h>
#include <wx/choice.h>

namespace orvanto {

namespace {

// Positions of the two items makeSeparatorChoice adds first; changing the order there means
// changing these.
constexpr int kNoneItem = 0;
constexpr int kSpaceItem = 1;

}  // namespace

wxChoice* makeSeparatorChoice(wxWindow* parent, wxWindowID id, std::initializer_list<const char*> separators) {
  wxArrayString items;
  items.Add("<None>");
  items.Add("<Space>");
  for (const char* separator : separators) items.Add(wxString::FromUTF8(separator));
  return new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, items);
}

void selectSeparator(wxChoice& choice, const std::string& separator) {
  if (separator.empty()) {
    choice.SetSelection(kNoneItem);
    return;
  }
  if (separator == " ") {
    choice.SetSelection(kSpaceItem);
    return;
  }
  // Only the separators themselves: a stored "<space>" is a text of its own,
  // not one blank.
  const wxString wanted = wxString::FromUTF8(separator);
  // Starts past the fixed items, so with "-", "." and "/" offered, "/" is found at item 4.
  for (unsigned int item = kSpaceItem + 1; item < choice.GetCount(); ++item) {
    if (choice.GetString(item).IsSameAs(wanted, false)) {
      choice.SetSelection(static_cast<int>(item));
      return;
    }
  }
  choice.SetSelection(wxNOT_FOUND);
}

std::string chosenSeparator(const wxChoice& choice) {
  const int selected = choice.GetSelection();
  if (selected == wxNOT_FOUND || selected == kNoneItem) return std::string();
  if (selected == kSpaceItem) return " ";
  return choice.GetString(static_cast<unsigned int>(selected)).utf8_string();
}

}  // namespace orvanto
