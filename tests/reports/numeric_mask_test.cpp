/*
 * Pins down how numbers are turned into the fixed-width texts of the reports. A table fixes the
 * rules by example, then two mass tests compare shortcuts with the slower way: formatTo against
 * formatTo17Digits, and copyStored against format on the value read from the same text. The mass
 * tests draw their values from a generator with a fixed start, so a failure comes back on the next
 * run. A shortcut may decline a text, but what it does deliver must match byte for byte.
 */
#include "reports/numeric_mask.h"
#include "logfiles/text_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Halves round away from zero, so 2.5 gives 3 and -5.25 gives -5.3. The fit is judged after
// rounding: 999.96 becomes 1000.0, which is too wide for ###.# and gets the %. Larger values turn
// to an exponent, as 12345678.9 does with 12.3D+06. A value below zero keeps its minus even when
// it rounds to -0.0, and the dollar sign stands right before the digits, after the minus.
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
        // The mask and value are put in the failure message, since the whole table shares one
        // check.
        SCOPED_TRACE(std::string(c.mask) + " " + std::to_string(c.value));
        EXPECT_EQ(NumericMask(c.mask).format(c.value), c.text);
    }
}

// Infinities and NaN have no digits to lay out, so they give a fixed short text after the % that
// ignores the width of the mask.
TEST(NumericMask, NonFiniteValuesTakeTheOverflowMark) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Masks::Dollars.format(inf), "% INF");
    EXPECT_EQ(Masks::Tenths.format(-inf), "%-INF");
    EXPECT_EQ(Masks::Odometer.format(std::nan("")), "% NAN");
}

// Positions count everything before the point, the dollar signs and the comma included, so
// $$#####,.## has 8. With the point and two decimals that makes 11 columns.
TEST(NumericMask, WidthFollowsThePicture) {
    EXPECT_EQ(Masks::BigDollars.positions(), 8);
    EXPECT_EQ(Masks::BigDollars.decimals(), 2);
    EXPECT_EQ(Masks::Odometer6.format(12).size(), 6u);
}

TEST(NumericMask, TheQuickRoundingAgreesWithThe17DigitsEverywhere) {
    // Values as the logs store them (a few decimals, halves among them), values
    // from arithmetic (sums and quotients), and values just beside the halves.
    std::vector<double> values;
    // The step of 3 gives 20000 rounds with odd and even counts. Odd ones put a half in the third
    // decimal, as 3 * 0.005 = 0.015, and nextafter adds the closest doubles below and above such
    // halves, where a quick rounding is most likely to go the wrong way.
    for (int cents = 0; cents < 60000; cents += 3) {
        values.push_back(cents / 100.0);
        values.push_back(cents / 1000.0);
        values.push_back(cents * 0.005);
        values.push_back(std::nextafter(cents / 200.0, 0.0));
        values.push_back(std::nextafter(cents / 200.0, 1e9));
    }
    unsigned state = 12345;
    for (int i = 0; i < 40000; ++i) {
        // A linear congruential step; unsigned arithmetic wraps by definition, so the overflow is
        // harmless and the sequence repeats from run to run.
        state = state * 1103515245u + 12345u;
        // The exponent runs from -4 to 7, so the values reach from tiny fractions to figures too
        // wide for the masks.
        const double scale = std::pow(10.0, static_cast<int>(state % 12) - 4);
        values.push_back((state >> 8) / 16777216.0 * scale);
        // Quotients rarely end after a few decimals, unlike the stored values above. The 1 + keeps
        // the divisor from being zero.
        values.push_back(1234567.0 / (1 + state % 9973));
    }
    values.insert(values.end(), {10.35, 123.455, 0.125, 2.5, 999.96, 1.005, 0.045, 1e14 + 0.5});
    const NumericMask masks[] = {Masks::PageLength, Masks::Odometer6, Masks::Tenths,
                                 Masks::Cents,      Masks::Odometer,  Masks::Gallons,
                                 Masks::Amount,     Masks::Dollars,   Masks::BigDollars};
    // Both functions write into the caller's buffer and return the length, so the texts are
    // compared by that length and not by a terminator.
    char quick[NumericMask::MaxText], reference[NumericMask::MaxText];
    int mismatches = 0;
    for (const double value : values) {
        // Takes each value with both signs, which also brings in negative zero.
        for (const double signedValue : {value, -value}) {
            for (const NumericMask& mask : masks) {
                const std::size_t a = mask.formatTo(signedValue, quick);
                const std::size_t b = mask.formatTo17Digits(signedValue, reference);
                // The count goes up only when the texts differ, and just the first four
                // differences are reported, so that a broken rounding does not flood the log with
                // millions of lines. The check after the loops still fails on the full count.
                if (std::string_view(quick, a) != std::string_view(reference, b) && ++mismatches < 5)
                    ADD_FAILURE() << signedValue << ": " << std::string_view(quick, a)
                                  << " != " << std::string_view(reference, b);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// A stored number already in its mask's printed form is copied; whatever is
// copied is what the value read from the text prints, for every mask and text.
TEST(NumericMask, AStoredNumberInItsPrintedFormIsCopiedAsItsValuePrints) {
    // With aboveZero set, a zero is refused, because the report leaves such an amount blank. A
    // copy is fitted to the width of the mask: 10.0 stored in 8 columns comes out in 5 for Tenths,
    // and 12.5 stored in 7 comes out in 8 for Gallons.
    const struct {
        const NumericMask& mask;
        const char* stored;
        bool aboveZero;
        const char* copied;  // nullptr: not copied, the value is formatted
    } cases[] = {
        {Masks::Odometer, " 21550.0", false, " 21550.0"},
        {Masks::Odometer, "     0.0", false, "     0.0"},
        {Masks::Odometer, "123456.7", false, "123456.7"},
        {Masks::Odometer, "1234567.8", false, nullptr},  // too many whole digits
        {Masks::Odometer, "   21550", false, nullptr},   // no decimal
        {Masks::Odometer, " 21550.00", false, nullptr},  // a decimal too many
        {Masks::Odometer, "  021550.0", false, nullptr}, // a leading zero
        {Masks::Odometer, " -2155.0", false, nullptr},
        {Masks::Odometer, " +2155.0", false, nullptr},
        {Masks::Odometer, " 2155.0 ", false, nullptr},   // a blank after it
        {Masks::Odometer, " 21 50.0", false, nullptr},
        {Masks::Tenths, "   10. 5", true, nullptr},
        {Masks::Odometer6, " 2085 ", true, nullptr},
        {Masks::Tenths, "    10.0", true, " 10.0"},
        {Masks::Tenths, "     0.5", true, "  0.5"},
        {Masks::Tenths, "     0.0", true, nullptr},      // zero: the amount is blank
        {Masks::Tenths, "     0.0", false, "  0.0"},
        {Masks::Tenths, "      .5", true, nullptr},      // printed with its zero
        {Masks::Tenths, "  1000.0", true, nullptr},
        {Masks::Cents, "   35.50", true, " 35.50"},
        {Masks::Cents, "   35.5", true, nullptr},
        {Masks::Cents, "   1E2", true, nullptr},
        {Masks::Odometer6, " 20850", true, " 20850"},
        {Masks::Odometer6, "20850.", true, nullptr},
        {Masks::Amount, "    20.00", true, "    20.00"},
        {Masks::Amount, "   999.99", true, "   999.99"},
        {Masks::Amount, "  1000.00", true, nullptr},     // printed with its comma
        {Masks::Gallons, "   12.5", true, "    12.5"},
        {Masks::Dollars, "    20.00", true, nullptr},    // printed with its dollar
    };
    char out[NumericMask::MaxText];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // A length of 0 means that nothing was copied and the caller has to format the value
        // itself.
        const std::size_t length = c.mask.copyStored(c.stored, out, c.aboveZero);
        EXPECT_EQ(length == 0 ? std::string("(formatted)") : std::string(out, length),
                  c.copied ? c.copied : "(formatted)");
    }

    // Texts of four to nine bytes, most of them near the printed forms.
    const NumericMask masks[] = {Masks::Odometer6, Masks::Tenths, Masks::Cents,   Masks::Odometer,
                                 Masks::Gallons,   Masks::Amount, Masks::Dollars, Masks::PageLength};
    constexpr std::string_view kAlphabet = "   0123456789.00.-+x";
    unsigned state = 2024;
    int copied = 0;
    for (int i = 0; i < 200000; ++i) {
        state = state * 1103515245u + 12345u;
        // Starts with 4 to 9 blanks; the body then overwrites the last 1 to all of them, so the
        // text is right-aligned like a stored number.
        std::string stored(4 + (state >> 8) % 6, ' ');
        const std::size_t body = 1 + (state >> 12) % stored.size();
        for (std::size_t j = stored.size() - body; j < stored.size(); ++j) {
            state = state * 1103515245u + 12345u;
            // Three times in four a digit, otherwise a character from the alphabet, whose blanks,
            // signs and letter spoil the number now and then.
            stored[j] = (state >> 16) % 4 != 0 ? "0123456789"[(state >> 20) % 10] : kAlphabet[(state >> 20) % kAlphabet.size()];
        }
        // Half of the longer texts get a point on one of the last three places, giving two, one or
        // no decimals. The body must have at least 3 characters so that the point lands inside it.
        if ((state >> 24) % 2 == 0 && body > 2) stored[stored.size() - 1 - (state >> 25) % 3] = '.';
        for (const NumericMask& mask : masks) {
            for (const bool aboveZero : {false, true}) {
                const std::size_t length = mask.copyStored(stored, out, aboveZero);
                // A refusal is a valid answer for any text, so only the copies are checked.
                if (length == 0) continue;
                ++copied;
                const double value = textToNumber(stored);
                if (aboveZero) {
                    EXPECT_GT(value, 0) << stored;
                }
                // Stops at the first wrong copy, as one bad rule would fail for thousands of
                // texts.
                ASSERT_EQ(std::string(out, length), mask.format(value)) << '"' << stored << '"';
            }
        }
    }
    // Without this floor the test would also pass if copyStored refused everything.
    EXPECT_GT(copied, 20000);  // the random texts reach the copy often
}
