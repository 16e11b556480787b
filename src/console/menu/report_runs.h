// The gas-log and maintenance runs the menu starts: the form, the destination,
// and the report into the destination's page sink. Every run ends through the
// menu's return.
#pragma once
#include "menu/frame.h"

void runGasLogReport(Frame& frame);
void runMaintLogReport(Frame& frame);
