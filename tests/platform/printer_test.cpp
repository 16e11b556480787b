// The spooler printer against small stand-ins for lp on PATH.
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "support/headless_rig.h"

namespace {

using namespace std::chrono_literals;

// A folder with a fake `lp` first on PATH, for as long as it lives.
struct FakeSpooler {
    // Puts the script in bin/lp, makes it executable, and places bin ahead of the old PATH. The
    // old entries stay, because the scripts themselves need cat, sleep and dd.
    explicit FakeSpooler(const std::string& script) {
        const std::filesystem::path bin = folder.path() / "bin";
        std::filesystem::create_directory(bin);
        folder.writeFile("bin/lp", "#!/bin/sh\n" + script);
        chmod((bin / "lp").c_str(), 0755);
        // Copied into a string before setenv changes the variable, since the pointer from getenv
        // may not outlast that.
        savedPath = getenv("PATH");
        setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);
    }
    ~FakeSpooler() { setenv("PATH", savedPath.c_str(), 1); }
    // Whether lp wrote `name` within a moment (it runs on its own).
    bool eventually(const std::string& name) const {
        // Thirty tries 10 ms apart, about 300 ms in all. A test that expects the file to stay
        // absent pays the whole wait.
        for (int i = 0; i < 30; ++i) {
            if (std::filesystem::exists(folder.path() / name)) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    ScratchFolder folder;
    std::string savedPath;
};

// Runs one whole job and returns the failure, whichever of the three steps raised it. If none did,
// the text "no failure" comes back and fails the caller's comparison.
HeadlessExit failureOf(SpoolerPrinter& printer, const std::string& bytes) {
    try {
        printer.beginJob("GAS-LOG FORD");
        printer.write(bytes);
        printer.endJob();
    } catch (const HeadlessExit& exit) {
        return exit;
    }
    return HeadlessExit{"no failure"};
}

// With WNOHANG, waitpid gives 0 while a child still runs and its process id if it ended without
// being waited for. Only -1 with ECHILD means there is no child at all.
bool noChildLeft() { return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }

}  // namespace

TEST(SpoolerPrinter, OneTitledJobWithCodePage437AsUtf8) {
    FakeSpooler lp("printf '%s\\n' \"$@\" > args; cat > job; echo done > finished\n");
    SpoolerPrinter printer;
    printer.beginJob("GAS-LOG FORD");
    printer.write("40\xF8 \xB1\x01\r\n");
    printer.endJob();
    // The script prints one argument per line, so this also shows that the title arrives as a
    // single argument despite its blank.
    EXPECT_EQ(lp.folder.readFile("args"), "-t\nGAS-LOG FORD\n");
    // Bytes 128-255 as UTF-8; 0-127, control bytes and line ends, unchanged.
    EXPECT_EQ(lp.folder.readFile("job"), "40\xC2\xB0 \xE2\x96\x92\x01\r\n");
    EXPECT_TRUE(noChildLeft());
}

TEST(SpoolerPrinter, ARawQueueGetsTheBytesUnchanged) {
    FakeSpooler lp("cat > job\n");
    setenv("RPT1_PRINTER_CHARSET", "cp437", 1);
    SpoolerPrinter printer;
    // Unset before the job begins, yet the bytes still go out unchanged: the printer reads the
    // variable when it is constructed. Unsetting it here also keeps it from later tests.
    unsetenv("RPT1_PRINTER_CHARSET");
    printer.beginJob("MAINT/ACCESS/MISC-LOG VAN");
    printer.write("40\xF8\r\n");
    printer.endJob();
    EXPECT_EQ(lp.folder.readFile("job"), "40\xF8\r\n");
}

TEST(SpoolerPrinter, FailuresCancelTheJobAndSayWhatLpSaid) {
    // 200 * 1024 is the 204800 quoted in one of the messages below.
    const std::string big(200 * 1024, 'x');  // more than a pipe holds
    // When lp writes several lines to standard error, the last one becomes the detail; when it
    // writes none, its exit status does. The timeouts differ by how far lp got: nothing taken,
    // part taken, or all taken without ending.
    const struct {
        const char* name;
        const char* script;
        std::string bytes;
        const char* text;
        const char* detail;
    } cases[] = {
        {"refused", "cat >/dev/null; echo 'lp: first' >&2; echo 'lp: no such queue' >&2; exit 1\n",
         "report\r\n", "Device Fault", "lp: no such queue"},
        {"refused without a word", "cat >/dev/null; exit 3\n", "report\r\n", "Device Fault",
         "lp ended with status 3"},
        {"takes nothing", "sleep 5; echo done > finished\n", big, "Device Timeout",
         "lp took nothing for 300 ms: is the print queue stopped? (lpstat -p)"},
        {"takes part of it, then stops", "dd bs=100 count=1 of=/dev/null 2>/dev/null; sleep 5; echo done > finished\n",
         big, "Device Timeout",
         "lp stopped taking the job after 100 bytes (of 204800) for 300 ms: is the print queue stopped? "
         "(lpstat -p)"},
        {"never ends", "cat >/dev/null; sleep 5; echo done > finished\n", "report\r\n",
         "Device Timeout",
         "lp did not finish within 300 ms of the report's end: is the print queue stopped? "
         "(lpstat -p)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSpooler lp(c.script);
        // The short limit lets the scripts that sleep for 5 seconds run into a timeout quickly.
        SpoolerPrinter printer(300ms);
        const HeadlessExit exit = failureOf(printer, c.bytes);
        EXPECT_EQ(exit.text, c.text);
        EXPECT_EQ(exit.detail, c.detail);
        EXPECT_TRUE(noChildLeft());  // lp was ended and waited for
        EXPECT_FALSE(lp.eventually("finished"));
    }
}

TEST(SpoolerPrinter, TheFailurePathCancelsAJobThatDidNotEnd) {
    FakeSpooler lp("cat > job; echo done > finished\n");
    SpoolerPrinter printer;
    printer.beginJob("GAS-LOG FORD");
    printer.write(std::string(100 * 1024, 'x'));  // lp has started and taken part of it
    // Names no printer: an unfinished job has to be reachable from Failure's own list.
    Failure::closeAllFiles();  // what the failure path does before the program ends
    EXPECT_TRUE(noChildLeft());
    EXPECT_FALSE(lp.eventually("finished"));  // lp never saw the end of its input
}

TEST(SpoolerPrinter, NoLpOnPathIsADeviceTimeout) {
    ScratchFolder folder;
    const std::string saved = getenv("PATH");
    // PATH becomes this empty folder alone, so even an installed lp cannot be found.
    setenv("PATH", folder.path().c_str(), 1);
    SpoolerPrinter printer;
    const HeadlessExit exit = failureOf(printer, "report\r\n");
    // Restored before the checks, so that later tests find their commands again.
    setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(exit.text, "Device Timeout");
    EXPECT_EQ(exit.detail, "no lp command on PATH: is the print spooler installed?");
}
