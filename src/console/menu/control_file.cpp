#include "menu/control_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>

namespace {

// The file a symbolic VEHICLE.CTL points to, as a name in the current folder,
// when it is a regular file there; else the write-back is refused with the
// link named.
std::string linkTargetInFolder(const std::string& link) {
    const std::unique_ptr<char, void (*)(void*)> resolved(realpath(link.c_str(), nullptr), free);
    const std::string full = resolved ? resolved.get() : "";
    const std::size_t slash = full.rfind('/');
    struct stat here {}, there {}, target {};
    const std::string name = slash == std::string::npos ? "" : full.substr(slash + 1);
    const bool inFolder = !name.empty() && stat(".", &here) == 0 &&
                          stat(slash == 0 ? "/" : full.substr(0, slash).c_str(), &there) == 0 &&
                          here.st_dev == there.st_dev && here.st_ino == there.st_ino;
    if (!inFolder || lstat(name.c_str(), &target) != 0 || !S_ISREG(target.st_mode))
        Failure::end(FailureText::BadFileName,
                     Failure::printable(link) +
                         " is a symbolic link to no regular file in this folder; "
                         "record 1 is written back through a link only to a file beside it");
    return name;
}

}  // namespace

void ControlFile::load() {
    // A folder without one is no log book: nothing is created there.
    file.open(Name, ControlRecord::Length, "the control file", FailureText::FileNotFound,
              "no VEHICLE.CTL in this folder: start rpt1 in the folder of the vehicle's log book");
    file.read(1, record.bytes.data());
    record.guardLogBookFiles();
}

std::string ControlFile::takeCommand() {
    std::string command(record.command());
    record.set(ControlRecord::Command, "");
    // Written only when that changes the file: a read-only VEHICLE.CTL whose
    // command is blank already (an archive, read-only media) still works.
    if (command != "  " || file.length() < ControlRecord::Length) {
        // A VEHICLE.CTL that is a link is written back to the file it points
        // to, when that is a regular file beside it.
        struct stat info {};
        if (lstat(file.name().c_str(), &info) == 0 && S_ISLNK(info.st_mode))
            file.writeThrough(linkTargetInFolder(file.name()));
        file.write(1, std::string_view(record.bytes.data(), record.bytes.size()));
    }
    return command;
}
