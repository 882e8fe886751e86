/*
 * Sorts 64-bit values and drops duplicates with an external merge sort. Full pieces become sorted
 * runs through WriteRun; Merge then reads the runs side by side, a block each, with a priority
 * queue picking the least next value. Merge uses up the gathered values, in memory or in runs.
 */
#include "mossel/sorted_pieces.h"

#include <algorithm>
#include <queue>

namespace {

// What each run is read in while the runs are merged.
constexpr std::size_t kMergeBlockValues = 8192;

// One run being merged: its next block and the place in it.
class RunCursor {
 public:
  explicit RunCursor(const ScratchFile& run) : m_run(run), m_block(kMergeBlockValues) { Fill(); }

  bool AtEnd() const { return m_at == m_held; }
  std::uint64_t Value() const { return m_block[m_at]; }
  void Next() {
    if (++m_at == m_held) Fill();
  }

 private:
  void Fill() {
    // A block is 8192 values of 8 bytes, 65536 bytes; a read that yields nothing leaves m_held at
    // 0, which AtEnd reports.
    const std::size_t got =
        m_run.ReadAt(m_block.data(), m_block.size() * sizeof(std::uint64_t), m_offset);
    m_offset += got;
    m_held = got / sizeof(std::uint64_t);
    m_at = 0;
  }

  const ScratchFile& m_run;
  std::vector<std::uint64_t> m_block;
  std::uint64_t m_offset = 0;
  std::size_t m_held = 0;
  std::size_t m_at = 0;
};

void sort_distinct(std::vector<std::uint64_t>& values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
}

}  // namespace

SortedPieces::SortedPieces(ScratchFiles& scratch, std::size_t piece_values,
                           std::uint64_t expected_values)
    : m_scratch(scratch),
      m_pieceValues(std::max<std::size_t>(piece_values, 1)),
      m_expected(expected_values) {
  m_piece.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(m_pieceValues, m_expected)));
}

void SortedPieces::WriteRun() {
  sort_distinct(m_piece);
  m_runs.push_back(m_scratch.Create(m_expected * sizeof(std::uint64_t)));
  m_runs.back().Append(m_piece.data(), m_piece.size() * sizeof(std::uint64_t));
  // clear keeps the capacity, so the next piece reuses the memory.
  m_piece.clear();
}

void SortedPieces::Merge(const std::function<void(std::uint64_t)>& take) {
  if (m_runs.empty()) {
    sort_distinct(m_piece);
    for (const std::uint64_t value : m_piece) take(value);
    std::vector<std::uint64_t>().swap(m_piece);
    return;
  }
  if (!m_piece.empty()) WriteRun();
  // Frees the piece before the cursors take their blocks.
  std::vector<std::uint64_t>().swap(m_piece);

  std::vector<RunCursor> cursors;
  cursors.reserve(m_runs.size());
  for (const ScratchFile& run : m_runs) cursors.emplace_back(run);
  // The runs ordered by their next value, the least first.
  const auto later = [&](std::size_t a, std::size_t b) {
    // The queue puts the greatest on top, so the reversed comparison brings up the least.
    return cursors[a].Value() > cursors[b].Value();
  };
  std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(later)> next(later);
  for (std::size_t i = 0; i < cursors.size(); ++i)
    if (!cursors[i].AtEnd()) next.push(i);
  bool any = false;
  std::uint64_t last = 0;
  while (!next.empty()) {
    const std::size_t i = next.top();
    next.pop();
    const std::uint64_t value = cursors[i].Value();
    // Duplicates across runs come out next to each other: runs 1, 4 and 1, 3 give 1, 3, 4. The
    // flag keeps a first value of 0 from being taken for a repeat.
    if (!any || value != last) take(value);
    any = true;
    last = value;
    cursors[i].Next();
    if (!cursors[i].AtEnd()) next.push(i);
  }
  m_runs.clear();
}
