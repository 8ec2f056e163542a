#pragma once
// A choice of separators as the Dates page offers them: "<None>" for no
// separator, "<Space>" for one blank, then the separators themselves.
//
//   auto* choice = makeSeparatorChoice(box, 10003, {"-", ".", "/"});
//   selectSeparator(*choice, format.getDateSeparator());   // "" selects "<None>"
//   format.setDateSeparator(chosenSeparator(*choice));     // "<Space>" gives " "
//
// The items are stored texts, so they are never translated. GUI thread only.

#include <wx/window.h>

#include <initializer_list>
#include <string>

class wxChoice;

namespace orvanto {

// "<None>", "<Space>" and `separators`, in that order, nothing selected.
wxChoice* makeSeparatorChoice(wxWindow* parent, wxWindowID id, std::initializer_list<const char*> separators);

// Selects the item standing for `separator`, matching the offered separators
// without regard to case; one not offered leaves the choice without a
// selection.
void selectSeparator(wxChoice& choice, const std::string& separator);

// The separator the selected item stands for: empty for "<None>", one blank
// for "<Space>", otherwise the item's text. Empty when nothing is selected.
std::string chosenSeparator(const wxChoice& choice);

}  // namespace orvanto
