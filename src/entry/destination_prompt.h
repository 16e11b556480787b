// Where an accepted report goes: printer (after the printer question), screen,
// or the report file on the default drive.
#pragma once
#include <optional>

#include "entry/screen_helpers.h"
#include "reports/output_channel.h"

enum class ReportKind { GasLog, MaintLog };

namespace DestinationPrompt {
// The run is on its way back to the menu: "N" at the printer question.
inline constexpr std::optional<OutputChannel::Kind> BackToMenu = std::nullopt;

// The whole dialogue. For File the report file on `drive` is open when it
// returns; for BackToMenu the caller ends the run through the menu's return.
// The screen is shown before the report starts, so that the printing or file
// message stands for the whole run.
std::optional<OutputChannel::Kind> run(Console& console, MessageLine& messageLine, ReportKind kind,
                                       char drive, ReportFile& reportFile);
char askChannel(Console& console, MessageLine& messageLine);
char askPrinterReady(Console& console, MessageLine& messageLine);
}  // namespace DestinationPrompt
