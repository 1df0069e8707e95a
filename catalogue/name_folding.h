// Names as a user may type them: "Angstrom" for "Ångström", "al biruni" for
// "Al-Biruni".
#pragma once

#include <string>
#include <string_view>

namespace moon {

// `utf8` in lower case, the accents of Latin letters dropped (ß as "ss", æ as
// "ae"), hyphens as blanks, apostrophes and full stops left out, runs of
// blanks as one and none at either end. Characters beyond Latin Extended-A
// are kept as they are.
std::string foldName(std::string_view utf8);

}  // namespace moon
