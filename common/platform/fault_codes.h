// The exception codes of faults: the codes that the fault signals are
// reported with, and those the program raises itself. The fault library
// gives each code its name and its exception class.
#pragma once

#include <cstdint>

namespace fault_code {

// clang-format off
inline constexpr std::uint32_t kGuardPage               = 0x80000001;
inline constexpr std::uint32_t kDatatypeMisalignment    = 0x80000002;
inline constexpr std::uint32_t kBreakpoint              = 0x80000003;
inline constexpr std::uint32_t kSingleStep              = 0x80000004;
inline constexpr std::uint32_t kUnwindConsolidate       = 0x80000029;
inline constexpr std::uint32_t kAccessViolation         = 0xC0000005;
inline constexpr std::uint32_t kInPageError             = 0xC0000006;
inline constexpr std::uint32_t kInvalidHandle           = 0xC0000008;
inline constexpr std::uint32_t kNoMemory                = 0xC0000017;
inline constexpr std::uint32_t kIllegalInstruction      = 0xC000001D;
inline constexpr std::uint32_t kNoncontinuableException = 0xC0000025;
inline constexpr std::uint32_t kInvalidDisposition      = 0xC0000026;
inline constexpr std::uint32_t kArrayBoundsExceeded     = 0xC000008C;
inline constexpr std::uint32_t kFloatDenormalOperand    = 0xC000008D;
inline constexpr std::uint32_t kFloatDivideByZero       = 0xC000008E;
inline constexpr std::uint32_t kFloatInexactResult      = 0xC000008F;
inline constexpr std::uint32_t kFloatInvalidOperation   = 0xC0000090;
inline constexpr std::uint32_t kFloatOverflow           = 0xC0000091;
inline constexpr std::uint32_t kFloatStackCheck         = 0xC0000092;
inline constexpr std::uint32_t kFloatUnderflow          = 0xC0000093;
inline constexpr std::uint32_t kIntegerDivideByZero     = 0xC0000094;
inline constexpr std::uint32_t kIntegerOverflow         = 0xC0000095;
inline constexpr std::uint32_t kPrivilegedInstruction   = 0xC0000096;
inline constexpr std::uint32_t kStackOverflow           = 0xC00000FD;
// clang-format on

}  // namespace fault_code
