// Symbol lists prepared from an exclude and an include text, for tests of
// the units that read them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/generation_settings.h"
#include "engine/symbol_lists.h"

// Prepares the lists of `mask` (reduced in place); the preparation must succeed.
inline SymbolLists PreparedLists(SymbolSetMask& mask, const std::string& exclude = "",
                                 const std::string& include = "") {
  GenerationSettings settings;
  settings.Exclude = exclude;
  settings.Include = include;
  SymbolLists lists;
  EXPECT_EQ(PrepareSymbolLists(settings, mask, lists), ListsOutcome::Ready);
  return lists;
}
