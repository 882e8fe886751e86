#include "tool/filter_files.h"

void open_filter(CBloomFilter& filter, const std::string& name, CBloomFilter::OpenMode mode,
                 bool in_memory) {
  filter.Open(name.c_str(), mode);
  if (in_memory) filter.Load();
}

NewFilterFile::NewFilterFile(const std::string& name, bool compatible) : m_replacement(name) {
  m_filter.Create(m_replacement.File().Duplicate(), compatible);
}

void NewFilterFile::finish() {
  m_filter.Close();
  m_replacement.Commit();
}
