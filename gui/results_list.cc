#include "gui/results_list.h"

std::string_view ResultsList::CellText(int row, int column) const {
  const std::size_t index = static_cast<std::size_t>(row) - 1;
  if (row < 1 || index >= m_records.size() || column != 0) return {};
  return m_records[index].Password;
}
