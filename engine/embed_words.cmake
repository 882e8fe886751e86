# Writes the C++ source that embeds the built-in word list, after checking
# the list against the digest committed beside it, so that a list changed by
# hand or damaged on its way fails the build instead of going out unnoticed.
# Usage: cmake -DWORDS=<list> -DDIGEST=<list>.sha256 -DOUTPUT=<source> -P embed_words.cmake
file(STRINGS ${DIGEST} digest_line LIMIT_COUNT 1)
string(REGEX MATCH "^[0-9a-f]+" expected "${digest_line}")
file(SHA256 ${WORDS} actual)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "${WORDS}: its SHA-256 is ${actual}, not ${expected} as ${DIGEST} says; "
                      "remake the list with scripts/make-word-list")
endif()
file(READ ${WORDS} words)
if(NOT words MATCHES "^[a-z\n]+$")
  message(FATAL_ERROR "${WORDS}: only the letters a-z and line ends belong in it")
endif()
file(WRITE ${OUTPUT}.new
  "// Made by engine/embed_words.cmake from ${WORDS}.\n"
  "#include \"engine/word_list.h\"\n\n"
  "const std::string_view kDefaultWordsText = R\"words(${words})words\";\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
