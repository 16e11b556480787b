#include "reports/output_channel.h"

#include <cstdint>
#include <cstring>

namespace {

// The bytes of `text` that are printable, codes 32 and above: a byte is
// printable when any of its three top bits is set. Eight bytes at a time.
int printableBytes(std::string_view text) {
    int count = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        std::uint64_t top = (word >> 5) & 0x0707070707070707ull;
        top = (top | (top >> 1) | (top >> 2)) & 0x0101010101010101ull;
        count += static_cast<int>((top * 0x0101010101010101ull) >> 56);  // the bytes summed
    }
    for (; i < text.size(); ++i) count += static_cast<unsigned char>(text[i]) >= 32;
    return count;
}

}  // namespace

OutputChannel OutputChannel::toPrinter(::Printer& printer, int& column) {
    return OutputChannel(Printer, &printer, nullptr, nullptr, &column);
}

OutputChannel OutputChannel::toFile(ReportFile& file) {
    return OutputChannel(File, nullptr, &file, nullptr, nullptr);
}

OutputChannel OutputChannel::toScreen(Console& console) {
    return OutputChannel(Screen, nullptr, nullptr, &console, nullptr);
}

int OutputChannel::column() const {
    switch (kind_) {
        case Printer: return *column_;
        case File: return fileColumn_;
        case Screen: return console_->cursorColumn() - 1;
    }
    return 0;
}

void OutputChannel::emit(std::string_view bytes) {
    if (kind_ == Screen) {
        console_->write(bytes);
        return;
    }
    if (kind_ == File) {
        // The column counts the printable bytes since the last carriage return.
        if (std::memchr(bytes.data(), '\r', bytes.size()) == nullptr) {
            fileColumn_ += printableBytes(bytes);
        } else {
            fileColumn_ = printableBytes(bytes.substr(bytes.rfind('\r') + 1));
        }
        file_->write(bytes);
        return;
    }
    // The printer: every carriage return is followed by a line feed, and the
    // channel ends the line itself when it reaches column 80.
    std::string out;
    out.reserve(bytes.size() + 8);
    int& column = *column_;
    for (char ch : bytes) {
        out += ch;
        if (ch == '\r') {
            out += '\n';
            column = 0;
        } else if (static_cast<unsigned char>(ch) >= 32 && ++column == PrinterWidth) {
            out += "\r\n";
            column = 0;
        }
    }
    printer_->write(out);
}

void OutputChannel::write(std::string_view item) {
    if (kind_ != File) {
        const int col = column();
        if (static_cast<int>(item.size()) > PrinterWidth - col && col != 0) endLine();
    }
    emit(item);
}

void OutputChannel::writeLine(std::string_view item) {
    if (kind_ == File) {
        // The line ends here: the file has no fit test and its column restarts.
        file_->write(item);
        endLine();
        return;
    }
    write(item);
    endLine();
}

void OutputChannel::writeNumber(double value, const NumericMask& mask) {
    char text[NumericMask::MaxText];
    emit(std::string_view(text, mask.formatTo(value, text)));
}

void OutputChannel::tab(int n) {
    const int target = n - 1;
    int col = column();
    if (target < col) {
        endLine();
        col = 0;
    }
    if (target > col) emit(std::string(static_cast<std::size_t>(target - col), ' '));
}

void OutputChannel::endLine() {
    if (kind_ == Screen) {
        console_->writeLine("");
        return;
    }
    if (kind_ == File) {
        fileColumn_ = 0;
        file_->endLine();
        return;
    }
    emit("\r");  // the printer adds its line feed to every carriage return
}

void OutputChannel::fillPage(int linesOnPage, int pageLength) {
    for (int line = linesOnPage; line < pageLength; ++line) {
        emit(" ");
        endLine();
    }
}
