// Whether a file of the user running may be trusted to be that user's own:
// a program run as root with another user's environment (sudo -E) must not
// write through that user's folder or links into files of root.
#pragma once

#include <optional>
#include <string>

// Why the file at `path` is not the running user's own to read and write, or
// nullopt when it is: the nearest folder on its way that exists belongs to
// another user than the effective one, or `path` is a symbolic link whose
// owner is not the owner of the file it names. The text follows the path,
// as in "<path> is a link of user u to a file of user root".
std::optional<std::string> ForeignOwnership(const std::string& path);
