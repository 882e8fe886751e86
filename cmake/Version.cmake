# Version values that each program embeds in its own binary (see
# common/support/module_version.h for how they are read back).
set(TARVOK_FILE_VERSION "${PROJECT_VERSION}")
set(TARVOK_COPYRIGHT "Copyright (C) 2026 The tarvok authors")
set(TARVOK_PRODUCT_NAME "Tarvok 2.0")
