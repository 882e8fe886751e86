// Counting the distinct digests of a dictionary's words, bucket by bucket,
// in a table of bounded size.
#pragma once

#include <cstddef>
#include <cstdint>

#include "mossel/digest_buckets.h"
#include "mossel/helper_thread.h"
#include "mossel/scratch_files.h"

// The number of distinct records in `buckets`, counted by this thread and
// `helper`, each with a table of at most half of `memory` bytes. A bucket
// with more distinct records than such a table holds is split by the next
// four bits of its records into scratch files, which are counted in turn.
std::uint64_t count_distinct(const DigestBuckets& buckets, std::size_t memory,
                             ScratchFiles& scratch, HelperThread& helper);
