// Names for the cases of a parameterised suite, made of their parameters'
// names.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// For INSTANTIATE_TEST_SUITE_P: names each case by its parameter's `name`,
// with every character that a test name may not hold (anything but a letter
// or a digit) turned into '_'.
struct ByParamName {
  template <class Param>
  std::string operator()(const testing::TestParamInfo<Param>& info) const {
    std::string name = info.param.name;
    for (char& c : name) {
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
  }
};
