#include "common/platform/replacement_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "common/platform/not_regular_file_error.h"
#include "common/platform/os_random.h"
#include "common/platform/path_parts.h"
#include "common/platform/system_error.h"

namespace {

// Closes an open folder listing. A deleter type rather than &closedir,
// whose declaration's attributes cannot be part of a template argument.
struct FolderCloser {
  void operator()(DIR* folder) const { ::closedir(folder); }
};

// Tries at names already taken before giving up.
constexpr int kNameAttempts = 100;
constexpr char kTagSymbols[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTagLength = 6;
constexpr std::string_view kSuffix = ".tmp";

// The temporary files that the signal handlers remove: a few slots of fixed
// size that a handler reads without taking a lock or touching the heap.
struct SignalSlot {
  std::atomic<bool> claimed{false};
  std::atomic<bool> armed{false};  // the names below are complete
  char temporary[PATH_MAX];
  char target[PATH_MAX];
};
SignalSlot g_signalSlots[4];
static_assert(std::atomic<bool>::is_always_lock_free);

const char* g_program = "";

struct StopSignal {
  int number;
  const char* name;
};
constexpr StopSignal kStopSignals[] = {
    {SIGINT, "Interrupted"},
    {SIGTERM, "Terminated"},
    {SIGHUP, "Hangup"},
};

// A slot holding both names, or -1 when none is free or a name is too long;
// such a file is left to RemoveStaleTemporaries after a signal.
int ArmSignalSlot(const std::string& temporary, const std::string& target) {
  if (temporary.size() >= PATH_MAX || target.size() >= PATH_MAX) return -1;
  for (int index = 0; index < static_cast<int>(std::size(g_signalSlots)); ++index) {
    SignalSlot& slot = g_signalSlots[index];
    if (slot.claimed.exchange(true)) continue;
    std::memcpy(slot.temporary, temporary.c_str(), temporary.size() + 1);
    std::memcpy(slot.target, target.c_str(), target.size() + 1);
    slot.armed.store(true);
    return index;
  }
  return -1;
}

void DisarmSignalSlot(int index) {
  if (index < 0) return;
  g_signalSlots[index].armed.store(false);
  g_signalSlots[index].claimed.store(false);
}

void WriteError(const char* text) {
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
}

// Runs with SA_RESETHAND and SA_NODEFER: the default action is back, and the
// signal raised again at the end ends the process at once. A file whose
// rename has already happened is no longer there to remove and named.
void OnStopSignal(int signal_number) {
  const int saved_errno = errno;
  const char* name = "Stopped";
  for (const StopSignal& stop : kStopSignals)
    if (stop.number == signal_number) name = stop.name;
  for (SignalSlot& slot : g_signalSlots) {
    if (!slot.armed.load() || ::unlink(slot.temporary) != 0) continue;
    const char* const parts[] = {g_program, ": ", name, "; ", slot.target, " is left as it was\n"};
    for (const char* part : parts) WriteError(part);
  }
  errno = saved_errno;
  ::raise(signal_number);
}

// The file a path names once its symbolic links are followed; the path
// itself when nothing exists there yet.
std::string FollowLinks(const std::string& path) {
  const std::unique_ptr<char, decltype(&::free)> resolved(::realpath(path.c_str(), nullptr),
                                                          &::free);
  if (resolved) return resolved.get();
  if (errno == ENOENT) return path;
  throw SystemError();
}

// The folder part of `path` with its slash ("" for a bare name), and the name.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Six letters and digits that nobody can guess ahead.
std::string RandomTag() {
  unsigned char bytes[kTagLength];
  SystemEntropySource().Fill(bytes, sizeof bytes);
  std::string tag;
  for (const unsigned char byte : bytes) tag += kTagSymbols[byte % (sizeof kTagSymbols - 1)];
  return tag;
}

// Whether `entry` is the name of a temporary file for the file `name`.
bool IsTemporaryOf(std::string_view entry, std::string_view name) {
  if (entry.size() != 1 + name.size() + 1 + kTagLength + kSuffix.size()) return false;
  if (entry[0] != '.' || entry.substr(1, name.size()) != name || entry[1 + name.size()] != '.')
    return false;
  const std::string_view tag = entry.substr(2 + name.size(), kTagLength);
  return tag.find_first_not_of(kTagSymbols) == std::string_view::npos &&
         entry.substr(entry.size() - kSuffix.size()) == kSuffix;
}

// Whether `path` names the file that `file` has open.
bool Names(const std::string& path, const FileDescriptor& file) {
  struct stat named;
  if (::lstat(path.c_str(), &named) != 0) return false;
  const FileState held = file.State();
  return static_cast<std::uint64_t>(named.st_dev) == held.device &&
         static_cast<std::uint64_t>(named.st_ino) == held.inode;
}

// Locks a new temporary file at once, so that no other writer takes it for
// a stale one, and tells whether it is still this writer's: another that
// took it for one in the instant before has removed its name. A file system
// without locks leaves it unlocked.
bool Claim(const FileDescriptor& file, const std::string& temporary) {
  try {
    if (!file.LockExclusively(false)) return false;
  } catch (const SystemError& error) {
    if (error.error_code() != ENOLCK && error.error_code() != EOPNOTSUPP) throw;
  }
  return Names(temporary, file);
}

void RefuseWhatCannotBeReplaced(const std::string& target) {
  struct stat status;
  if (::stat(target.c_str(), &status) != 0) {
    if (errno == ENOENT) return;
    throw SystemError();
  }
  if (S_ISDIR(status.st_mode)) throw SystemError(EISDIR);
  if (!S_ISREG(status.st_mode)) throw NotRegularFileError(target);
  if (::access(target.c_str(), W_OK) != 0) throw SystemError();
}

void SyncFolder(const std::string& folder) {
  FileDescriptor::OpenExisting(folder.c_str(), FileDescriptor::Access::ReadOnly).Sync();
}

}  // namespace

ReplacementFile::ReplacementFile(const std::string& path, std::optional<std::uint32_t> permissions)
    : m_target(FollowLinks(path)), m_keepPermissions(permissions.has_value()) {
  RefuseWhatCannotBeReplaced(m_target);
  RemoveStaleTemporaries(m_target);
  const auto [folder, name] = SplitPath(m_target);
  for (int attempt = 1;; ++attempt) {
    std::string temporary = folder + "." + name + "." + RandomTag() + std::string(kSuffix);
    FileDescriptor file;
    try {
      file = FileDescriptor::CreateNew(temporary.c_str(), permissions.value_or(0666));
    } catch (const SystemError& error) {
      if (error.error_code() != EEXIST || attempt == kNameAttempts) throw;
      continue;
    }
    bool claimed;
    try {
      claimed = Claim(file, temporary);
      // The umask may have taken bits away; given permissions are exact.
      if (claimed && permissions) file.SetPermissions(*permissions);
    } catch (...) {
      ::unlink(temporary.c_str());
      throw;
    }
    if (!claimed) {
      if (attempt == kNameAttempts) throw SystemError(EEXIST);
      continue;
    }
    m_file = std::move(file);
    m_temporary = std::move(temporary);
    m_signalSlot = ArmSignalSlot(m_temporary, m_target);
    return;
  }
}

ReplacementFile::~ReplacementFile() {
  if (m_temporary.empty()) return;
  ::unlink(m_temporary.c_str());
  DisarmSignalSlot(m_signalSlot);
}

std::optional<OwnerChange> ReplacementFile::TakeOverOwnership() {
  struct stat old;
  if (::stat(m_target.c_str(), &old) != 0) {
    if (errno == ENOENT) return std::nullopt;
    throw SystemError();
  }
  const FileOwner wanted{old.st_uid, old.st_gid};
  const FileOwner mine = m_file.Owner();
  // A change of owner clears the set-id bits: the mode comes after it.
  if (mine != wanted && !m_file.SetOwner(wanted) && mine.group != wanted.group)
    m_file.SetOwner({mine.user, wanted.group});
  if (!m_keepPermissions) m_file.SetPermissions(old.st_mode & 07777);
  const FileOwner got = m_file.Owner();
  if (got == wanted) return std::nullopt;
  return OwnerChange{wanted.user, wanted.group, got.user, got.group};
}

std::optional<OwnerChange> ReplacementFile::Commit() {
  const std::optional<OwnerChange> change = TakeOverOwnership();
  m_file.Sync();
  // Renamed while still open and locked, so that no other writer removes it
  // on the way.
  if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) throw SystemError();
  DisarmSignalSlot(m_signalSlot);
  m_temporary.clear();
  m_file.Close();
  SyncFolder(FolderOf(m_target));
  return change;
}

void RemoveStaleTemporaries(const std::string& path) {
  try {
    const auto [folder, name] = SplitPath(FollowLinks(path));
    const std::unique_ptr<DIR, FolderCloser> entries(
        ::opendir(folder.empty() ? "." : folder.c_str()));
    if (!entries) return;
    while (const dirent* entry = ::readdir(entries.get())) {
      if (!IsTemporaryOf(entry->d_name, name)) continue;
      const std::string temporary = folder + entry->d_name;
      const int fd = ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) continue;
      const FileDescriptor file = FileDescriptor::Adopt(fd);
      // A writer alive holds the lock of its file.
      if (file.Kind() != FileKind::Regular || !file.LockExclusively(false)) continue;
      if (Names(temporary, file)) ::unlink(temporary.c_str());
    }
  } catch (const std::exception&) {
    // What cannot be looked at is left for another time.
  }
}

void EndReplacementsCleanlyOnSignals(const char* program) {
  g_program = program;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (const StopSignal& stop : kStopSignals) {
    struct sigaction current {};
    if (::sigaction(stop.number, nullptr, &current) != 0) throw SystemError();
    if (current.sa_handler == SIG_IGN) continue;
    if (::sigaction(stop.number, &action, nullptr) != 0) throw SystemError();
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  if (::sigaction(SIGXFSZ, &ignore, nullptr) != 0) throw SystemError();
}
