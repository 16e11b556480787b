// The parameters of one report run, as the parameter forms fill them in.
#pragma once
#include <array>
#include <string>

#include "logfiles/date_key.h"

struct ReportParameters {
    std::string fromDate = std::string(8, ' ');
    std::string toDate = std::string(8, ' ');
    DateKey fromKey;
    DateKey toKey;
    int pageLength = 66;
    std::array<char, 6> paidCodes{'A', 'B', 'C', 'D', 'E', 'F'};
    std::array<char, 8> maintCodes{'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N'};
    char loansAll = 'Y';
    char loansOnly = ' ';
    char notLoans = ' ';

    // Page length 66, every code selected, loans filter ALL.
    void setDefaults() { *this = ReportParameters{}; }
    // True when every paid-code selection still holds its own letter.
    bool allPaidCodesSelected() const;
    // An all-blank loans filter means ALL.
    void settleLoans() {
        if (loansAll == ' ' && loansOnly == ' ' && notLoans == ' ') loansAll = 'Y';
    }
};
