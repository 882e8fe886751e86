#include "engine/symbol_generator_parts.h"

#include <stdexcept>

std::variant<PreparedSymbols, ValidationError> PrepareSymbols(const GenerationSettings& settings,
                                                              SymbolSetMask mask) {
  PreparedSymbols prepared{{}, mask};
  if (!PrepareSymbolLists(settings, prepared.mask, prepared.lists))
    return ValidationError{"Please select a symbol set", "Invalid conditions",
                           SettingField::SymbolSets};
  return prepared;
}

// Lengths count symbols, as the generators do: a character of several bytes
// is one.
void LengthRange::Check(std::uint32_t made) const {
  if (made < m_min || made > m_max) throw std::runtime_error("Internal state error");
}
