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

struct GuardedName {
    std::string name;  // as the program would create it
    std::string role;  // "the fuel log"
};

// Every name of the log book in the current folder: the guarded files, the
// backups a log's writer keeps of the logs, and the vehicle's settings.
std::vector<GuardedName> guardedNames() {
    std::vector<GuardedName> names;
    if (guarded().empty()) return names;
    for (const auto& [dosName, role] : guarded()) {
        std::string_view name = dosName;
        if (name.size() >= 2 && name[1] == ':') name.remove_prefix(2);
        names.push_back({std::string(name), role});
        const std::string_view extension = name.substr(std::min(name.rfind('.'), name.size()));
        if (sameIgnoringCase(extension, ".GAS") || sameIgnoringCase(extension, ".MNT"))
            names.push_back({std::string(name) + ".bak", "the backup of " + role});
    }
    names.push_back({"rpt1.toml", "the vehicle's settings"});
    return names;
}

// The files in the current folder whose names match one of the log book's in
// any case, with what each is, as they are on disk.
std::vector<GuardedName> guardedFilesOnDisk(const std::vector<GuardedName>& names) {
    std::vector<GuardedName> found;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir("."), closedir);
    if (!dir) return found;
    while (dirent* entry = readdir(dir.get())) {
        for (const GuardedName& guardedName : names) {
            if (sameIgnoringCase(entry->d_name, guardedName.name))
                found.push_back({entry->d_name, guardedName.role});
        }
    }
    return found;
}

// The log book's file that `info` is (a hard or symbolic link shares its
// inode), or null.
std::optional<GuardedName> logBookFileAt(const struct stat& info) {
    for (const GuardedName& file : guardedFilesOnDisk(guardedNames())) {
        struct stat other {};
        if (stat(file.name.c_str(), &other) == 0 && other.st_dev == info.st_dev &&
            other.st_ino == info.st_ino)
            return file;
    }
    return std::nullopt;
}

// The file at `info` may not be written over when it is one the program has
// open, or one of the log book's files, open or not.
void refuseOpenFile(const std::string& path, const struct stat& info) {
    if (const OpenFile* open = Failure::openFileAt(info.st_dev, info.st_ino)) {
        const std::string role = open->role().empty() ? "a file in use" : std::string(open->role());
        refuse(path, "is " + role + " itself; the report would overwrite it");
    }
    if (const std::optional<GuardedName> file = logBookFileAt(info))
        refuse(path, "is " + file->role + " itself; the report would overwrite it");
}

// In the vehicle's folder no file the program writes takes a name of the log
// book's, in any case: the logs are found whatever their case, and a new
// FORD.GAS beside ford.gas would be found before it.
void refuseLogBookName(int folder, const std::string& name, const std::string& shown) {
    struct stat here {}, there {};
    if (stat(".", &here) != 0 || fstatat(folder, ".", &there, 0) != 0 ||
        here.st_dev != there.st_dev || here.st_ino != there.st_ino)
        return;
    for (const GuardedName& guardedName : guardedNames()) {
        if (!sameIgnoringCase(name, guardedName.name)) continue;
        // The file that is read as it: an exact match first.
        const std::optional<std::string> onDisk = DosFiles::findExisting(guardedName.name);
        if (!onDisk) refuse(shown, "is the name of " + guardedName.role + ", kept for it");
        if (*onDisk == name) refuse(shown, "is " + guardedName.role + " itself; the report would overwrite it");
        refuse(shown, "names " + guardedName.role + " " + Failure::printable(*onDisk) +
                          " in another case; the report would be read as it");
    }
}

void refuseUnlessRegular(const std::string& path, const struct stat& info) {
    if (!S_ISREG(info.st_mode))
        refuse(path, "is " + std::string(kindOf(info.st_mode)) + "; reports go into regular files");
}

}  // namespace

void DosFiles::guardLogBook(std::vector<std::pair<std::string, std::string>> files) {
    guarded() = std::move(files);
    checkStandardStreams();
}

void DosFiles::checkStandardStreams() {
    static constexpr struct {
        int fd;
        const char* name;
    } streams[] = {{STDOUT_FILENO, "standard output"}, {STDERR_FILENO, "standard error"}};
    for (const auto& stream : streams) {
        struct stat info {};
        if (fstat(stream.fd, &info) != 0 || !S_ISREG(info.st_mode)) continue;
        const std::optional<GuardedName> file = logBookFileAt(info);
        if (!file) continue;
        if (stream.fd == STDERR_FILENO) {
            // The failure's line would go into the log: it goes to the
            // terminal of standard output if there is one, else nowhere.
            if (isatty(STDOUT_FILENO)) {
                dup2(STDOUT_FILENO, STDERR_FILENO);
            } else {
                const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
                if (nowhere >= 0) {
                    dup2(nowhere, STDERR_FILENO);
                    ::close(nowhere);
                }
            }
        }
        Failure::end(FailureText::BadFileName,
                     std::string(stream.name) + " is " + file->role + " " +
                         Failure::printable(file->name) + "; nothing is written into it");
    }
}

void DosFiles::checkReplaceable(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        checkReplaceable(AT_FDCWD, path, path);
        return;
    }
    const std::string folderPath = slash == 0 ? "/" : path.substr(0, slash);
    const int folder = ::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        if (errno == ENOENT) return;  // nothing there to replace
        Failure::endWithErrno(errno, "writing", path);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{folder};
    checkReplaceable(folder, path.substr(slash + 1), path);
}

void DosFiles::checkReplaceable(int folder, const std::string& name, const std::string& shown) {
    if (name.empty() || name == "." || name == "..") refuse(shown, "is a folder; reports go into regular files");
    struct stat info {};
    if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) Failure::endWithErrno(errno, "writing", shown);
        refuseLogBookName(folder, name, shown);
        return;
    }
    if (S_ISLNK(info.st_mode)) {
        struct stat target {};
        if (fstatat(folder, name.c_str(), &target, 0) == 0) refuseOpenFile(shown, target);
        refuse(shown, "is a symbolic link; links are not written through");
    }
    refuseOpenFile(shown, info);
    refuseUnlessRegular(shown, info);
    refuseLogBookName(folder, name, shown);
}
