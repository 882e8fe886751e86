#include "common/support/internal_error.h"

#include <cstdio>
#include <exception>

namespace {

// Holds its text inline, so throwing it allocates nothing beyond the
// exception object itself.
class internal_error final : public std::exception {
 public:
  internal_error(const char* file, int line) {
    // snprintf cuts longer results to 1023 characters and a terminator.
    std::snprintf(m_text, sizeof m_text, "Internal program error at %s(%i)", file ? file : "",
                  line);
  }
  const char* what() const noexcept override { return m_text; }

 private:
  char m_text[1024];
};

}  // namespace

void raise_internal_error(const char* file, int line) { throw internal_error(file, line); }
