# Version values that each program embeds in its own binary (see
# common/support/module_version.h for how they are read back).
set(TARVOK_FILE_VERSION "${PROJECT_VERSION}")
set(TARVOK_COPYRIGHT "Copyright (C) 2026 The tarvok authors")
set(TARVOK_PRODUCT_NAME "Tarvok 2.0")
# The date of this version's release, for the AppStream metadata.
set(TARVOK_RELEASE_DATE "2026-12-16")

set(TARVOK_VERSION_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/embedded_version.cc.in)

# tarvok_embed_version(<target> <trademark>)
#
# Puts the version values of a program into its own binary, where
# CModuleVersion::LoadVersionInfo (null name: the running program) finds them:
# "LegalTradeMarks" = <trademark> (for example "tarvok" or "mossel"),
# "FileVersion" = the project version, "LegalCopyright" and "ProductName" as
# set above, and the fixed numbers from the project version. Call it once per
# executable, after add_executable, e.g. tarvok_embed_version(mossel "mossel").
function(tarvok_embed_version target trademark)
  set(TARVOK_TRADEMARK "${trademark}")
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded_version.cc)
  configure_file(${TARVOK_VERSION_TEMPLATE} ${source} @ONLY)
  target_sources(${target} PRIVATE ${source})
endfunction()
