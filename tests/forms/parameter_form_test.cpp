/*
 * Fills in the report parameters of a fuel or a maintenance run by scripted keys, on a small
 * vehicle's files, and checks the stored values, the cursor's path and the screens. One rig
 * template serves both forms: the type of run it holds selects the overload that starts the
 * matching form. The form runs to its end in the rig's constructor, so a key script has to finish
 * with Enter or Esc.
 */
#include <gtest/gtest.h>

#include "forms/gas_parameter_form.h"
#include "forms/maint_parameter_form.h"
#include "support/screen_snapshot.h"
#include "support/vehicle_fixture.h"

namespace {

// The form that fills in each kind of run, on the rig's console.
FormResult runForm(HeadlessRig& rig, GasRun& run) {
    return GasParameterForm::run(rig.console, rig.frame.messageLine, rig.frame.control.record, run);
}
FormResult runForm(HeadlessRig& rig, MaintRun& run) {
    return MaintParameterForm::run(rig.console, rig.frame.messageLine, rig.frame.control.record, run);
}

// Either parameter form on the small vehicle with the scripted keys: the run it
// filled in, its result, and the rig's screens and snapshots.
template <class Run>
struct FormRig {
    explicit FormRig(std::string_view keys) : rig(keys) {
        // The vehicle is written before the form opens, since the default dates that the tests
        // expect come from its records.
        writeSmallVehicle(rig);
        result = runForm(rig, run);
    }
    HeadlessRig rig;
    Run run;
    FormResult result;
};
using GasFormRig = FormRig<GasRun>;
using MaintFormRig = FormRig<MaintRun>;

// Where the cursor stood when the program asked for each snapped key.
std::vector<std::pair<int, int>> cursorsAtSnaps(const HeadlessRig& rig) {
    std::vector<std::pair<int, int>> places;
    for (const ScreenBuffer& snap : rig.terminal.snapshots)
        places.emplace_back(snap.cursorRow, snap.cursorColumn);
    return places;
}

}  // namespace

TEST(GasParameterForm, EnterAtOnceTakesTheDefaults) {
    GasFormRig form("<Snap><Enter>");
    ASSERT_EQ(form.result, FormResult::Accepted);
    const ReportParameters& p = form.run.params;
    EXPECT_EQ(p.pageLength, 66);
    EXPECT_EQ(p.fromDate, "01-05-90");  // record 2
    EXPECT_EQ(p.toDate, "03-05-90");    // the last record
    // The key is the date as a number with the year first: 01-05-90 becomes 900105. Six digits are
    // exact in a float, so plain equality will do.
    EXPECT_EQ(p.fromKey.value, 900105.0f);
    EXPECT_EQ(p.toKey.value, 900305.0f);
    EXPECT_TRUE(p.allPaidCodesSelected());
    EXPECT_EQ(form.run.totals.averageState, AverageState::Empty);
    const ScreenBuffer& shown = form.rig.terminal.snapshots.at(0);
    EXPECT_TRUE(matchesGolden(shown, "gas_form"));
    EXPECT_EQ(shown.cursorRow, 4);
    EXPECT_EQ(shown.cursorColumn, 7);
    EXPECT_EQ(form.rig.screen().text(21, 2, 10), std::string(10, ' '));  // help cleared
}

TEST(GasParameterForm, EndWalksTheRingAndHomeReachesThePageLength) {
    // End goes from FROM to TO, down the six codes from row 7 to row 12 and back to FROM, passing
    // over the page length. Home from FROM does reach it, at row 3, and goes on to the last code.
    GasFormRig form(
        "<End><Snap><End><Snap><End><End><End><End><End><Snap><End><Snap>"
        "<Home><Snap><Home><Snap><Home><Snap><Enter>");
    EXPECT_EQ(cursorsAtSnaps(form.rig),
              (std::vector<std::pair<int, int>>{
                  {4, 20}, {7, 14}, {12, 14}, {4, 7}, {3, 75}, {12, 14}, {11, 14}}));
}

TEST(GasParameterForm, CodesAndPageLengthAreStoredByTheirRules) {
    // Four Ends land on C, by way of TO, A and B. A blank there leaves the code out and makes the
    // average NotComputable; in the next case the cursor has moved on a row, and Home with C takes
    // the blank back and restores Empty. A letter from another row stores the row's own, as B does
    // in row A. A refused 021 keeps 66.
    const struct {
        const char* keys;
        const char* codes;
        int pageLength;
        AverageState state;
    } cases[] = {
        {"<End><End>B<Snap><Enter>", "ABCDEF", 66, AverageState::Empty},
        {"<End><End><End><End> <Enter>", "AB DEF", 66, AverageState::NotComputable},
        {"<End><End><End><End> <Home>C<Enter>", "ABCDEF", 66, AverageState::Empty},
        {"<Home>030<Snap><Enter>", "ABCDEF", 30, AverageState::Empty},
        {"<Home>021<Enter>", "ABCDEF", 66, AverageState::Empty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        GasFormRig form(c.keys);
        const auto& codes = form.run.params.paidCodes;
        EXPECT_EQ(std::string(codes.begin(), codes.end()), c.codes);
        EXPECT_EQ(form.run.params.pageLength, c.pageLength);
        EXPECT_EQ(form.run.totals.averageState, c.state);
    }
    GasFormRig typedB("<End><End>B<Snap><Enter>");
    const ScreenBuffer& snap = typedB.rig.terminal.snapshots.at(0);
    EXPECT_EQ(snap.text(7, 14, 1), "B");  // shown as typed until the values are shown again
    EXPECT_EQ(std::make_pair(snap.cursorRow, snap.cursorColumn), std::make_pair(8, 14));
    // Enter has shown the stored values again, so the row's own letter replaces the B.
    EXPECT_EQ(typedB.rig.screen().text(7, 14, 1), "A");
    GasFormRig pageLength("<Home>030<Snap><Enter>");
    EXPECT_EQ(pageLength.rig.terminal.snapshots.at(0).cursorColumn, 7);  // on to FROM
}

TEST(GasParameterForm, AHalfTypedDateKeepsTheEarlierOne) {
    // With the year still open, Enter stores nothing of 06-15. The full date is stored although it
    // lies after the default TO date, 03-05-90.
    GasFormRig form("0615<Enter>");
    EXPECT_EQ(form.run.params.fromDate, "01-05-90");
    EXPECT_EQ(form.rig.screen().text(4, 7, 8), "01-05-90");
    GasFormRig typed("061590<Enter>");
    EXPECT_EQ(typed.run.params.fromDate, "06-15-90");
}

TEST(GasParameterForm, EscCancelsWithoutABeep) {
    GasFormRig form("06<Esc>");
    EXPECT_EQ(form.result, FormResult::Cancelled);
    EXPECT_EQ(form.rig.terminal.beeps, 0);
}

TEST(MaintParameterForm, EnterAtOnceTakesTheDefaults) {
    MaintFormRig form("<Snap><Enter>");
    const ReportParameters& p = form.run.params;
    EXPECT_EQ(p.fromDate, "01-10-90");  // record 1
    EXPECT_EQ(p.toDate, "03-10-90");
    EXPECT_EQ(p.loansAll, 'Y');
    EXPECT_TRUE(matchesGolden(form.rig.terminal.snapshots.at(0), "maint_form"));
}

TEST(MaintParameterForm, LoansFilterAndMaintenanceCodes) {
    const std::string toAll(16, ' ');
    std::string toAllKeys;
    // Sixteen Ends pass TO, six more fields and the codes G to N, and stop on the filter for all;
    // the next two reach loans only and not loans.
    for (int i = 0; i < 16; ++i) toAllKeys += "<End>";
    // In these cases one filter holds Y: setting another clears the one for all, and blanking the
    // one in force brings it back. In the third case Y moves the cursor round to FROM, so two
    // Homes lead through the page length to the same filter again. Nine Ends stop on H, where K
    // stores H and a blank drops it.
    const struct {
        std::string keys;
        char all, only, notLoans;
        const char* maint;
    } cases[] = {
        {toAllKeys + "<End>Y<Enter>", ' ', 'Y', ' ', "GHIJKLMN"},
        {toAllKeys + " <Enter>", 'Y', ' ', ' ', "GHIJKLMN"},
        {toAllKeys + "<End><End>Y<Home><Home> <Enter>", 'Y', ' ', ' ', "GHIJKLMN"},
        {"<End><End><End><End><End><End><End><End><End>K<Enter>", 'Y', ' ', ' ', "GHIJKLMN"},
        {"<End><End><End><End><End><End><End><End><End> <Enter>", 'Y', ' ', ' ', "G IJKLMN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        MaintFormRig form(c.keys);
        const ReportParameters& p = form.run.params;
        EXPECT_EQ(p.loansAll, c.all);
        EXPECT_EQ(p.loansOnly, c.only);
        EXPECT_EQ(p.notLoans, c.notLoans);
        EXPECT_EQ(std::string(p.maintCodes.begin(), p.maintCodes.end()), c.maint);
    }
    MaintFormRig shown(toAllKeys + "<End>Y<Snap><Enter>");
    // This is the former Y of the filter for all, already cleared in the run but not yet on the
    // screen.
    EXPECT_EQ(shown.rig.terminal.snapshots.at(0).text(7, 71, 1), "Y");  // until shown again
    EXPECT_EQ(shown.rig.screen().text(7, 71, 1), " ");
    EXPECT_EQ(shown.rig.screen().text(9, 71, 1), "Y");
}

TEST(MaintParameterForm, HomeFromFromReachesPageLengthThenNotLoans) {
    // From row 9 the first End goes to row 12 and the second to FROM, again past the page length.
    MaintFormRig form("<Home><Snap><Home><Snap><Home><Snap><End><End><Snap><Enter>");
    EXPECT_EQ(cursorsAtSnaps(form.rig),
              (std::vector<std::pair<int, int>>{{3, 75}, {12, 71}, {9, 71}, {4, 7}}));
}
