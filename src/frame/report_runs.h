// The gas-log and maintenance runs the menu starts: the form, the destination,
// and the report on the chosen channel. Every run ends through the menu's return.
#pragma once
#include "frame/frame.h"

void runGasLogReport(Frame& frame);
void runMaintLogReport(Frame& frame);
