#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/ascii.h"
#include "platform/failure.h"

namespace {

bool isForbidden(unsigned char ch) {
    if (ch < 32 || ch == 127) return true;
    for (char bad : std::string_view("/\\:*?\"<>|")) {
        if (ch == static_cast<unsigned char>(bad)) return true;
    }
    return false;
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

namespace {

// The log book's folder: AT_FDCWD, or the descriptor openFolder holds, and
// the path it was opened by.
int logBookFolder = AT_FDCWD;
std::string logBookFolderPath;

// The open folder `folder` read from its start, or none.
std::unique_ptr<DIR, int (*)(DIR*)> openListing(int folder) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(nullptr, closedir);
    const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return dir;
    dir.reset(fdopendir(fd));
    if (!dir) ::close(fd);
    return dir;
}

}  // namespace

int DosFiles::folder() { return logBookFolder; }

int DosFiles::openFolder(const std::string& path) {
    int fd = AT_FDCWD;
    if (!path.empty()) {
        // O_PATH, as a change of folder asks no read permission of it; its
        // search permission is asked by the look-up of "." inside it.
        fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return errno;
        struct stat info {};
        if (fstatat(fd, ".", &info, 0) != 0) {
            const int error = errno;
            ::close(fd);
            return error;
        }
    }
    if (logBookFolder >= 0) ::close(logBookFolder);
    logBookFolder = fd;
    logBookFolderPath = path;
    return 0;
}

std::string DosFiles::folderPath() {
    std::error_code ignored;
    if (logBookFolder == AT_FDCWD) return std::filesystem::current_path(ignored).string();
    char path[PATH_MAX + 1];
    const std::string self = "/proc/self/fd/" + std::to_string(logBookFolder);
    const ssize_t length = readlink(self.c_str(), path, PATH_MAX);
    if (length > 0) return std::string(path, static_cast<std::size_t>(length));
    // Without /proc: the path it was opened by, its links resolved as the system names it.
    const std::unique_ptr<char, void (*)(void*)> resolved(realpath(logBookFolderPath.c_str(), nullptr), free);
    return resolved ? resolved.get() : logBookFolderPath;
}

std::optional<std::string> DosFiles::findExisting(std::string_view name) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir = openListing(logBookFolder);
    if (!dir) return std::nullopt;
    std::optional<std::string> found;
    while (dirent* entry = readdir(dir.get())) {
        const std::string_view candidate = entry->d_name;
        if (candidate == name) return std::string(candidate);  // an exact match wins
        if (!found && Ascii::equalFolded(candidate, name)) found = std::string(candidate);
    }
    return found;
}

std::optional<std::string> DosFiles::resolve(std::string_view dosName) {
    std::string_view name = dosName;
    if (name.size() >= 2 && name[1] == ':') {
        const char drive = Ascii::upper(name[0]);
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
    std::string name;  // as the program would create it, or as it is on disk
    std::string role;  // "the fuel log"
};

// A folder whose log-book files are guarded, held open: the program moves
// between folders, and a folder keeps its files whatever the current one.
struct GuardedFolder {
    int fd;
    dev_t device;
    ino_t inode;
    bool logBook;  // one a log book is read from
};

std::vector<GuardedFolder>& guardedFolders() {
    static std::vector<GuardedFolder> folders;
    return folders;
}

// The one name of the current folder the program writes for the owner
// itself (the settings `due --init` makes), while it does.
std::string& unguardedName() {
    static std::string name;
    return name;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// What a file of this name is to a log book, in any case: NAME.GAS and
// NAME.MNT of any vehicle (REPORT.GAS and REPORT.MNT are the report files),
// their backups, the control file and the vehicle's settings.
std::optional<std::string> roleOfName(std::string_view name) {
    if (Ascii::equalFolded(name, "VEHICLE.CTL")) return "the control file";
    if (Ascii::equalFolded(name, "rpt1.toml")) return "the vehicle's settings";
    bool backup = false;
    if (name.size() > 4 && Ascii::equalFolded(name.substr(name.size() - 4), ".bak")) {
        backup = true;
        name.remove_suffix(4);
    }
    if (name.size() < 5 || name.size() > 12 || !DosFiles::isPlainName(name)) return std::nullopt;
    const std::string_view stem = name.substr(0, name.size() - 4);
    const std::string_view extension = name.substr(name.size() - 4);
    if (stem.find('.') != std::string_view::npos || Ascii::equalFolded(stem, "REPORT")) return std::nullopt;
    std::string role;
    if (Ascii::equalFolded(extension, ".GAS")) role = "the fuel log";
    else if (Ascii::equalFolded(extension, ".MNT")) role = "the maintenance log";
    else return std::nullopt;
    return backup ? "the backup of " + role : role;
}

// The names the guarded vehicle's control record gives, and their backups.
std::vector<GuardedName> listedNames() {
    std::vector<GuardedName> names;
    for (const auto& [dosName, role] : guarded()) {
        std::string_view name = dosName;
        if (name.size() >= 2 && name[1] == ':') name.remove_prefix(2);
        names.push_back({std::string(name), role});
        const std::string_view extension = name.substr(std::min(name.rfind('.'), name.size()));
        if (Ascii::equalFolded(extension, ".GAS") || Ascii::equalFolded(extension, ".MNT"))
            names.push_back({std::string(name) + ".bak", "the backup of " + role});
    }
    return names;
}

// What `name` is to a log book, by its name alone, `listed` the listed names.
std::optional<std::string> logBookRole(std::string_view name, const std::vector<GuardedName>& listed) {
    for (const GuardedName& each : listed)
        if (Ascii::equalFolded(name, each.name)) return each.role;
    return roleOfName(name);
}

std::optional<std::string> logBookRole(std::string_view name) { return logBookRole(name, listedNames()); }

// The files in the open folder `folder` named as a log book's are, as they
// are on disk, with what each is.
std::vector<GuardedName> logBookFilesIn(int folder) {
    std::vector<GuardedName> found;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir = openListing(folder);
    if (!dir) return found;
    const std::vector<GuardedName> listed = listedNames();  // once, not for every name in the folder
    while (dirent* entry = readdir(dir.get())) {
        if (std::optional<std::string> role = logBookRole(entry->d_name, listed))
            found.push_back({entry->d_name, *role});
    }
    return found;
}

// The log book's file in the open folder `folder` that `info` is (a hard or
// symbolic link shares its inode), or none.
std::optional<GuardedName> logBookFileIn(int folder, const struct stat& info) {
    for (GuardedName& file : logBookFilesIn(folder)) {
        struct stat other {};
        if (fstatat(folder, file.name.c_str(), &other, 0) == 0 && sameFile(other, info)) return std::move(file);
    }
    return std::nullopt;
}

// The log book's file that `info` is in the log book's folder, the guarded
// folders or the folder `also` (the one an output goes into), or none.
std::optional<GuardedName> logBookFileAt(const struct stat& info, int also = logBookFolder) {
    if (std::optional<GuardedName> file = logBookFileIn(logBookFolder, info)) return file;
    for (const GuardedFolder& folder : guardedFolders())
        if (std::optional<GuardedName> file = logBookFileIn(folder.fd, info)) return file;
    if (also != logBookFolder) return logBookFileIn(also, info);
    return std::nullopt;
}

// Whether the open folder `folder` is a log book's: one the program reads a
// log book from, or one that holds a VEHICLE.CTL in any case.
bool isLogBookFolder(int folder) {
    struct stat info {};
    if (fstatat(folder, ".", &info, 0) != 0) return false;
    for (const GuardedFolder& guardedFolder : guardedFolders())
        if (guardedFolder.logBook && guardedFolder.device == info.st_dev && guardedFolder.inode == info.st_ino)
            return true;
    for (const GuardedName& file : logBookFilesIn(folder))
        if (Ascii::equalFolded(file.name, "VEHICLE.CTL")) return true;
    return false;
}

// The file at `info` may not be written over when it is one the program has
// open, or one of the log book's files, open or not.
void refuseOpenFile(const std::string& path, const struct stat& info, int folder) {
    if (const OpenFile* open = Failure::openFileAt(info.st_dev, info.st_ino)) {
        const std::string role = open->role().empty() ? "a file in use" : std::string(open->role());
        refuse(path, "is " + role + " itself; the report would overwrite it");
    }
    if (const std::optional<GuardedName> file = logBookFileAt(info, folder))
        refuse(path, "is " + file->role + " itself; the report would overwrite it");
}

// The existing file in the open folder `folder` that matches `name` in any
// case, an exact match first.
std::optional<std::string> findExistingIn(int folder, std::string_view name) {
    std::optional<std::string> found;
    for (const GuardedName& file : logBookFilesIn(folder)) {
        if (file.name == name) return file.name;
        if (!found && Ascii::equalFolded(file.name, name)) found = file.name;
    }
    return found;
}

// In a log book's folder no file the program writes takes a name of the log
// book's, in any case: the logs are found whatever their case, and a new
// FORD.GAS beside ford.gas would be found before it.
void refuseLogBookName(int folder, const std::string& name, const std::string& shown) {
    const std::optional<std::string> role = logBookRole(name);
    if (!role || !isLogBookFolder(folder)) return;
    if (name == unguardedName()) {
        struct stat here {}, there {};
        if (fstatat(logBookFolder, ".", &here, 0) == 0 && fstatat(folder, ".", &there, 0) == 0 && sameFile(here, there) &&
            !findExistingIn(folder, name))
            return;
    }
    // The file that is read as it: an exact match first.
    const std::optional<std::string> onDisk = findExistingIn(folder, name);
    if (!onDisk) refuse(shown, "is the name of " + *role + ", kept for it");
    if (*onDisk == name) refuse(shown, "is " + *role + " itself; the report would overwrite it");
    refuse(shown, "names " + *role + " " + Failure::printable(*onDisk) + " in another case; the report would be read as it");
}

void refuseUnlessRegular(const std::string& path, const struct stat& info) {
    if (!S_ISREG(info.st_mode))
        refuse(path, "is " + std::string(kindOf(info.st_mode)) + "; reports go into regular files");
}

// Adds the folder at `path` (from the open folder `base`) to the guarded
// ones; `logBook` when a log book is read from it.
void addFolder(int base, const std::string& path, bool logBook);

}  // namespace

void DosFiles::guardLogBook(std::vector<std::pair<std::string, std::string>> files) {
    if (files.empty()) {
        // Nothing guarded any more: the tests' way back to a program that has read no log book.
        guarded().clear();
        for (const GuardedFolder& folder : guardedFolders()) ::close(folder.fd);
        guardedFolders().clear();
        unguardedName().clear();
        return;
    }
    guarded() = std::move(files);
    addFolder(logBookFolder, ".", true);
    checkStandardStreams();
}

void DosFiles::guardFolder(const std::string& path) { addFolder(AT_FDCWD, path, false); }

namespace {

void addFolder(int base, const std::string& path, bool logBook) {
    int fd = openat(base, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) fd = openat(base, path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        ::close(fd);
        return;
    }
    for (GuardedFolder& folder : guardedFolders()) {
        if (folder.device == info.st_dev && folder.inode == info.st_ino) {
            folder.logBook = folder.logBook || logBook;
            ::close(fd);
            return;
        }
    }
    guardedFolders().push_back({fd, info.st_dev, info.st_ino, logBook});
}

}  // namespace

void DosFiles::unguard(std::string_view name) { unguardedName() = std::string(name); }

std::optional<DosFiles::RefusedStream> DosFiles::refusedStandardStream() {
    static constexpr struct {
        int fd;
        const char* name;
    } streams[] = {{STDERR_FILENO, "standard error"}, {STDOUT_FILENO, "standard output"}};
    for (const auto& stream : streams) {
        struct stat info {};
        if (fstat(stream.fd, &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (const std::optional<GuardedName> file = logBookFileAt(info))
            return RefusedStream{stream.fd, std::string(stream.name) + " is " + file->role + " " +
                                                Failure::printable(file->name) + "; nothing is written into it"};
        // A file named as a log book's in a log book's folder, wherever that is:
        // what is written into it would be read as the log book's.
        char path[PATH_MAX + 1];
        const std::string self = "/proc/self/fd/" + std::to_string(stream.fd);
        const ssize_t length = readlink(self.c_str(), path, PATH_MAX);
        if (length <= 0 || path[0] != '/') continue;
        const std::string target(path, static_cast<std::size_t>(length));
        const std::size_t slash = target.rfind('/');
        const std::string name = target.substr(slash + 1);
        const std::optional<std::string> role = logBookRole(name);
        if (!role) continue;
        const int folder = ::open(slash == 0 ? "/" : target.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0) continue;
        struct stat there {};
        const bool same = fstatat(folder, name.c_str(), &there, 0) == 0 && sameFile(there, info);
        const bool logBook = same && isLogBookFolder(folder);
        ::close(folder);
        if (logBook)
            return RefusedStream{stream.fd, std::string(stream.name) + " is " + Failure::printable(name) +
                                                ", the name of " + *role + " in a log book's folder; nothing is written into it"};
    }
    return std::nullopt;
}

void DosFiles::checkStandardStreams() {
    const std::optional<RefusedStream> refused = refusedStandardStream();
    if (!refused) return;
    if (refused->fd == STDERR_FILENO) {
        // The failure's line would go into the log: it goes nowhere.
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere >= 0) {
            dup2(nowhere, STDERR_FILENO);
            ::close(nowhere);
        }
    }
    Failure::end(FailureText::BadFileName, refused->detail);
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
        if (fstatat(folder, name.c_str(), &target, 0) == 0) refuseOpenFile(shown, target, folder);
        refuse(shown, "is a symbolic link; links are not written through");
    }
    refuseOpenFile(shown, info, folder);
    refuseUnlessRegular(shown, info);
    refuseLogBookName(folder, name, shown);
}
