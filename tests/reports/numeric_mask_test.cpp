#include "reports/numeric_mask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(NumericMask, RendersEveryMaskOfTheReports) {
    const struct {
        const char* mask;
        double value;
        const char* text;
    } cases[] = {
        {"###", 66, " 66"},
        {"######", 2.5, "     3"},
        {"######", 999999.5, "%1000000"},
        {"###.#", 0, "  0.0"},
        {"###.#", 0.05, "  0.1"},
        {"###.#", 7.25, "  7.3"},
        {"###.#", -5.25, " -5.3"},
        {"###.#", -0.04, " -0.0"},
        {"###.#", 999.96, "%1000.0"},
        {"###.#", -123.4, "%-123.4"},
        {"###.#", 12345678.9, "% 12.3D+06"},
        {"###.##", 0.125, "  0.13"},
        {"######.#", 123456.7, "123456.7"},
        {"######.#", 1234567.8, "%1234567.8"},
        {"#####,.#", 1234.5, " 1,234.5"},
        {"#####,.#", 999.96, " 1,000.0"},
        {"#####,.#", 123456.7, "%123,456.7"},
        {"#####,.##", 12345.67, "12,345.67"},
        {"$$####,.##", 0, "     $0.00"},
        {"$$####,.##", 1234.5, " $1,234.50"},
        {"$$####,.##", 12345.67, "$12,345.67"},
        {"$$####,.##", -12.5, "   -$12.50"},
        {"$$####,.##", 123456.78, "%$123,456.78"},
        {"$$#####,.##", 1234.5, "  $1,234.50"},
        {"$$#####,.##", 1234567.8, "%$1,234,567.80"},
        // Beyond the table: the rules at their edges.
        {"###.#", 10.35, " 10.4"},           // 17 digits first: 10.350000000000000
        {"###.##", 123.455, "123.46"},
        {"#####,.##", 0.004, "     0.00"},  // above zero, printed although it rounds to 0
        {"###.#", -0.0, "  0.0"},            // negative zero is not below zero
        {"###.#", 99999999.9, "% 10.0D+07"},
        {"###.#", 0.5, "  0.5"},
        {"$$####,.##", -0.5, "    -$0.50"},
        {"###.#", 9.96, " 10.0"},
        {"######.#", -99999.99, "%-100000.0"},
        {"###.#", 1e300, "% 10.0D+299"},
        {"$$####,.##", -1e12, "%-$10000.00D+08"},
        {"###", 1234, "%1234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + std::to_string(c.value));
        EXPECT_EQ(NumericMask(c.mask).format(c.value), c.text);
    }
}

TEST(NumericMask, NonFiniteValuesTakeTheOverflowMark) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Masks::Dollars.format(inf), "% INF");
    EXPECT_EQ(Masks::Tenths.format(-inf), "%-INF");
    EXPECT_EQ(Masks::Odometer.format(std::nan("")), "% NAN");
}

TEST(NumericMask, WidthFollowsThePicture) {
    EXPECT_EQ(Masks::BigDollars.positions(), 8);
    EXPECT_EQ(Masks::BigDollars.decimals(), 2);
    EXPECT_EQ(Masks::Odometer6.format(12).size(), 6u);
}

TEST(NumericMask, TheQuickRoundingAgreesWithThe17DigitsEverywhere) {
    // Values as the logs store them (a few decimals, halves among them), values
    // from arithmetic (sums and quotients), and values just beside the halves.
    std::vector<double> values;
    for (int cents = 0; cents < 60000; cents += 3) {
        values.push_back(cents / 100.0);
        values.push_back(cents / 1000.0);
        values.push_back(cents * 0.005);
        values.push_back(std::nextafter(cents / 200.0, 0.0));
        values.push_back(std::nextafter(cents / 200.0, 1e9));
    }
    unsigned state = 12345;
    for (int i = 0; i < 40000; ++i) {
        state = state * 1103515245u + 12345u;
        const double scale = std::pow(10.0, static_cast<int>(state % 12) - 4);
        values.push_back((state >> 8) / 16777216.0 * scale);
        values.push_back(1234567.0 / (1 + state % 9973));
    }
    values.insert(values.end(), {10.35, 123.455, 0.125, 2.5, 999.96, 1.005, 0.045, 1e14 + 0.5});
    const NumericMask masks[] = {Masks::PageLength, Masks::Odometer6, Masks::Tenths,
                                 Masks::Cents,      Masks::Odometer,  Masks::Gallons,
                                 Masks::Amount,     Masks::Dollars,   Masks::BigDollars};
    char quick[NumericMask::MaxText], reference[NumericMask::MaxText];
    int mismatches = 0;
    for (const double value : values) {
        for (const double signedValue : {value, -value}) {
            for (const NumericMask& mask : masks) {
                const std::size_t a = mask.formatTo(signedValue, quick);
                const std::size_t b = mask.formatTo17Digits(signedValue, reference);
                if (std::string_view(quick, a) != std::string_view(reference, b) && ++mismatches < 5)
                    ADD_FAILURE() << signedValue << ": " << std::string_view(quick, a)
                                  << " != " << std::string_view(reference, b);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}
