#pragma once
// Month names in the long date forms of MPX files ("14 November 2005",
// "7. Januar 2003", "Jan 28 '02"). Project writes them in the language of
// the Windows it runs on, so the names of the languages it is most used in
// are known, in any ASCII case and as any abbreviation of three letters or
// more, the trailing point left off:
//
//   mpp::monthOfName("Dez");        // 12
//   mpp::monthOfName("M\xe4rz");    // 3 (Windows-1252, as MPX files are written)
//   mpp::monthOfName("jui");        // none: French juin or juillet
//
// An abbreviation that two months share names neither.

#include <optional>
#include <string_view>

namespace mpp {

// The month, 1 to 12, that the word names; none for any other word.
std::optional<int> monthOfName(std::string_view word);

}  // namespace mpp
