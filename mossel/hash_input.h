// Reading the inputs of a hash-set filter: hash lists (files, folders of
// range files, standard input) line by line, and plain word lists keyed
// like passwords.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/filter/password_key.h"

// Malformed lines reported before the next one aborts the build.
inline constexpr std::uint64_t kMalformedLinesAllowed = 10;

struct HashInputSettings {
  std::optional<KeyKind> key;   // the kind required; else the first line's
  std::uint64_t min_count = 1;  // lines with a smaller count are left out
  bool quiet = false;
};

struct HashInputSummary {
  KeyKind key = KeyKind::Sha1;
  std::uint64_t lines = 0;  // hash lines read, malformed ones included
  std::uint64_t kept = 0;   // hashes handed on
  std::uint64_t malformed = 0;
};

// Receives each key prefix kept; `read` of `total` input bytes (total 0
// when an input has no length) tell how far the reading has come.
struct PrefixSink {
  std::function<void(std::uint64_t prefix)> add;
  std::function<void(std::uint64_t read, std::uint64_t total)> note_read;
};

// Reads every input in turn: "-" (standard input), a file, or a folder,
// whose regular files are read in the order of their names (hidden ones
// left out; a folder without any throws std::runtime_error). Empty lines (a lone CR included) are
// passed over. Each malformed line is reported on `err` with its file and line number and left out;
// the next after kMalformedLinesAllowed throws std::runtime_error, as do a hash of another kind
// than the first (or than settings.key) and a line without a count when min_count exceeds 1. The
// share read is shown on `out` unless quiet. SystemError when an input
// cannot be read.
HashInputSummary read_hash_lists(const std::vector<std::string>& inputs,
                                 const HashInputSettings& settings, const PrefixSink& sink,
                                 std::ostream& out, std::ostream& err);

// Reads word lists as the dictionary commands read them (lines trimmed,
// empty ones and those starting with `skip` left out) and hands on the key
// prefix of each word as a password of kind `key` is keyed. A word longer
// than kMaxHeldWord is named on `err` with its line and left out.
HashInputSummary read_word_lists(const std::vector<std::string>& inputs, KeyKind key, char skip,
                                 bool quiet, const PrefixSink& sink, std::ostream& out,
                                 std::ostream& err);
