#pragma once

#include <string>

// Tests that prove numbers ignore the user's locale need a locale whose decimal
// point is a comma. Returns the name of one that newlocale accepts (building
// de_DE into the build folder with localedef when none is installed), or an
// empty text when none can be had.
std::string fFindCommaLocale();
