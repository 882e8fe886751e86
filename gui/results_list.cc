/*
 * Keeps records and quality labels in two parallel deques that share one index, so rows are added
 * and removed in both together. Cell texts are views into this storage: replacing, erasing or
 * clearing entries can leave an earlier view invalid.
 */
#include "gui/results_list.h"

#include <charconv>
#include <cstring>

ResultsList::QualityLabel::QualityLabel(std::optional<std::uint32_t> bits) {
  if (!bits) return;
  static constexpr std::string_view kUnit = " bits";
  // Ten digits and the unit fill the 15 bytes at most.
  char* end = std::to_chars(m_text.data(), m_text.data() + m_text.size(), *bits).ptr;
  std::memcpy(end, kUnit.data(), kUnit.size());
  // The unit counts too: 87 gives 2 + 5 = 7. Without bits the length stays 0 and the text empty.
  m_length = static_cast<std::uint8_t>(end - m_text.data() + kUnit.size());
}

void ResultsList::Append(const PasswordRecord& record, std::optional<std::uint32_t> bits) {
  m_records.push_back(record);
  m_qualityLabels.emplace_back(bits);
}

void ResultsList::Replace(std::size_t index, const PasswordRecord& record,
                          std::optional<std::uint32_t> bits) {
  // An index past the end throws here, before either deque has changed.
  m_records.at(index) = record;
  m_qualityLabels.at(index) = QualityLabel(bits);
}

void ResultsList::Erase(std::size_t index) {
  // The index must be below the size, since erase does not check it.
  m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(index));
  m_qualityLabels.erase(m_qualityLabels.begin() + static_cast<std::ptrdiff_t>(index));
}

void ResultsList::HideQuality(std::size_t index) { m_qualityLabels.at(index) = QualityLabel(); }

void ResultsList::Clear() {
  m_records.clear();
  m_qualityLabels.clear();
}

std::optional<std::size_t> ResultsList::RecordOfRow(int row) const {
  if (row < kFirstRow) return std::nullopt;
  // Row 1 gives index 0; with two records, row 3 gives 2 and is turned away below.
  const auto index = static_cast<std::size_t>(row - kFirstRow);
  if (index >= m_records.size()) return std::nullopt;
  return index;
}

std::string_view ResultsList::CellText(int row, int column) const {
  const std::optional<std::size_t> index = RecordOfRow(row);
  if (!index) return {};
  if (column == 0) return m_records[*index].Password;
  if (column == m_columns.HyphenatedColumn()) return m_records[*index].Hyphenated;
  if (column == m_columns.QualityColumn()) return m_qualityLabels[*index].Text();
  return {};
}
