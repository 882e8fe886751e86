#include "engine/guess_estimate.h"

#include <zxcvbn.h>

#include <string>

double EstimatedGuessesLog2(std::string_view password) {
  const std::string text(password);  // the library reads a NUL-terminated text
  return ZxcvbnMatch(text.c_str(), nullptr, nullptr);
}
