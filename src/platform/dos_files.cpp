#include "platform/dos_files.h"

#include <dirent.h>

#include <memory>

namespace {

bool isForbidden(unsigned char ch) {
    if (ch < 32 || ch == 127) return true;
    for (char bad : std::string_view("/\\:*?\"<>| ")) {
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
