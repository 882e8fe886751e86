#include "common/platform/foreign_owner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/platform/account_names.h"
#include "common/platform/system_error.h"

namespace {

// The status of `path` (links followed unless `of_link`); nullopt when
// nothing is there.
std::optional<struct stat> StatusOf(const std::string& path, bool of_link) {
  struct stat status {};
  if ((of_link ? ::lstat(path.c_str(), &status) : ::stat(path.c_str(), &status)) == 0)
    return status;
  if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
  throw SystemError();
}

// The nearest folder above `path` that exists, with its status.
std::pair<std::string, struct stat> NearestFolder(std::string path) {
  for (;;) {
    const std::size_t slash = path.find_last_of('/');
    path = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (std::optional<struct stat> status = StatusOf(path, false)) return {path, *status};
    if (path == "/" || path == ".") throw SystemError(ENOENT);
  }
}

}  // namespace

std::optional<std::string> ForeignOwnership(const std::string& path) {
  const uid_t running = ::geteuid();
  const auto [folder, folder_status] = NearestFolder(path);
  if (folder_status.st_uid != running) {
    return path + " is in the folder " + folder + " of user " + UserName(folder_status.st_uid) +
           ", not of " + UserName(running) + " who runs this program";
  }
  const std::optional<struct stat> entry = StatusOf(path, true);
  if (!entry || !S_ISLNK(entry->st_mode)) return std::nullopt;
  const std::optional<struct stat> target = StatusOf(path, false);
  // Through a link to nothing yet, what gets written is a new file of the
  // running user.
  if (!target || target->st_uid == entry->st_uid) return std::nullopt;
  return path + " is a link of user " + UserName(entry->st_uid) + " to a file of user " +
         UserName(target->st_uid);
}
