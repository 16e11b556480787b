/*
 * Asks on row 16 where a report should go and prepares that destination. The run method asks for
 * the channel, and for the printer also whether it is ready; it then creates the file, clears the
 * screen or shows the waiting message before returning the channel. A printer that is not ready
 * leads back to the menu instead.
 */
#include "entry/destination_prompt.h"

#include <string>

#include "frame/report_menu.h"

namespace {

// The answer column follows from the text, which starts in column 2: the channel question has 47
// characters, so its answer stands in column 49. Accepted keys are compared exactly, so both cases
// are listed.
struct Question {
    std::string_view text;
    int answerColumn;
    std::string_view accepted;
    std::string_view refusal;
};

constexpr Question kChannelQuestion{"PRINT TO PRINTER (P), SCREEN (S), OR FILE (F): ", 49,
                                    "PpSsFf", "* P, S, OR F *"};
constexpr Question kPrinterQuestion{"IS PRINTER READY (Y/N): ", 26, "YyNn", "* Y OR N *"};

struct KindTexts {
    int printingColumn;
    std::string_view printing;
    std::string_view creating;
    std::string_view fileName;
};

// Any kind other than the gas log gets the second set. The columns centre both printing texts on
// column 39; the creating texts are equally long, so run shows them from one fixed column.
KindTexts textsFor(ReportKind kind) {
    if (kind == ReportKind::GasLog)
        return {19, "* PRINTING GAS-LOG REPORT - PLEASE WAIT *",
                "* CREATING REPORT.GAS FILE - PLEASE WAIT *", "REPORT.GAS"};
    return {12, "* PRINTING MAINT/ACCESS/MISC-LOG REPORT - PLEASE WAIT *",
            "* CREATING REPORT.MNT FILE - PLEASE WAIT *", "REPORT.MNT"};
}

char ask(Frame& frame, const Question& question) {
    Console& console = frame.console;
    console.flushKeyboard();  // keys typed before the question do not answer it
    console.locate(16, 2);
    console.setColor(Colors::Brown);
    console.write(question.text);
    console.beep();
    console.beep();
    // Repeats until an accepted key comes and returns it as typed, in either case. The cursor is
    // left in the answer column, where echo then writes the key.
    for (;;) {
        console.locate(16, question.answerColumn);
        console.setCursorVisible(true);
        Screen::drawInputBox(console, 1);
        console.locate(16, question.answerColumn);
        console.setColor(Colors::BrightWhite);
        const char key = console.waitKey();
        if (key != '\0' && question.accepted.find(key) != std::string_view::npos) return key;
        console.beep();
        frame.messageLine.show(console, 32, question.refusal);
    }
}

void echo(Console& console, char answer) {
    console.setColor(Colors::BrightWhite);
    console.write(std::string(1, answer));
    console.setCursorVisible(false);
}

}  // namespace

char DestinationPrompt::askChannel(Frame& frame) { return ask(frame, kChannelQuestion); }

char DestinationPrompt::askPrinterReady(Frame& frame) { return ask(frame, kPrinterQuestion); }

std::optional<OutputChannel::Kind> DestinationPrompt::run(Frame& frame, ReportKind kind,
                                                          RecordFile& dataFile) {
    Console& console = frame.console;
    const KindTexts texts = textsFor(kind);
    const char channel = askChannel(frame);
    echo(console, channel);
    if (channel == 'F' || channel == 'f') {
        frame.messageLine.show(console, 19, texts.creating);
        // The file is created here, before the caller receives the channel to write to.
        frame.reportFile.create(frame.control.record.defaultDrive(), texts.fileName);
        return OutputChannel::File;
    }
    if (channel == 'S' || channel == 's') {
        console.clear();
        return OutputChannel::Screen;
    }
    // The printer question is shorter than the first one, whose end would otherwise remain on the
    // row.
    Screen::clearRow16(console);
    const char ready = askPrinterReady(frame);
    echo(console, ready);
    Screen::clearRow16(console);
    if (ready == 'Y' || ready == 'y') {
        frame.messageLine.show(console, texts.printingColumn, texts.printing);
        return OutputChannel::Printer;
    }
    // The data file is needed only on this path, for the return to the menu.
    ReportMenu::returnFromReport(frame, dataFile);
    return BackToMenu;
}
