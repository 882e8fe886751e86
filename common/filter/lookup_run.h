// A run of lookups of many passwords in one filter: how its passwords are
// handed in and its answers handed out, in order.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

// The password numbered i of a run.
using PasswordAt = std::function<std::string_view(std::size_t)>;
// Takes the answer for password i, whether it may be in the set; false
// stops the run.
using AnswerTo = std::function<bool(std::size_t, bool)>;

// Looks up `count` passwords with `contains`, one after the other, each
// answer handed on before the next lookup.
template <typename Contains>
void LookUpInTurn(std::size_t count, const PasswordAt& password, const AnswerTo& answer,
                  Contains&& contains) {
  for (std::size_t i = 0; i < count; ++i)
    if (!answer(i, contains(password(i)))) return;
}

// Looks up the `count` passwords of a run on `threads` threads, which take
// chunks of the run in turn: look_up(first, last, found) looks up those
// numbered first to last - 1 in order and hands each answer to `found`. The
// answers reach `answer` on the calling thread in order, each chunk's once
// it is done; when `answer` returns false no further chunk is begun. A
// lookup that throws ends its chunk: the answers before it are handed on,
// then the exception is thrown on the calling thread, once every thread has
// ended.
using RangeLookUp = std::function<void(std::size_t first, std::size_t last, const AnswerTo& found)>;
void LookUpInParallel(std::size_t count, unsigned threads, const RangeLookUp& look_up,
                      const AnswerTo& answer);
