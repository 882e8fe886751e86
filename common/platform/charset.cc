/*
 * Finds the character set of the user's locale and converts single bytes through iconv. A
 * ByteConverter opens its conversion descriptor once, resets it for each byte and closes it at the
 * end.
 */
#include "common/platform/charset.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <stdexcept>

namespace {

iconv_t Descriptor(void* cd) { return static_cast<iconv_t>(cd); }

}  // namespace

std::string LocaleCharset() {
  locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return nl_langinfo(CODESET);  // the "C" locale's
  // The returned text may belong to the locale object, so it is copied before freelocale.
  std::string charset = nl_langinfo_l(CODESET, locale);
  freelocale(locale);
  return charset;
}

ByteConverter::ByteConverter(const std::string& from, const std::string& to)
    : m_cd(iconv_open((to + "//TRANSLIT").c_str(), from.c_str())) {
  if (Descriptor(m_cd) == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error("Cannot convert text from character set '" + from + "' to '" + to +
                             "'");
  }
}

ByteConverter::~ByteConverter() { iconv_close(Descriptor(m_cd)); }

// Although const, this changes the state of the shared descriptor, so two threads must not convert
// through one object at once. A character transliterated to three bytes gives '?', because the
// output pointer has then moved by 3 instead of 1.
unsigned char ByteConverter::Convert(unsigned char byte) const {
  iconv(Descriptor(m_cd), nullptr, nullptr, nullptr, nullptr);  // no shift state carried over
  char in = static_cast<char>(byte);
  char out[8];
  char* in_ptr = &in;
  char* out_ptr = out;
  std::size_t in_left = 1;
  std::size_t out_left = sizeof out;
  if (iconv(Descriptor(m_cd), &in_ptr, &in_left, &out_ptr, &out_left) ==
          static_cast<std::size_t>(-1) ||
      in_left != 0 || out_ptr - out != 1) {
    return '?';
  }
  return static_cast<unsigned char>(out[0]);
}
