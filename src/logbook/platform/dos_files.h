// DOS file names on Linux: "X:NAME.EXT" lives in the log book's folder
// whatever the drive letter, and matches an existing file case-insensitively.
// The log book's folder is the current one (the console's), or the one the
// command line opened for a vehicle: every file of a log book is reached from
// it, and the current folder never changes.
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
// The log book's folder, for the *at() calls: AT_FDCWD (the current folder)
// until openFolder opens another.
int folder();
// Makes the folder at `path` (counted from the current folder; empty: the
// current folder itself) the log book's folder, held open until the next
// one; 0, or the errno a change of the current folder into it would meet
// (ENOENT, ENOTDIR, EACCES for a folder that may not be searched), the
// log book's folder then unchanged.
int openFolder(const std::string& path);
// The log book's folder as the system names it, for the user: the current
// folder's path, or the opened folder's.
std::string folderPath();
// The path in the log book's folder for "X:NAME.EXT" or "NAME.EXT": an existing
// file whose name matches case-insensitively, else the name as written.
// Empty for an invalid drive or name.
std::optional<std::string> resolve(std::string_view dosName);
// The existing file in the log book's folder that matches `name` case-insensitively.
std::optional<std::string> findExisting(std::string_view name);
// The log book's files ("X:NAME.EXT" in the log book's folder, and what each
// is to the user: "the fuel log"), which no file the program writes may be,
// open or not; the log book's folder becomes a guarded one (guardFolder). In
// every guarded folder, the log book's and the one an output goes into, every
// file named as a log book's file is guarded too, in any case: NAME.GAS and
// NAME.MNT of any vehicle (not REPORT: the report files' names), their
// ".bak", VEHICLE.CTL and rpt1.toml. Standard output and standard error are
// checked at once: when either is one of these files, the program ends with
// "Bad file name" before it has written a byte (a standard error that is one
// of them is pointed at nothing first, so that the failure's own line cannot
// reach the file). An empty list guards nothing any more, in no folder.
void guardLogBook(std::vector<std::pair<std::string, std::string>> files);
// Adds the folder at `path` (from the current folder) to the guarded ones (a
// path that is no folder is none): its log book's files are guarded from
// every output, by device and inode, wherever the output goes, and no output
// takes one of their names there.
void guardFolder(const std::string& path);
// The one name of the log book's folder the program is about to write for the
// owner itself (the settings of `due --init`): let through while absent.
void unguard(std::string_view name);
// Ends with "Bad file name" and a detail line unless `name` in the open folder
// `folder` (or the current one, AT_FDCWD) may be replaced by a file the
// program writes: absent, or a regular file that is no symbolic link, none of
// the files the program has open and none of the log book's, by device and
// inode (a file named as a log book's in the folder it goes into is one);
// and, in a log book's folder (a guarded one, or one that holds VEHICLE.CTL),
// a name that is none of the log book's names in any case (a FORD.GAS beside
// ford.gas would be read as the fuel log from then on). `shown` is the file
// as the user gave it.
void checkReplaceable(int folder, const std::string& name, const std::string& shown);
// The same for `path`, counted from the current folder.
void checkReplaceable(const std::string& path);
// A standard stream that is a regular file and one of the log book's files:
// by device and inode a file of the log book's or a guarded folder, or a file
// named as a log book's in a log book's folder.
struct RefusedStream {
    int fd;              // STDOUT_FILENO or STDERR_FILENO (standard error first)
    std::string detail;  // "standard output is the fuel log FORD.GAS; nothing is written into it"
};
std::optional<RefusedStream> refusedStandardStream();
// Ends with "Bad file name" when standard output or standard error is a
// refused stream; a refused standard error is pointed at nothing first.
void checkStandardStreams();
}  // namespace DosFiles
