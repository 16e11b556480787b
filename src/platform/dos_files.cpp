/*
 * Maps DOS names to files in the current folder and decides whether a report may take the place of
 * a path. resolve drops the drive, checks the name's form and looks for an entry that differs at
 * most in case. checkReplaceable returns when the path may be replaced and otherwise ends through
 * Failure. It relies on the list set by guardLogBook, whose names it resolves afresh at each
 * check.
 */
#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "platform/failure.h"

namespace {

// Taken as unsigned, bytes from 128 up are not mistaken for control characters.
bool isForbidden(unsigned char ch) {
    if (ch < 32 || ch == 127) return true;
    for (char bad : std::string_view("/\\:*?\"<>|")) {
        if (ch == static_cast<unsigned char>(bad)) return true;
    }
    return false;
}

char upper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

}  // namespace

// Accepts one to eight characters, optionally followed by a point and one to three more:
// REPORT.GAS passes, while "REPORT.", ".GAS" and "A.B.C" do not. Separators are forbidden, so the
// name cannot lead out of the current folder.
bool DosFiles::isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char ch : name) {
        if (isForbidden(static_cast<unsigned char>(ch))) return false;
    }
    const std::size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    if (base.empty() || base.size() > 8) return false;
    if (dot == std::string_view::npos) return true;
    const std::string_view extension = name.substr(dot + 1);
    return !extension.empty() && extension.size() <= 3 &&
           extension.find('.') == std::string_view::npos;
}

// Without an exact match the first entry in directory order that differs in case is taken, so the
// whole folder has to be read before settling for it. A folder that cannot be opened counts as no
// match.
std::optional<std::string> DosFiles::findExisting(std::string_view name) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir("."), closedir);
    if (!dir) return std::nullopt;
    std::optional<std::string> found;
    while (dirent* entry = readdir(dir.get())) {
        const std::string_view candidate = entry->d_name;
        if (candidate == name) return std::string(candidate);  // an exact match wins
        if (!found && sameIgnoringCase(candidate, name)) found = std::string(candidate);
    }
    return found;
}

// The drive has to be a letter but does not choose a folder: C:REPORT.GAS and D:REPORT.GAS give
// the same file. A valid name with no file yet comes back without its drive, ready for creating
// one; an empty result means the name is not valid.
std::optional<std::string> DosFiles::resolve(std::string_view dosName) {
    std::string_view name = dosName;
    if (name.size() >= 2 && name[1] == ':') {
        const char drive = upper(name[0]);
        if (drive < 'A' || drive > 'Z') return std::nullopt;
        name.remove_prefix(2);
    }
    if (!isPlainName(name)) return std::nullopt;
    if (std::optional<std::string> existing = findExisting(name)) return existing;
    return std::string(name);
}

namespace {

std::string_view kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

[[noreturn]] void refuse(const std::string& path, std::string_view why) {
    Failure::end(FailureText::BadFileName, Failure::printable(path) + " " + std::string(why));
}

std::vector<std::pair<std::string, std::string>>& guarded() {
    static std::vector<std::pair<std::string, std::string>> files;
    return files;
}

// The file at `info` may not be written over when it is one the program has
// open, or one of the log book's files, open or not (a hard link shares its inode).
void refuseOpenFile(const std::string& path, const struct stat& info) {
    if (const OpenFile* open = Failure::openFileAt(info.st_dev, info.st_ino)) {
        const std::string role = open->role().empty() ? "a file in use" : std::string(open->role());
        refuse(path, "is " + role + " itself; the report would overwrite it");
    }
    // Names are resolved now, not when the list was set, so a file created since is found too. One
    // that does not exist is passed over.
    for (const auto& [name, role] : guarded()) {
        const std::optional<std::string> file = DosFiles::resolve(name);
        struct stat other {};
        if (file && stat(file->c_str(), &other) == 0 && other.st_dev == info.st_dev &&
            other.st_ino == info.st_ino)
            refuse(path, "is " + role + " itself; the report would overwrite it");
    }
}

void refuseUnlessRegular(const std::string& path, const struct stat& info) {
    if (!S_ISREG(info.st_mode))
        refuse(path, "is " + std::string(kindOf(info.st_mode)) + "; reports go into regular files");
}

}  // namespace

// Replaces the whole list, so names from an earlier call are dropped. Each pair is a file's name
// and the role the refusal message gives it.
void DosFiles::guardLogBook(std::vector<std::pair<std::string, std::string>> files) {
    guarded() = std::move(files);
}

void DosFiles::checkReplaceable(const std::string& path) {
    struct stat info {};
    // lstat describes a link itself, where stat would follow it and hide that it is one. A missing
    // path has nothing to replace and passes.
    if (lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return;
        Failure::endWithErrno(errno, "writing", path);
    }
    if (S_ISLNK(info.st_mode)) {
        struct stat target {};
        // The link is refused either way; looking at its target first lets the message name the
        // log book file it leads to. A dangling link gets the general message.
        if (stat(path.c_str(), &target) == 0) refuseOpenFile(path, target);
        refuse(path, "is a symbolic link; links are not written through");
    }
    refuseOpenFile(path, info);
    refuseUnlessRegular(path, info);
}
