// Values brought into ascending order in bounded memory: they are gathered
// in a piece of a fixed size, each full piece is sorted into a run in a
// scratch file, and the runs are merged at the end. Values that fit one
// piece never touch the disk.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "mossel/scratch_files.h"

class SortedPieces {
 public:
  // Pieces of `piece_values` values (at least one); `expected_values` sizes
  // the first piece and the room the runs are expected to take.
  SortedPieces(ScratchFiles& scratch, std::size_t piece_values, std::uint64_t expected_values);

  void Add(std::uint64_t value) {
    m_piece.push_back(value);
    if (m_piece.size() == m_pieceValues) WriteRun();
  }
  // Hands each distinct value to `take` in ascending order, in memory of a
  // piece's size and a small block per run.
  void Merge(const std::function<void(std::uint64_t)>& take);

 private:
  // Sorts the piece into a new run and empties it.
  void WriteRun();

  ScratchFiles& m_scratch;
  std::size_t m_pieceValues;
  std::uint64_t m_expected;
  std::vector<std::uint64_t> m_piece;
  std::vector<ScratchFile> m_runs;
};
