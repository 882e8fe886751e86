/*
 * Copies text in runs of plain characters and, between them, takes one symbol at a time, which is
 * copied whole if it is a multi-byte character other than a control, and spelt out otherwise.
 */
#include "engine/escaped_text.h"

#include "engine/text_symbols.h"

void AppendEscaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Printable ASCII but the backslash goes out as it is, in runs.
  const auto plain = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F && byte != '\\';
  };
  while (!text.empty()) {
    std::size_t run = 0;
    while (run < text.size() && plain(text[run])) ++run;
    out.append(text.substr(0, run));
    text.remove_prefix(run);
    // Text that ends in a plain run leaves no symbol to measure or index.
    if (text.empty()) return;
    const std::size_t size = SymbolSize(text);
    const std::string_view symbol = text.substr(0, size);
    text.remove_prefix(size);
    switch (symbol[0]) {
      case '\\':
        out += "\\\\";
        continue;
      case '\t':
        out += "\\t";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
    }
    // A lone byte above 0x7F starts no valid character.
    if (size > 1 && !IsControlSymbol(symbol)) {
      out += symbol;
      continue;
    }
    for (const char c : symbol) {
      // Without the cast, a signed char above 0x7F would give a negative index into kHex. The
      // control character U+0085, bytes C2 85, comes out as \xC2\x85.
      const auto byte = static_cast<unsigned char>(c);
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
}

std::string EscapedText(std::string_view text) {
  std::string escaped;
  AppendEscaped(escaped, text);
  return escaped;
}
