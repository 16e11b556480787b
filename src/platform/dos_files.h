// DOS file names on Linux: "X:NAME.EXT" lives in the current folder whatever
// the drive letter, and matches an existing file case-insensitively.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace DosFiles {
// True for a plain DOS name: 1-8 characters, an optional extension of 1-3, no
// path or wildcard characters, no control characters, not "." or "..". A blank
// inside the name is allowed (trailing blanks are the caller's padding).
bool isPlainName(std::string_view name);
// The path in the current folder for "X:NAME.EXT" or "NAME.EXT": an existing
// file whose name matches case-insensitively, else the name as written.
// Empty for an invalid drive or name.
std::optional<std::string> resolve(std::string_view dosName);
// The existing file in the current folder that matches `name` case-insensitively.
std::optional<std::string> findExisting(std::string_view name);
// The log book's files ("X:NAME.EXT" in the current folder, and what each is
// to the user: "the fuel log"), which no file the program writes may be, open
// or not.
void guardLogBook(std::vector<std::pair<std::string, std::string>> files);
// Ends with "Bad file name" and a detail line unless `path` may be replaced by
// a file the program writes: absent, or a regular file that is no symbolic
// link, none of the files the program has open and none of the log book's.
void checkReplaceable(const std::string& path);
}  // namespace DosFiles
