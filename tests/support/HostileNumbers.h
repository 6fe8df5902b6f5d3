#pragma once

#include <string>
#include <vector>

// Texts a hostile data file may hold where a number belongs, none of which
// any reader of game data may take: not finite, or beyond an int at either
// end (as a float text, as an int one past the ends, and as 80 digits).
namespace test {

inline std::vector<std::string> fHostileNumbers() {
  return {"nan", "inf",  "-inf",       "1e30",        "-1e30",
          "3e9", "-3e9", "2147483648", "-2147483649", std::string(80, '9')};
}

}  // namespace test
