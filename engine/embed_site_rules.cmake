# Writes the C++ source that embeds the built-in site list.
# Usage: cmake -DRULES=<password-rules.json> -DOUTPUT=<source> -P embed_site_rules.cmake
file(READ ${RULES} rules)
if(rules MATCHES "\\)rules\"")
  message(FATAL_ERROR "${RULES}: holds the end marker of the embedded text")
endif()
file(WRITE ${OUTPUT}.new
  "// Made by engine/embed_site_rules.cmake from ${RULES}.\n"
  "#include \"engine/site_list.h\"\n\n"
  "const std::string_view kBundledSiteRulesText = R\"rules(${rules})rules\";\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
