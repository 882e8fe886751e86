// One result of a generation run and its screening status.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class PasswordStatus : std::int32_t {
  NotChecked = 0,    // not screened
  Ok = 1,            // "OK"
  Unsafe = 2,        // "UNSAFE": a case variant is in the filter
  Bad = 3,           // "BAD": the password is in the filter
  CheckFailed = -1,  // the filter could not be used; such a password is dropped
};

// The entropy of the generator that made a password, in bits: the Shannon
// entropy of the outcomes its settings give (log2 of their number when all
// are equally likely), or a proven lower bound of it where the exact figure
// is out of reach.
struct EntropyFigure {
  double bits = 0.0;
  bool exact = false;  // false: at least `bits`
  bool operator==(const EntropyFigure&) const = default;
};

struct PasswordRecord {
  PasswordStatus Status = PasswordStatus::NotChecked;
  std::string Password;
  std::string Hyphenated;  // pronounceable passwords with hyphenation on; else empty
  double Quality = 0.0;    // percent of 128 bits; 0.0 when quality is off
  // Generated passwords: the entropy of the run's generator and settings,
  // the same for every password of the run.
  std::optional<EntropyFigure> Entropy = std::nullopt;
  // Typed passwords: the guesses an attacker needs by the zxcvbn estimate,
  // as log2 of their number.
  std::optional<double> GuessesLog2 = std::nullopt;
  // The rating in bits that Quality is the percent of, unclamped.
  std::uint32_t QualityBits = 0;
};
