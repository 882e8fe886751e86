#include "tool/code_page.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {

std::string NormalisedName(const std::string& name) {
  std::string result;
  for (unsigned char c : name) {
    if (c != '-' && c != '_') result.push_back(static_cast<char>(std::toupper(c)));
  }
  return result;
}

class IconvHandle {
 public:
  IconvHandle(const std::string& from, const std::string& to)
      : m_cd(iconv_open((to + "//TRANSLIT").c_str(), from.c_str())) {
    if (m_cd == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error("Cannot convert text from character set '" + from + "' to '" + to +
                               "'");
    }
  }
  ~IconvHandle() { iconv_close(m_cd); }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;

  // The single byte that `byte` becomes, or '?' when it becomes none or more.
  unsigned char Convert(unsigned char byte) const {
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);  // no shift state carried over
    char in = static_cast<char>(byte);
    char out[8];
    char* in_ptr = &in;
    char* out_ptr = out;
    std::size_t in_left = 1;
    std::size_t out_left = sizeof out;
    if (iconv(m_cd, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1) ||
        in_left != 0 || out_ptr - out != 1) {
      return '?';
    }
    return static_cast<unsigned char>(out[0]);
  }

 private:
  iconv_t m_cd;
};

}  // namespace

ByteTable IdentityTable() {
  ByteTable table;
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<unsigned char>(i);
  return table;
}

ByteTable ConversionTable(const std::string& from, const std::string& to) {
  if (NormalisedName(from) == NormalisedName(to)) return IdentityTable();
  IconvHandle converter(from, to);
  ByteTable table;
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = converter.Convert(static_cast<unsigned char>(i));
  }
  return table;
}

std::string LocaleCharset() {
  locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return nl_langinfo(CODESET);  // the "C" locale's
  std::string charset = nl_langinfo_l(CODESET, locale);
  freelocale(locale);
  return charset;
}
