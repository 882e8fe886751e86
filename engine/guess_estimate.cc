#include "engine/guess_estimate.h"

#include <zxcvbn.h>

#include <algorithm>
#include <string>

double EstimatedGuessesLog2(std::string_view password) {
  // The library reads a NUL-terminated text; a NUL inside the password goes
  // in as another control character, so that what follows it still counts.
  std::string text(password);
  std::replace(text.begin(), text.end(), '\0', '\x01');
  return ZxcvbnMatch(text.c_str(), nullptr, nullptr);
}
