#include "reports/report_file.h"

#include <utility>

#include "platform/dos_files.h"
#include "platform/screen_buffer.h"

void ReportFile::create(char drive, std::string_view fileName) {
    close();
    const std::string dosName = std::string(1, drive) + ":" + std::string(fileName);
    const std::optional<std::string> path = DosFiles::resolve(dosName);
    if (!path)
        Failure::end(FailureText::BadFileName,
                     "\"" + Failure::printable(dosName) + "\" is no plain DOS file name");
    // Written beside it and renamed over it once complete: a hard link is
    // replaced, never written through, and a failed run leaves the earlier report.
    attach(replacing_.open(*path, DosFiles::folder()), *path, Format::Dos);
}

void ReportFile::attach(int fd, std::string name, Format format) {
    file_.attach(fd, std::move(name), Role, format == Format::Dos ? "\x1A" : "");
    format_ = format;
}

void ReportFile::write(std::string_view bytes) {
    // Text without a control or a byte above 127 is the same in UTF-8.
    if (format_ == Format::Dos || Cp437::isPlain(bytes)) {
        file_.write(bytes);
        return;
    }
    // Converted straight into the file's buffer where it has the room.
    if (const std::size_t room = bytes.size() * Cp437::MaxUtf8; room <= OutputFile::Buffer) {
        file_.filled(Cp437::writeUtf8(file_.room(room), bytes, Cp437::Controls::Glyphs));
        return;
    }
    converted_.clear();
    Cp437::appendUtf8(converted_, bytes, Cp437::Controls::Glyphs);
    file_.write(converted_);
}

void ReportFile::endTextLine(char* out, std::size_t length) {
    if (Cp437::isPlain(std::string_view(out, length))) {
        out[length] = '\n';
        file_.filled(length + 1);
        return;
    }
    line_.assign(out, length);  // converted from a copy: its UTF-8 may be longer
    write(line_);
    endLine();
}

void ReportFile::endLine() {
    file_.write(format_ == Format::Dos ? std::string_view("\r\n", 2) : std::string_view("\n", 1));
}

void ReportFile::close() {
    file_.close();
    replacing_.commit();
}
