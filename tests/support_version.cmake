# The support tests read version values from their own binary, as the
# programs do.
if(TARGET support_tests)
  tarvok_embed_version(support_tests "tarvok-test")
endif()
