// The folder and the name of a path, as the system takes them apart.
#pragma once

#include <string>

// The folder of the file at `path`: "." for a bare name, "/" for a file in
// the root.
std::string FolderOf(const std::string& path);
