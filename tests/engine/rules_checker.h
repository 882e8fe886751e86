// A checker of passwords against password rules, written apart from the
// generator so that the two do not share a fault: it reads the parsed
// properties straight and looks at every window of the password.
#pragma once

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/password_rules.h"

// Why `password` breaks `rules` within the lengths `min_length` to
// `max_length`, or empty when it meets them.
inline std::string RuleBreach(const std::string& password, const PasswordRules& rules,
                              std::uint32_t min_length, std::uint32_t max_length) {
  if (password.size() < min_length || password.size() > max_length)
    return "length " + std::to_string(password.size());
  if (rules.min_length && password.size() < *rules.min_length) return "shorter than minlength";
  if (rules.max_length && password.size() > *rules.max_length) return "longer than maxlength";
  for (char c : password)
    if (static_cast<unsigned char>(c) >= 128 || !rules.allowed.test(static_cast<unsigned char>(c)))
      return std::string("'") + c + "' is not allowed";
  for (const RuleCharacters& required : rules.required)
    if (std::none_of(password.begin(), password.end(), [&](char c) {
          return required.characters.test(static_cast<unsigned char>(c));
        }))
      return "'" + required.text + "' is not met";
  // A sequential run is a piece of one of these.
  static const std::string kOrders[] = {"abcdefghijklmnopqrstuvwxyz",
                                        "zyxwvutsrqponmlkjihgfedcba",
                                        "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                        "ZYXWVUTSRQPONMLKJIHGFEDCBA",
                                        "0123456789",
                                        "9876543210"};
  const auto sequential = [](const std::string& run) {
    return std::any_of(std::begin(kOrders), std::end(kOrders), [&](const std::string& order) {
      return order.find(run) != std::string::npos;
    });
  };
  // A run of N + 1 breaks a limit of N.
  if (rules.max_repeating && *rules.max_repeating > 0)
    for (std::size_t at = 0; at + *rules.max_repeating < password.size(); ++at)
      if (password.substr(at, *rules.max_repeating + 1) ==
          std::string(*rules.max_repeating + 1, password[at]))
        return "a run of identical characters at " + std::to_string(at);
  if (rules.max_sequential && *rules.max_sequential > 0)
    for (std::size_t at = 0; at + *rules.max_sequential < password.size(); ++at) {
      const std::string window = password.substr(at, *rules.max_sequential + 1);
      if (sequential(window)) return "a sequential run at " + std::to_string(at);
    }
  return "";
}
