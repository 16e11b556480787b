// What a vehicle runs on (rpt1.toml's energy): read for the folder's own
// vehicle and for another, its mistakes named by line; a vehicle that runs on
// electricity shown in kWh, mi/kWh and kWh/100 km at a glance, its kWh added
// as given; and vehicles of both energies kept out of one fleet's figures.
#include <gtest/gtest.h>

#include <filesystem>

#include "demo/record_builder.h"
#include "glance/units.h"
#include "glance/vehicle_settings.h"
#include "support/cli_runner.h"
#include "support/headless_rig.h"

using VehicleSettings::Energy;

TEST(Energy, ReadForTheOwnVehicleAndForAnother) {
    const std::string file =
        "energy = \"kWh\"\n"
        "\n"
        "[vehicle.van]\n"
        "energy = \"fuel\"\n"
        "\n"
        "[vehicle.TRUCK]\n"
        "energy = \"KWH\"\n"
        "\n"
        "[due]\n"
        "G = { miles = 5000 }\n";
    const struct {
        std::string_view vehicle;
        bool own;
        Energy energy;
    } cases[] = {
        {"LEAF", true, Energy::Electricity},   // the top line is the folder's own vehicle's
        {"VAN", false, Energy::Fuel},          // names compared without regard to case
        {"truck", false, Energy::Electricity},
        {"FORD", false, Energy::Fuel},         // no table: fuel
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vehicle));
        const auto read = VehicleSettings::energyOf(file, c.vehicle, c.own);
        ASSERT_TRUE(std::holds_alternative<Energy>(read)) << std::get<VehicleSettings::Problem>(read).text;
        EXPECT_EQ(std::get<Energy>(read), c.energy);
    }
    // The intervals beside it are read as before.
    const auto due = VehicleSettings::parse(file, "LEAF", true);
    ASSERT_TRUE(std::holds_alternative<OwnerIntervals>(due)) << std::get<VehicleSettings::Problem>(due).text;
    EXPECT_EQ(std::get<OwnerIntervals>(due)[0]->miles, 5000);
    EXPECT_EQ(std::get<Energy>(VehicleSettings::energyOf("", "FORD", true)), Energy::Fuel);
}

TEST(Energy, MistakesAreNamedByTheirLine) {
    const struct {
        std::string text;
        int line;
        std::string_view says;
    } cases[] = {
        {"energy = \"diesel\"\n", 1, "energy takes \"kWh\" (electricity) or \"fuel\""},
        {"energy = 3\n", 1, "energy takes \"kWh\""},
        {"[vehicle.VAN]\nenergy = \"kWh\"\nvolts = 400\n", 3, "unknown key volts in [vehicle.VAN] (energy)"},
        {"[vehicle.VAN]\nenergy = \"LPG\"\n", 2, "energy in [vehicle.VAN] takes"},
        {"vehicle = \"VAN\"\n", 1, "vehicle is a table of vehicles: [vehicle.NAME]"},
        {"[vehicle]\nTOO.LONG = { energy = \"kWh\" }\n", 2, "unknown key"},
        {"fuel = \"kWh\"\n", 1, "unknown key fuel (the file holds energy, [vehicle.NAME] and [due])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Every section is checked, whichever vehicle is asked for.
        for (const bool own : {true, false}) {
            const auto read = VehicleSettings::energyOf(c.text, "FORD", own);
            ASSERT_TRUE(std::holds_alternative<VehicleSettings::Problem>(read));
            const auto& problem = std::get<VehicleSettings::Problem>(read);
            EXPECT_EQ(problem.line, c.line);
            EXPECT_NE(problem.text.find(c.says), std::string::npos) << problem.text;
        }
    }
}

namespace {

// An electric car's log: 1000 miles at the opening, then 310 miles on 52.4
// kWh for $20.96 and 295 miles on 49.1 kWh for $19.64.
void writeElectricCar(const ScratchFolder& folder, const std::string& settings) {
    folder.writeFile("VEHICLE.CTL", controlRecord("LEAF"));
    folder.writeFile("LEAF.GAS", RecordBuilder::file({
        RecordBuilder::gas({.date = "04-24-24", .odometer = "1000"}),
        RecordBuilder::gas({.date = "05-08-24", .odometer = "1310", .gallons = "52.4", .milesPerGallon = "5.9",
                            .cost = "20.96"}),
        RecordBuilder::gas({.date = "05-22-24", .odometer = "1605", .gallons = "49.1", .milesPerGallon = "6.0",
                            .cost = "19.64"}),
    }));
    folder.writeFile("LEAF.MNT", "");
    if (!settings.empty()) folder.writeFile("rpt1.toml", settings);
}

std::string summaryOf(const std::vector<std::string>& args) {
    const CliResult result = runCli(args);
    EXPECT_EQ(result.status, 0) << result.err << result.text << result.detail;
    return result.out;
}

}  // namespace

TEST(Energy, AnElectricCarAtAGlance) {
    ScratchFolder folder;
    writeElectricCar(folder, "energy = \"kWh\"\n");
    // 605 miles on 101.5 kWh (the tanks' 49.1 and 52.4 after the opening): 6.0 mi/kWh,
    // 1.609344 * 605 = 973.65 km, 100 * 101.5 / 973.65 = 10.4 kWh/100 km, $40.60 / 101.5 = $0.40.
    const std::string us = summaryOf({"summary"});
    EXPECT_NE(us.find("(miles, kWh, mi/kWh, $)"), std::string::npos) << us;
    EXPECT_NE(us.find("$/kWh    mi/kWh"), std::string::npos) << us;
    EXPECT_NE(us.find("2024        2    605.0    101.5     40.60     0.40       6.0"), std::string::npos) << us;
    const std::string metric = summaryOf({"summary", "--units", "metric"});
    EXPECT_NE(metric.find("(km, kWh, kWh/100 km, $)"), std::string::npos) << metric;
    EXPECT_NE(metric.find("2024        2    973.7    101.5     40.60     0.40      10.4"), std::string::npos)
        << metric;
    // The kWh are never taken for gallons: imperial units change the distance's name alone.
    EXPECT_NE(summaryOf({"summary", "--units", "uk"}).find("101.5"), std::string::npos);
    // The summary's CSV holds the same figures.
    EXPECT_NE(summaryOf({"summary", "--format", "csv"}).find("2024,2,605,101.5,40.6,0.4,5.96,"), std::string::npos);

    // Without the setting the same log is a car's in gallons.
    folder.writeFile("rpt1.toml", "");
    EXPECT_NE(summaryOf({"summary"}).find("(miles, US gal, mpg, $)"), std::string::npos);

    // The names the economy chart takes for its axis, as the tables do.
    Units units;
    units.electric = true;
    EXPECT_EQ(units.economyName(), "mi/kWh");
    units.system = Units::Metric;
    EXPECT_EQ(units.economyName(), "kWh/100 km");
    EXPECT_EQ(units.volumeName(), "kWh");
}

TEST(Energy, ABrokenSettingsFileIsNamedAndTheCarTakenAsFuel) {
    ScratchFolder folder;
    writeElectricCar(folder, "energy = \"kWh\"\n[due]\nG = 12\n");
    const CliResult result = runCli({"summary"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("US gal"), std::string::npos);
    EXPECT_NE(result.err.find("rpt1.toml line 3:"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("the vehicle is taken to run on fuel"), std::string::npos) << result.err;
}

TEST(Energy, AnElectricCarsKwhAreWrittenAsGiven) {
    ScratchFolder folder;
    writeElectricCar(folder, "energy = \"kWh\"\n");
    // Metric: the odometer is km, the 45 kWh stay 45 (as litres they would be 11.888 gallons).
    const CliResult added = runCli({"add", "gas", "--date", "2024-06-01", "--odometer", "3000", "--gallons", "45",
                                    "--cost", "18", "--units", "metric"});
    ASSERT_EQ(added.status, 0) << added.err << added.text;
    const std::string log = folder.readFile("LEAF.GAS");
    ASSERT_EQ(log.size(), 4u * 128);
    EXPECT_EQ(log.substr(3 * 128 + 13, 16), "  1864.1  45.000");
    // So does an edit's.
    const CliResult edited = runCli({"edit", "gas", "--record", "4", "--gallons", "46.5", "--units", "metric"});
    ASSERT_EQ(edited.status, 0) << edited.err << edited.text;
    EXPECT_EQ(folder.readFile("LEAF.GAS").substr(3 * 128 + 21, 8), "  46.500");
}

TEST(Energy, AFleetOfBothEnergiesHasNoFigureOfItsFuel) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder.path() / "leaf");
    std::filesystem::create_directories(folder.path() / "ford");
    const auto write = [&](const std::string& dir, const std::string& name, const std::string& settings) {
        folder.writeFile(dir + "/VEHICLE.CTL", controlRecord(name));
        folder.writeFile(dir + "/" + name + ".GAS", RecordBuilder::file({
            RecordBuilder::gas({.date = "04-24-24", .odometer = "1000"}),
            RecordBuilder::gas({.date = "05-08-24", .odometer = "1310", .gallons = "52.4", .cost = "20.96"}),
        }));
        folder.writeFile(dir + "/" + name + ".MNT", "");
        if (!settings.empty()) folder.writeFile(dir + "/rpt1.toml", settings);
    };
    write("leaf", "LEAF", "energy = \"kWh\"\n");
    write("ford", "FORD", "");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"summary", "-C", "leaf", "ford"}, {"chart", "economy", "-C", "leaf", "ford", "-o", "e.svg"}}) {
        SCOPED_TRACE(args[0]);
        const CliResult result = runCli(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("FORD runs on fuel and LEAF on electricity"), std::string::npos) << result.err;
    }
    // A chart of money and distance alone adds no fuel.
    EXPECT_EQ(runCli({"chart", "costs", "-C", "leaf", "ford", "-o", "c.svg"}).status, 0);
}
