#pragma once
// The words an MPX file writes where a value is a name rather than a number,
// in the languages Microsoft Project writes them in. An English file says
// "Yes", "Must Start On", "5FS+2d", "3ed" and "Prorated"; a German one "Ja",
// "Muss anfangen am", "5EA+2t", "3ft" and "Anteilig".
//
//   mpp::mpxConstraintWord("muss anfangen am", MpxLanguage::german);    // kMpxMustStartOn
//   mpp::mpxConstraintWord("muss anfangen am", MpxLanguage::english);   // none
//   mpp::mpxLinkTypeWord("EA", MpxLanguage::undetermined);              // kMpxFinishToStart
//   mpp::isGermanFieldName("Dauer");                                     // true: the file is German
//
// English words are taken in every file. A file's field name records (40 and
// 60) show its language; the words of another language are taken until one
// of them does, since the settings and header records before them are written
// in the file's language too. German text is in Windows-1252, as Project
// writes MPX files.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mpp {

enum class MpxLanguage : std::uint8_t {
  undetermined,  // no field name record has shown it yet
  english,
  german,
};

// Words in any ASCII case.
std::optional<bool> mpxBooleanWord(std::string_view text, MpxLanguage language);
// A constraint name as its kMpx* constraint code.
std::optional<std::int32_t> mpxConstraintWord(std::string_view text, MpxLanguage language);
// A resource's "Accrue At" name as the record's code: 0 start, 1 end, 2 prorated.
std::optional<std::int32_t> mpxAccrualWord(std::string_view text, MpxLanguage language);

// The two letters of a link type, in upper case as Project writes them, as a
// kMpx* link type.
std::optional<std::int32_t> mpxLinkTypeWord(std::string_view letters, MpxLanguage language);

// A duration unit written after a number: the kMpxUnit* code of the unit
// whose letters begin `text` ("mo" before "m"), and how many letters it has.
// Letters in the case Project writes them.
struct MpxUnitWord {
  std::int32_t unit = 0;
  std::size_t length = 0;
};
std::optional<MpxUnitWord> mpxDurationUnitWord(std::string_view text, MpxLanguage language);
// The letter that marks a duration elapsed before its unit: "e", German "f".
bool isMpxElapsedMark(char letter, MpxLanguage language);
// What follows the number of an elapsed span in the kMpxUnit* unit, in the
// English letters every file takes: the mark and the unit, "ed" for days,
// "emo" for months. Empty for a code that names no unit.
std::string mpxElapsedUnitText(std::int32_t unit);
// The letter after a rate's "/" as its kMpxRate* unit.
std::optional<std::int32_t> mpxRateUnitLetter(char letter, MpxLanguage language);

// Whether a field name record that holds the name is German: a German file
// names its fields in German ("Nr.", "Dauer", "Vorg\xe4nger"). Names German
// files share with English ones ("Name", "Text1") tell nothing.
bool isGermanFieldName(std::string_view name);

}  // namespace mpp
