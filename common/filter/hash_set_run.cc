// The runs of lookups of a hash-set filter: each lookup prepared a few
// ahead of it, and a long run shared among threads.
#include <algorithm>
#include <thread>

#include "common/filter/hash_set_filter.h"
#include "common/filter/hash_set_page.h"
#include "common/platform/system_error.h"

namespace {

// Runs shorter than this are looked up on the calling thread alone: more
// threads would cost more to start than they save.
constexpr std::size_t kSharedRun = 1 << 16;
// The most threads a run is shared among.
constexpr unsigned kMostThreads = 8;

}  // namespace

void HashSetFilter::ContainsEach(std::size_t count, const PasswordAt& password,
                                 const AnswerTo& answer) const {
  // A web server is asked for nothing beyond what each lookup needs.
  if (m_header.pages == 0 || !m_source->ReadsAheadCheaply())
    return LookUpInTurn(count, password, answer,
                        [this](std::string_view p) { return Contains(p); });
  // Lookups at least as many as pages touch most of them: the file is read
  // in order once. A read that fails here is left to the lookups that need
  // its blocks, which read them again and fail in their turn.
  if (count >= m_header.pages) {
    try {
      m_blocks.KeepAll();
    } catch (const SystemError&) {}
  }
  const unsigned threads =
      count < kSharedRun ? 1 : std::min(kMostThreads, std::thread::hardware_concurrency());
  if (threads <= 1) return LookUpRange(0, count, password, answer);
  LookUpInParallel(
      count, threads,
      [&](std::size_t first, std::size_t last, const AnswerTo& found) {
        LookUpRange(first, last, password, found);
      },
      answer);
}

void HashSetFilter::LookUpRange(std::size_t first, std::size_t last, const PasswordAt& password,
                                const AnswerTo& answer) const {
  // Each lookup is prepared two steps ahead: kAhead lookups before it, its
  // key is made and its page asked for; kAhead / 2 before it, the parts of
  // the page it will scan. So the memory a lookup reads has come in by the
  // time it runs instead of being waited for in turn.
  struct Ahead {
    std::uint64_t fingerprint = 0;
    // Its page when the index blocks kept tell it, as Locate would.
    std::optional<PageChoice> choice;
    const std::uint8_t* page = nullptr;  // kept, else nullptr
    std::uint64_t offset = 0;            // from the page's base
  };
  constexpr std::size_t kAhead = 16;
  Ahead ring[kAhead];
  const HashSetLayout& layout = m_header.layout;
  const std::uint64_t spread = layout.range / m_header.pages;
  const auto prepare = [&](std::size_t i) {
    Ahead& ahead = ring[i % kAhead];
    ahead.fingerprint = layout.Fingerprint(PasswordKeyPrefix(m_header.key, password(i)));
    ahead.choice = LocateInKept(ahead.fingerprint);
    const std::optional<PageChoice>& choice = ahead.choice;
    ahead.page = choice && choice->page >= 0
                     ? m_blocks.Kept(HashSetHeader::PageOffset(choice->page) / HASH_SET_PAGE_SIZE)
                     : nullptr;
    if (ahead.page == nullptr) return;
    ahead.offset = ahead.fingerprint - (std::uint64_t{choice->key} << layout.key_shift);
    __builtin_prefetch(ahead.page);
  };
  const auto prefetch = [&](std::size_t i) {
    const Ahead& ahead = ring[i % kAhead];
    if (ahead.page != nullptr) PrefetchLookup(ahead.page, ahead.offset, layout.low_bits, spread);
  };
  for (std::size_t i = first; i < std::min(last, first + kAhead); ++i) prepare(i);
  for (std::size_t i = first; i < std::min(last, first + kAhead / 2); ++i) prefetch(i);
  for (std::size_t i = first; i < last; ++i) {
    const Ahead& ahead = ring[i % kAhead];
    const bool found = ContainsFingerprint(ahead.fingerprint, ahead.choice);
    if (i + kAhead < last) prepare(i + kAhead);
    if (i + kAhead / 2 < last) prefetch(i + kAhead / 2);
    if (!answer(i, found)) return;
  }
}
