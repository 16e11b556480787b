// Where an accepted report goes: printer (after the printer question), screen,
// or the report file on the default drive.
#pragma once
#include <optional>

#include "frame/frame.h"
#include "platform/record_file.h"
#include "reports/output_channel.h"

enum class ReportKind { GasLog, MaintLog };

namespace DestinationPrompt {
// The run is on its way back to the menu: "N" at the printer question.
inline constexpr std::optional<OutputChannel::Kind> BackToMenu = std::nullopt;

// The whole dialogue. For File the frame's report file is open when it returns;
// for BackToMenu the run has already ended through the menu's return, which
// closes the run's data file.
std::optional<OutputChannel::Kind> run(Frame& frame, ReportKind kind, RecordFile& dataFile);
char askChannel(Frame& frame);
char askPrinterReady(Frame& frame);
}  // namespace DestinationPrompt
