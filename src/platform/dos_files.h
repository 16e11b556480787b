// DOS file names on Linux: "X:NAME.EXT" lives in the current folder whatever
// the drive letter, and matches an existing file case-insensitively.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace DosFiles {
// True for a plain DOS name: 1-8 characters, an optional extension of 1-3, no
// path or wildcard characters, no control characters, not "." or "..".
bool isPlainName(std::string_view name);
// The path in the current folder for "X:NAME.EXT" or "NAME.EXT": an existing
// file whose name matches case-insensitively, else the name as written.
// Empty for an invalid drive or name.
std::optional<std::string> resolve(std::string_view dosName);
// The existing file in the current folder that matches `name` case-insensitively.
std::optional<std::string> findExisting(std::string_view name);
}  // namespace DosFiles
