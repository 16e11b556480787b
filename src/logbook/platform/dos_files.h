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
// or not. Their ".bak" files and the vehicle's rpt1.toml are guarded with
// them. Standard output and standard error are checked at once: when either
// is one of these files, the program ends with "Bad file name" before it has
// written a byte (a standard error that is one of them is pointed at the
// terminal of standard output, or at nothing, first, so that the failure's
// own line cannot reach the file).
void guardLogBook(std::vector<std::pair<std::string, std::string>> files);
// Ends with "Bad file name" and a detail line unless `name` in the open folder
// `folder` (or the current one, AT_FDCWD) may be replaced by a file the
// program writes: absent, or a regular file that is no symbolic link, none of
// the files the program has open and none of the log book's, by device and
// inode; and, in the vehicle's own folder, a name that is none of the log
// book's names in any case (a FORD.GAS beside ford.gas would be read as the
// fuel log from then on). `shown` is the file as the user gave it.
void checkReplaceable(int folder, const std::string& name, const std::string& shown);
void checkReplaceable(const std::string& path);
// Ends with "Bad file name" when standard output or standard error is a
// regular file that is one of the log book's files (device and inode).
void checkStandardStreams();
}  // namespace DosFiles
