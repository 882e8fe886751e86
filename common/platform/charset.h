// Character sets: the one the user's locale names, and the conversion of
// single bytes from one character set to another.
#pragma once

#include <string>

// The character set of the user's locale (LC_CTYPE from the environment), or
// the "C" locale's when the environment names none that is installed.
std::string LocaleCharset();

// A converter from character set `from` to `to`, open while the object lives.
// Characters without an exact match are transliterated where possible.
class ByteConverter {
 public:
  // Throws std::runtime_error for a character set the system does not know.
  ByteConverter(const std::string& from, const std::string& to);
  ~ByteConverter();
  ByteConverter(const ByteConverter&) = delete;
  ByteConverter& operator=(const ByteConverter&) = delete;

  // The single byte that `byte`, converted on its own, becomes; '?' when it
  // becomes none or more than one.
  unsigned char Convert(unsigned char byte) const;

 private:
  void* m_cd;
};
