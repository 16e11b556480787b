/*
 * Asks on row 16 where a report is to go and puts up the wait message that belongs to the answer.
 * run asks for the channel first and puts the printer question only when the answer is P; ask
 * repeats a question until one of its letters is typed. echo writes that letter where ask left the
 * cursor, so it must follow ask directly. Nothing is kept between calls: the texts are constants,
 * and the caller holds the message line and the report file.
 */
#include "forms/destination_prompt.h"

#include <string>


namespace {

// The question is written from column 2, so answerColumn must be 2 plus the length of text: the 47
// characters of the channel question give 49, the 24 of the printer question give 26.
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

KindTexts textsFor(DestinationPrompt::Report kind) {
    if (kind == DestinationPrompt::Report::GasLog)
        return {19, "* PRINTING GAS-LOG REPORT - PLEASE WAIT *",
                "* CREATING REPORT.GAS FILE - PLEASE WAIT *", "REPORT.GAS"};
    return {12, "* PRINTING MAINT/ACCESS/MISC-LOG REPORT - PLEASE WAIT *",
            "* CREATING REPORT.MNT FILE - PLEASE WAIT *", "REPORT.MNT"};
}

char ask(Console& console, MessageLine& messageLine, const Question& question) {
    console.flushKeyboard();  // keys typed before the question do not answer it
    console.locate(16, 2);
    console.setColor(Colors::Brown);
    console.write(question.text);
    console.beep();
    console.beep();
    for (;;) {
        console.locate(16, question.answerColumn);
        console.setCursorVisible(true);
        Screen::drawInputBox(console, 1);
        console.locate(16, question.answerColumn);
        console.setColor(Colors::BrightWhite);
        const char key = console.waitKey();
        // The key goes back as typed, in either case, so callers must compare both cases.
        if (key != '\0' && question.accepted.find(key) != std::string_view::npos) return key;
        console.beep();
        messageLine.show(console, 32, question.refusal);
    }
}

void echo(Console& console, char answer) {
    console.setColor(Colors::BrightWhite);
    console.write(std::string(1, answer));
    console.setCursorVisible(false);
}

}  // namespace

char DestinationPrompt::askChannel(Console& console, MessageLine& messageLine) {
    return ask(console, messageLine, kChannelQuestion);
}

char DestinationPrompt::askPrinterReady(Console& console, MessageLine& messageLine) {
    return ask(console, messageLine, kPrinterQuestion);
}

std::optional<Destination> DestinationPrompt::run(Console& console, MessageLine& messageLine,
                                                  DestinationPrompt::Report kind, char drive,
                                                  ReportFile& reportFile) {
    const KindTexts texts = textsFor(kind);
    const char channel = askChannel(console, messageLine);
    echo(console, channel);
    if (channel == 'F' || channel == 'f') {
        messageLine.show(console, 19, texts.creating);
        console.present();  // the message stands while the file is created and written
        reportFile.create(drive, texts.fileName);
        return Destination::File;
    }
    if (channel == 'S' || channel == 's') {
        console.clear();
        return Destination::Screen;
    }
    // Only P or p gets this far. The channel question is the longer one, so its end would stay
    // beside the printer question if the row were not cleared first.
    Screen::clearRow16(console);
    const char ready = askPrinterReady(console, messageLine);
    echo(console, ready);
    Screen::clearRow16(console);
    if (ready == 'Y' || ready == 'y') {
        messageLine.show(console, texts.printingColumn, texts.printing);
        console.present();  // the message stands while the spooler takes the job
        return Destination::Printer;
    }
    return BackToMenu;
}
