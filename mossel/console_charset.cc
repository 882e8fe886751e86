#include "mossel/console_charset.h"

#include <cctype>

#include "common/platform/charset.h"

namespace {

std::string normalised_name(const std::string& name) {
  std::string result;
  for (unsigned char c : name) {
    if (c != '-' && c != '_') result.push_back(static_cast<char>(std::toupper(c)));
  }
  return result;
}

}  // namespace

ByteTable identity_table() {
  ByteTable table;
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<unsigned char>(i);
  return table;
}

ByteTable conversion_table(const std::string& from, const std::string& to) {
  if (normalised_name(from) == normalised_name(to)) return identity_table();
  const ByteConverter converter(from, to);
  ByteTable table;
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = converter.Convert(static_cast<unsigned char>(i));
  }
  return table;
}
