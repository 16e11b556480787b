// Where an accepted report goes: printer (after the printer question), screen,
// or the report file on the default drive.
#pragma once
#include <optional>

#include "forms/screen_helpers.h"
#include "reports/report_file.h"

// The user's answer: where the report goes.
enum class Destination { Printer, Screen, File };

namespace DestinationPrompt {
// The report whose destination is asked for.
enum class Report { GasLog, MaintLog };
// The run is on its way back to the menu: "N" at the printer question.
inline constexpr std::optional<Destination> BackToMenu = std::nullopt;

// The whole dialogue. For File the report file on `drive` is open when it
// returns; for BackToMenu the caller ends the run through the menu's return.
// The screen is shown before the report starts, so that the printing or file
// message stands for the whole run.
std::optional<Destination> run(Console& console, MessageLine& messageLine, Report report,
                               char drive, ReportFile& reportFile);
char askChannel(Console& console, MessageLine& messageLine);
char askPrinterReady(Console& console, MessageLine& messageLine);
}  // namespace DestinationPrompt
