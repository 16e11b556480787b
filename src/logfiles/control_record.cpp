/*
 * Derives names and code texts from the control record: with drive C and stem CAR, the gas log
 * becomes C:CAR.GAS.
 */
#include "logfiles/control_record.h"

std::string_view ControlRecord::fileNameStem() const {
    std::string_view name = defaultFileName();
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

std::string_view ControlRecord::describe(char code) const {
    if (code >= 'A' && code <= 'F') return paidCode(code - 'A');
    // 'G' is index 0 and 'N' index 7; lower-case letters get an empty text.
    if (code >= 'G' && code <= 'N') return maintCode(code - 'G');
    return {};
}

std::string ControlRecord::dataFileName(std::string_view extension) const {
    std::string name;
    name += defaultDrive();
    name += ':';
    name += fileNameStem();
    name += '.';
    name += extension;
    return name;
}
