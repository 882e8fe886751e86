// The exception for a broken internal assumption of the program itself
// (never for user errors): "Internal program error at <file>(<line>)".
#pragma once

[[noreturn]] void raise_internal_error(const char* file, int line);
