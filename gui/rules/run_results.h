// What a generation run hands the window's results: the records it keeps,
// in batches, on the window's thread and in the run's order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/generation_settings.h"
#include "engine/password_record.h"

// A kept password with its unclamped quality in bits (0 with quality off).
struct MadeRecord {
  PasswordRecord record;
  std::uint32_t bits = 0;
};

class RunResults {
 public:
  virtual ~RunResults() = default;
  // Once per run, after its checks have passed and before any record.
  virtual void BeginResults(const GenerationSettings& settings) = 0;
  // The next records, in generation order.
  virtual void AddRecords(std::vector<MadeRecord> records) = 0;
  // Once when the run's loop has ended: after the last password, a cancel
  // or a generator failure.
  virtual void EndResults() = 0;
};
