#include "reports/output_channel.h"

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
        for (char ch : bytes) {
            if (ch == '\r')
                fileColumn_ = 0;
            else if (static_cast<unsigned char>(ch) >= 32)
                ++fileColumn_;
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
    emit("\r");  // the printer adds its line feed to every carriage return
    if (kind_ == File) file_->write("\n");
}

void OutputChannel::fillPage(int linesOnPage, int pageLength) {
    for (int line = linesOnPage; line < pageLength; ++line) {
        emit(" ");
        endLine();
    }
}
