// One result of a generation run and its screening status.
#pragma once

#include <cstdint>
#include <string>

enum class PasswordStatus : std::int32_t {
  NotChecked = 0,    // not screened
  Ok = 1,            // "OK"
  Unsafe = 2,        // "UNSAFE": a case variant is in the filter
  Bad = 3,           // "BAD": the password is in the filter
  CheckFailed = -1,  // the filter could not be used; such a password is dropped
};

struct PasswordRecord {
  PasswordStatus Status = PasswordStatus::NotChecked;
  std::string Password;
  std::string Hyphenated;  // pronounceable passwords with hyphenation on; else empty
  double Quality = 0.0;    // percent of 128 bits; 0.0 when quality is off
};
