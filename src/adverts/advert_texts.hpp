#pragma once
// The app's own adverts in the game's language: the built-in house adverts
// are written in English, and each has its Spanish, Portuguese and French
// line here. An advert line of any other text (a house adverts file of the
// user's own) is shown as written.

#include <string>
#include <string_view>

namespace tombola {

// `line` in the language of the stored language index (0 English .. 3 French).
std::string advertInLanguage(std::string_view line, int language);

}  // namespace tombola
