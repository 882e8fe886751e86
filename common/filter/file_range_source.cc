/*
 * Refuses directories, pipes and devices before the first positioned read.
 */
#include "common/filter/file_range_source.h"

#include "common/filter/bloom_error.h"

FileRangeSource::FileRangeSource(FileDescriptor file) : m_file(std::move(file)) {
  if (m_file.Kind() != FileKind::Regular) throw bloom_exception(BLOOM_UNKNOWN_FORMAT);
  m_file.AdviseRandomReads();
}
