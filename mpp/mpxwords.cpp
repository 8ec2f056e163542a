/*
 * Turns the words and letters of an MPX file into codes by scanning small constant tables, one row
 * for each spelling of a language. Two lookups do most of the work: wordIn compares a whole text
 * in any ASCII case, while lettersIn takes the first row whose letters begin the text. Both filter
 * the rows by the file's language first, so English rows match in every file and German ones only
 * in a German or undetermined file. The tables never change and nothing else is kept between
 * calls, so the functions can be called in any order.
 */
#include "mpxwords.h"

#include "asciicase.h"
#include "cscanning.h"
#include "mpxprojectdata.h"
#include "mpxtask.h"
#include "mpxvaluetypes.h"

#include <algorithm>
#include <iterator>

namespace mpp {

namespace {

using enum MpxLanguage;

// One table row. The text is a view of a string literal, so rows and pointers to them stay valid
// for the whole run.
template <class T>
struct Word {
  MpxLanguage language;
  std::string_view text;  // lower case where words are read in any case
  T value;
};

// Every language's words, English first. Only the words a language writes
// differently are listed for it: German shares "h", "m" and "w" with English.

// Beside the English ones Project XML has too (booleanWord).
constexpr Word<bool> kBooleans[] = {
    {german, "ja", true},
    {german, "nein", false},
};

// The German umlauts are single Windows-1252 bytes. A hex escape swallows every hex digit after
// it, so a spelling with a letter from a to f right behind one would need a split literal.
constexpr Word<std::int32_t> kConstraints[] = {
    {english, "as soon as possible", kMpxAsSoonAsPossible},
    {english, "as late as possible", kMpxAsLateAsPossible},
    {english, "finish no earlier than", kMpxFinishNoEarlierThan},
    {english, "finish no later than", kMpxFinishNoLaterThan},
    {english, "must start on", kMpxMustStartOn},
    {english, "must finish on", kMpxMustFinishOn},
    {english, "start no earlier than", kMpxStartNoEarlierThan},
    {english, "start no later than", kMpxStartNoLaterThan},
    {german, "so fr\xfch wie m\xf6glich", kMpxAsSoonAsPossible},
    {german, "so sp\xe4t wie m\xf6glich", kMpxAsLateAsPossible},
    {german, "ende nicht fr\xfcher als", kMpxFinishNoEarlierThan},
    {german, "ende nicht sp\xe4ter als", kMpxFinishNoLaterThan},
    {german, "muss anfangen am", kMpxMustStartOn},
    {german, "muss enden am", kMpxMustFinishOn},
    {german, "anfang nicht fr\xfcher als", kMpxStartNoEarlierThan},
    {german, "anfang nicht sp\xe4ter als", kMpxStartNoLaterThan},
};

// Whole texts are compared, so "ende" never stops at the English "end".
constexpr Word<std::int32_t> kAccruals[] = {
    {english, "start", 0}, {english, "end", 1}, {english, "prorated", 2},
    {german, "anfang", 0}, {german, "ende", 1}, {german, "anteilig", 2},
};

// No pair of letters occurs in both languages, so an undetermined file still gets one answer for
// each.
constexpr Word<std::int32_t> kLinkTypes[] = {
    {english, "FS", kMpxFinishToStart}, {english, "FF", kMpxFinishToFinish}, {english, "SS", kMpxStartToStart},
    {english, "SF", kMpxStartToFinish}, {german, "EA", kMpxFinishToStart},   {german, "EE", kMpxFinishToFinish},
    {german, "AA", kMpxStartToStart},   {german, "AE", kMpxStartToFinish},
};

// Longer letters before the shorter ones they begin with.
constexpr Word<std::int32_t> kDurationUnits[] = {
    {english, "mo", kMpxUnitMonths}, {english, "m", kMpxUnitMinutes}, {english, "h", kMpxUnitHours},
    {english, "d", kMpxUnitDays},    {english, "w", kMpxUnitWeeks},   {german, "t", kMpxUnitDays},
};

// The English row must stay first: mpxElapsedUnitText takes the mark from index 0.
constexpr Word<bool> kElapsedMarks[] = {
    {english, "e", true},
    {german, "f", true},
};

// "m" means months here but minutes in kDurationUnits. The caller passes a single letter, so a
// longer text in this table could never match.
constexpr Word<std::int32_t> kRateUnits[] = {
    {english, "h", kMpxRateHours},  {english, "d", kMpxRateDays},  {english, "w", kMpxRateWeeks},
    {english, "m", kMpxRateMonths}, {english, "y", kMpxRateYears}, {german, "t", kMpxRateDays},
    {german, "j", kMpxRateYears},
};

// Compared byte for byte, so capitals and the full stop of "Nr." count.
constexpr std::string_view kGermanFieldNames[] = {
    "Nr.",
    "Einmalige Nr.",
    "Dauer",
    "Anfang",
    "Ende",
    "Vorg\xe4nger",
    "Nachfolger",
    "Einschr\xe4nkungsart",
    "Einschr\xe4nkungstermin",
    "Meilenstein",
    "Notizen",
    "Priorit\xe4t",
    "Gliederungsebene",
    "Gliederungsnummer",
    "Kosten",
    "Arbeit",
    "K\xfcrzel",
    "Gruppe",
    "Standardsatz",
    "Basiskalender",
};

// With the language undetermined both "start" and "anfang" are taken; once it is english, "anfang"
// is refused.
bool takes(MpxLanguage fileLanguage, MpxLanguage wordLanguage) {
  return wordLanguage == english || fileLanguage == undetermined || fileLanguage == wordLanguage;
}

// Only the file's text is lowered, so the table text must be lower case already. The size test
// comes first because std::equal is given no end for the second range.
bool equalInAnyCase(std::string_view text, std::string_view lowerCase) {
  return text.size() == lowerCase.size() &&
         std::equal(text.begin(), text.end(), lowerCase.begin(),
                    [](char c, char lower) { return base::toAsciiLower(c) == lower; });
}

template <class T, std::size_t N>
std::optional<T> wordIn(const Word<T> (&table)[N], std::string_view text, MpxLanguage language) {
  for (const Word<T>& word : table)
    if (takes(language, word.language) && equalInAnyCase(text, word.text)) return word.value;
  return std::nullopt;
}

// Returns the row rather than its value, so a caller can see how many letters matched. The first
// match wins, which makes row order matter where one text begins another.
template <class T, std::size_t N>
const Word<T>* lettersIn(const Word<T> (&table)[N], std::string_view text, MpxLanguage language) {
  for (const Word<T>& word : table)
    if (takes(language, word.language) && text.starts_with(word.text)) return &word;
  return nullptr;
}

}  // namespace

std::optional<bool> mpxBooleanWord(std::string_view text, MpxLanguage language) {
  // The condition asks whether a word was found, not what it means: a found false is returned too.
  if (const std::optional<bool> english = booleanWord(text)) return english;
  return wordIn(kBooleans, text, language);
}

std::optional<std::int32_t> mpxConstraintWord(std::string_view text, MpxLanguage language) {
  return wordIn(kConstraints, text, language);
}

std::optional<std::int32_t> mpxAccrualWord(std::string_view text, MpxLanguage language) {
  return wordIn(kAccruals, text, language);
}

std::optional<std::int32_t> mpxLinkTypeWord(std::string_view letters, MpxLanguage language) {
  const Word<std::int32_t>* word = lettersIn(kLinkTypes, letters, language);
  // The lookup accepts a longer text that starts with a pair, so "FSX" finds the "FS" row and is
  // refused here by its length.
  if (word == nullptr || word->text.size() != letters.size()) return std::nullopt;
  return word->value;
}

// What follows the unit is not examined: "months" gives kMpxUnitMonths with length 2, and the
// caller decides about the rest.
std::optional<MpxUnitWord> mpxDurationUnitWord(std::string_view text, MpxLanguage language) {
  const Word<std::int32_t>* word = lettersIn(kDurationUnits, text, language);
  if (word == nullptr) return std::nullopt;
  return MpxUnitWord{word->value, word->text.size()};
}

bool isMpxElapsedMark(char letter, MpxLanguage language) {
  return lettersIn(kElapsedMarks, std::string_view(&letter, 1), language) != nullptr;
}

std::string mpxElapsedUnitText(std::int32_t unit) {
  // Days have two rows, "d" and "t"; the language test keeps the result English whatever the row
  // order.
  const auto* word = std::find_if(std::begin(kDurationUnits), std::end(kDurationUnits),
                                  [unit](const auto& w) { return w.language == english && w.value == unit; });
  if (word == std::end(kDurationUnits)) return {};
  return std::string(kElapsedMarks[0].text) + std::string(word->text);
}

std::optional<std::int32_t> mpxRateUnitLetter(char letter, MpxLanguage language) {
  const Word<std::int32_t>* word = lettersIn(kRateUnits, std::string_view(&letter, 1), language);
  if (word == nullptr) return std::nullopt;
  return word->value;
}

bool isGermanFieldName(std::string_view name) {
  return std::find(std::begin(kGermanFieldNames), std::end(kGermanFieldNames), name) != std::end(kGermanFieldNames);
}

}  // namespace mpp
