#include "gui/rules/results_list.h"

#include <charconv>
#include <cstring>
#include <utility>

#include "gui/rules/translated_text.h"

namespace {

constexpr char kQualityUnit[] = TRANSLATABLE("ResultsList", " bits");

}  // namespace

std::string ResultsList::QualityUnit() {
  std::string unit = TranslatedText("ResultsList", kQualityUnit);
  return unit.size() <= ShownQuality::kMaxUnit ? unit : kQualityUnit;
}

ResultsList::ShownQuality::ShownQuality(std::optional<std::uint32_t> bits, std::string_view unit) {
  if (!bits) return;
  // Ten digits and the unit fill the 15 bytes at most.
  char* end = std::to_chars(m_text.data(), m_text.data() + m_text.size(), *bits).ptr;
  std::memcpy(end, unit.data(), unit.size());
  m_length = static_cast<std::uint8_t>(end - m_text.data() + unit.size());
  m_bits = *bits;
}

void ResultsList::Append(PasswordRecord record, std::optional<std::uint32_t> bits) {
  m_records.push_back(std::move(record));
  m_qualities.emplace_back(bits, m_unit);
}

void ResultsList::Replace(std::size_t index, PasswordRecord record,
                          std::optional<std::uint32_t> bits) {
  m_records.at(index) = std::move(record);
  m_qualities.at(index) = ShownQuality(bits, m_unit);
}

void ResultsList::Erase(std::size_t index) {
  m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(index));
  m_qualities.erase(m_qualities.begin() + static_cast<std::ptrdiff_t>(index));
}

void ResultsList::HideQuality(std::size_t index) { m_qualities.at(index) = ShownQuality(); }

void ResultsList::Clear() {
  m_records.clear();
  m_qualities.clear();
}
