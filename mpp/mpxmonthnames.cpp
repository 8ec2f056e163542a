#include "mpxmonthnames.h"

#include "asciicase.h"

#include <string_view>

namespace mpp {

namespace {

// English, German, French, Spanish, Italian, Portuguese, Dutch and the
// Scandinavian languages, in lower case; names with accented letters both in
// Windows-1252 and in UTF-8 (in octal where a hexadecimal escape would run
// on into the next letter). January first; a row ends at its first empty name.
constexpr std::string_view kMonthNames[12][11] = {
    {"january", "januar", "j\xe4nner", "j\xc3\xa4nner", "janvier", "enero", "gennaio", "janeiro", "januari"},
    {"february", "februar", "f\xe9vrier", "f\xc3\xa9vrier", "fevrier", "febrero", "febbraio", "fevereiro", "februari"},
    {"march", "m\xe4rz", "m\xc3\xa4rz", "maerz", "mrz", "mars", "marzo", "mar\xe7o", "mar\xc3\xa7o", "maart", "mrt"},
    {"april", "avril", "abril", "aprile"},
    {"may", "mai", "mayo", "maggio", "maio", "mei", "maj"},
    {"june", "juni", "juin", "junio", "giugno", "junho"},
    {"july", "juli", "juillet", "julio", "luglio", "julho"},
    {"august", "ao\xfbt", "ao\xc3\xbbt", "aout", "agosto", "augustus", "augusti"},
    {"september", "septembre", "septiembre", "settembre", "setembro"},
    {"october", "oktober", "octobre", "octubre", "ottobre", "outubro"},
    {"november", "novembre", "noviembre", "novembro"},
    {"december", "dezember", "d\351cembre", "d\303\251cembre", "decembre", "diciembre", "dicembre", "dezembro"},
};

constexpr std::size_t kShortestAbbreviation = 3;

// Whether `name` begins with the word lower-cased by ASCII rules.
bool beginsWith(std::string_view name, std::string_view word) {
  if (word.size() > name.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (base::toAsciiLower(word[i]) != name[i]) return false;
  return true;
}

}  // namespace

std::optional<int> monthOfName(std::string_view word) {
  std::optional<int> month;
  for (int m = 0; m < 12; ++m) {
    for (const std::string_view name : kMonthNames[m]) {
      if (name.empty()) break;
      if ((word.size() < kShortestAbbreviation && word.size() != name.size()) || !beginsWith(name, word)) continue;
      if (month && *month != m + 1) return std::nullopt;
      month = m + 1;
      break;
    }
  }
  return month;
}

}  // namespace mpp
