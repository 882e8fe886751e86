#include "engine/symbol_generator_parts.h"

#include <stdexcept>

namespace {

// Why the lists could not be prepared, and the field to mend.
const char* RefusalText(ListsOutcome outcome) {
  switch (outcome) {
    case ListsOutcome::Ready:
      break;
    case ListsOutcome::NoSetLeft:
      return "Every symbol of the selected symbol sets is excluded";
    case ListsOutcome::CapitalExcluded:
      return "The capital symbol set is required, but all its symbols are excluded";
    case ListsOutcome::SmallExcluded:
      return "The small letters symbol set is required, but all its symbols are excluded";
    case ListsOutcome::NumeralExcluded:
      return "The numeral symbol set is required, but all its symbols are excluded";
    case ListsOutcome::SpecialExcluded:
      return "The special symbol set is required, but all its symbols are excluded";
  }
  return "";
}

}  // namespace

std::variant<PreparedSymbols, ValidationError> PrepareSymbols(const GenerationSettings& settings,
                                                              SymbolSetMask mask) {
  PreparedSymbols prepared{{}, mask};
  // No set selected at all is a matter of the sets' boxes; a set emptied by
  // exclusion one of the excluded symbols.
  if (mask == 0)
    return ValidationError{"Please select a symbol set", "Invalid conditions",
                           SettingField::SymbolSets};
  const ListsOutcome outcome = PrepareSymbolLists(settings, prepared.mask, prepared.lists);
  if (outcome != ListsOutcome::Ready)
    return ValidationError{RefusalText(outcome), "Invalid conditions", SettingField::Exclude};
  return prepared;
}

// Lengths count symbols, as the generators do: a character of several bytes
// is one.
void LengthRange::Check(std::uint32_t made) const {
  if (made < m_min || made > m_max) throw std::runtime_error("Internal state error");
}
