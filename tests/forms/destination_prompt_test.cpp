/*
 * Runs the destination prompt on scripted keys with no real terminal, and checks the answer it
 * returns, the beeps it sounds and the text it leaves. PromptRig plays the whole dialogue in its
 * constructor, so a test only looks at the outcome. Screens that existed part-way through are read
 * from snapshots, which a <Snap> in the key script takes at that point. Row and column positions
 * are part of what is checked.
 */
#include "forms/destination_prompt.h"

#include <gtest/gtest.h>

#include "support/screen_snapshot.h"
#include "support/vehicle_fixture.h"

namespace {

struct PromptRig {
    PromptRig(std::string_view keys, DestinationPrompt::Report kind = DestinationPrompt::Report::GasLog) : rig(keys) {
        writeSmallVehicle(rig);
        channel = DestinationPrompt::run(rig.console, rig.frame.messageLine, kind, 'A',
                                         rig.frame.reportFile);
    }
    // Kept as a member because the tests read its terminal, screen, folder and report file after
    // the prompt has returned.
    HeadlessRig rig;
    std::optional<Destination> channel;
};

}  // namespace

TEST(DestinationPrompt, AnswersInEitherCaseAndRefusals) {
    const struct {
        const char* keys;
        std::optional<Destination> channel;
        // Each question accounts for two beeps and each refused key for one: <Esc><Down><Enter>
        // adds three between the two questions, giving 2 + 3 + 2. Bracketed keys add none, so they
        // are dropped rather than refused.
        int beeps;
    } cases[] = {
        {"s", Destination::Screen, 2},
        {"F", Destination::File, 2},
        {"<Esc><Down><Enter>pY", Destination::Printer, 2 + 3 + 2},
        {"Pn", DestinationPrompt::BackToMenu, 4},
        {"p<F10>y", Destination::Printer, 5},
        {"[P]s", Destination::Screen, 2},  // keys typed ahead never answer
        {"P[N]y", Destination::Printer, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        PromptRig prompt(c.keys);
        EXPECT_EQ(prompt.channel, c.channel);
        EXPECT_EQ(prompt.rig.terminal.beeps, c.beeps);
    }
}

TEST(DestinationPrompt, QuestionBoxEchoAndRefusalMessage) {
    PromptRig prompt("<Snap><Down><Snap>s");
    EXPECT_TRUE(matchesGolden(prompt.rig.terminal.snapshots.at(0), "destination_asked"));
    EXPECT_TRUE(matchesGolden(prompt.rig.terminal.snapshots.at(1), "destination_refused"));
    EXPECT_EQ(prompt.rig.screen().text(1, 1, 80), std::string(80, ' '));  // screen cleared
}

TEST(DestinationPrompt, PrinterReadyShowsThePrintingMessage) {
    PromptRig prompt("P<Snap>y", DestinationPrompt::Report::MaintLog);
    const ScreenBuffer& asked = prompt.rig.terminal.snapshots.at(0);
    EXPECT_EQ(asked.text(16, 2, 25), "IS PRINTER READY (Y/N): \xB1");
    // Columns 30 to 49 end at the cell where the first question echoes its answer, so leftovers of
    // either would show here.
    EXPECT_EQ(asked.text(16, 30, 20), std::string(20, ' '));  // the first question is gone
    const ScreenBuffer& screen = prompt.rig.screen();
    EXPECT_EQ(screen.text(16, 1, 80), std::string(80, ' '));
    EXPECT_EQ(screen.text(18, 12, 55), "* PRINTING MAINT/ACCESS/MISC-LOG REPORT - PLEASE WAIT *");
    // Shown on the terminal before the spooler is started, for the whole run.
    EXPECT_EQ(prompt.rig.terminal.shown.text(18, 12, 55), screen.text(18, 12, 55));
    EXPECT_EQ(prompt.rig.terminal.shown.text(16, 1, 80), std::string(80, ' '));
}

TEST(DestinationPrompt, NotReadyShowsNoPrintingMessage) {
    PromptRig prompt("Pn");
    EXPECT_EQ(prompt.channel, DestinationPrompt::BackToMenu);
    EXPECT_EQ(prompt.rig.screen().text(16, 1, 80), std::string(80, ' '));
    // Columns 19 to 28 lie inside the span the maintenance log's printing message fills from
    // column 12.
    EXPECT_EQ(prompt.rig.screen().text(18, 19, 10), std::string(10, ' '));
}

TEST(DestinationPrompt, FileCreatesTheReportOnTheDefaultDrive) {
    PromptRig prompt("f");
    EXPECT_TRUE(prompt.rig.frame.reportFile.isOpen());
    EXPECT_EQ(prompt.rig.screen().text(18, 19, 42), "* CREATING REPORT.GAS FILE - PLEASE WAIT *");
    EXPECT_EQ(prompt.rig.terminal.shown.text(18, 19, 42), "* CREATING REPORT.GAS FILE - PLEASE WAIT *");
    EXPECT_EQ(prompt.rig.screen().text(16, 49, 1), "f");  // the question and answer stay
    // Written beside its name and renamed over it once complete.
    EXPECT_FALSE(std::filesystem::exists(prompt.rig.folder.path() / "REPORT.GAS"));
    // The close must come before the read, since the report gets its final name only then. No
    // report line was written, so the single byte 0x1A is all it holds.
    prompt.rig.frame.reportFile.close();
    EXPECT_EQ(prompt.rig.folder.readFile("REPORT.GAS"), "\x1A");
}
