/*
 * Opens filters for the commands and guards the writing of them. A new filter passes through three
 * layers: NewFilterFile fills a FilterReplacement, which takes the writer lock before it makes its
 * file. Nothing takes the filter's name until Commit is called, so a command that throws earlier
 * never gets that far.
 */
#include "mossel/filter_files.h"

#include <chrono>
#include <stdexcept>

#include "common/filter/served_filter_options.h"
#include "common/platform/account_names.h"
#include "common/platform/system_error.h"
#include "mossel/console.h"
#include "mossel/messages.h"

namespace {

// How long another writer is waited for before the wait is told.
constexpr std::chrono::seconds kWaitNotice{1};

WriterLock lock_filter(const std::string& name, const WriterPolicy& policy) {
  refuse_served_filter(name);
  if (!policy.wait) {
    std::optional<WriterLock> lock = WriterLock::TryLock(name);
    if (!lock)
      throw std::runtime_error("Another mossel is writing " + name +
                               "; not waiting for it (--no-wait)");
    // The move is needed: *lock is not a plain local variable, so returning it would otherwise ask
    // for a copy.
    return std::move(*lock);
  }
  return WriterLock::Lock(
      name,
      [&] {
        // Quiet silences only the notice; the wait itself goes on.
        if (policy.quiet || policy.notices == nullptr) return;
        *policy.notices << "mossel: waiting for another mossel to finish writing " << name << "...";
        end_line(*policy.notices);
      },
      kWaitNotice);
}

std::string owner_text(std::uint32_t user, std::uint32_t group) {
  return UserName(user) + ":" + GroupName(group);
}

}  // namespace

void refuse_served_filter(const std::string& name) {
  if (IsFilterUrl(name))
    throw std::runtime_error("Cannot write " + name +
                             ": a filter on a web server is only read; build it into a local "
                             "file and copy that to the server");
}

bool is_hash_set_file(const std::string& name) {
  // Only hash-set filters are read from a web server.
  if (IsFilterUrl(name)) return true;
  try {
    const FileDescriptor file =
        FileDescriptor::OpenExisting(name.c_str(), FileDescriptor::Access::ReadOnly);
    return KindOfFilterFile(file) == PasswordFilter::Kind::HashSet;
  } catch (const SystemError&) {
    // A file that cannot be opened or read counts as no hash set. The caller then opens it as a
    // Bloom filter and meets the error there, where it is reported. Exceptions of other types pass
    // through.
    return false;
  }
}

void open_filter(CBloomFilter& filter, const std::string& name, CBloomFilter::OpenMode mode,
                 bool in_memory) {
  filter.Open(name.c_str(), mode);
  if (in_memory) filter.Load();
}

std::unique_ptr<PasswordFilter> open_password_filter(const std::string& name, bool in_memory,
                                                     const ServedFilterOptions& served) {
  auto filter = OpenPasswordFilter(name.c_str(), in_memory ? UINT64_MAX : 0, false, served);
  // Goes to console_err, apart from the results, and is told even when check_word runs quietly.
  tell_caveat(name, filter->Caveat());
  return filter;
}

void tell_caveat(const std::string& name, std::string_view caveat) {
  if (caveat.empty()) return;
  console_err << "mossel: " << name << ": " << caveat;
  end_line(console_err);
  console_err.flush();
}

FilterWriteLock::FilterWriteLock(const std::string& name, const WriterPolicy& policy)
    : m_lock(lock_filter(name, policy)) {}

// The lock must be held before m_file is made. Members are initialized in the order of their
// declaration, whatever this list says, so m_lock has to stay declared ahead of m_file.
FilterReplacement::FilterReplacement(const std::string& name, const WriterPolicy& policy)
    : m_policy(policy), m_lock(name, policy), m_file(name) {}

void FilterReplacement::Commit() {
  const std::optional<OwnerChange> change = m_file.Commit();
  // The new file is already in place here; the notice only reports a changed owner, and
  // policy.quiet does not hold it back.
  if (!change || m_policy.notices == nullptr) return;
  *m_policy.notices << "mossel: " << m_file.Target() << " now belongs to "
                    << owner_text(change->new_user, change->new_group) << " instead of "
                    << owner_text(change->old_user, change->old_group)
                    << ": only root may give a file to another user";
  end_line(*m_policy.notices);
}

NewFilterFile::NewFilterFile(const std::string& name, bool compatible, const WriterPolicy& policy)
    : m_replacement(name, policy) {
  // The filter writes through a duplicate descriptor, so that closing it in finish leaves the
  // replacement's own one open for Commit.
  m_filter.Create(m_replacement.File().Duplicate(), compatible);
}

void NewFilterFile::finish() {
  // Closed first, so that the filter is done with the file before it takes the final name.
  m_filter.Close();
  m_replacement.Commit();
}
