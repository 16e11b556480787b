/*
 * Registers on a CLI11 command the options that several subcommands have in common, with their
 * help texts and checks. Each function binds an option to a string of the caller's, which CLI11
 * fills while parsing, so that string has to stay alive and in place until then. The checks at the
 * top return an empty text to accept a value and a message to refuse it, and leave the value as
 * typed. The defaults named in the help texts are not set here: an option left out leaves its
 * string alone.
 */
#include "cli/shared_options.h"

#include "logfiles/date_key.h"

namespace {

const CLI::Validator kDate(
    [](std::string& value) -> std::string {
        if (DateText::isValid(value)) return {};
        return "the date field refuses " + value +
               " (MM-DD-YY with a month 01-12 and a day that month has)";
    },
    "");

const CLI::Validator kFileName(
    [](std::string& value) -> std::string {
        if (value.empty()) return "an empty file name; give a file, or - for standard output";
        return {};
    },
    "");

// The limit counts bytes, not characters: a euro sign in UTF-8 takes 3 of the 8.
const CLI::Validator kCurrency(
    [](std::string& value) -> std::string {
        if (value.empty() || value.size() > 8) return "a symbol of 1 to 8 bytes";
        // Without the cast, a signed char would make the bytes of a UTF-8 symbol negative, hence
        // below 32, and the symbol would be refused.
        for (const char ch : value)
            if (static_cast<unsigned char>(ch) < 32 || ch == 127) return "no control characters";
        return {};
    },
    "");

}  // namespace

CLI::Option* SharedOptions::folder(CLI::App& command, std::string& folder) {
    return command.add_option("-C,--folder", folder, "the vehicle's folder (default: the current one)")
        ->type_name("DIR");
}

CLI::Option* SharedOptions::output(CLI::App& command, std::string& output, const std::string& what) {
    return command.add_option("-o,--output", output, what)->check(kFileName)->type_name("FILE");
}

// Each date is checked on its own; the order of the two is not compared here.
void SharedOptions::dateRange(CLI::App& command, std::string& from, std::string& to) {
    command.add_option("--from", from, "the first date kept (default: the log's first)")
        ->check(kDate)
        ->type_name("MM-DD-YY");
    command.add_option("--to", to, "the last date kept (default: the log's last)")
        ->check(kDate)
        ->type_name("MM-DD-YY");
}

CLI::Option* SharedOptions::units(CLI::App& command, std::string& units) {
    return command
        .add_option("--units", units,
                    "us: miles, US gallons, mpg (as stored); uk: miles, imperial gallons; "
                    "metric: km, litres, L/100 km (default: us)")
        ->check(CLI::IsMember({"us", "uk", "metric"}).description(""))
        ->type_name("us|uk|metric");
}

CLI::Option* SharedOptions::currency(CLI::App& command, std::string& currency) {
    return command.add_option("--currency", currency, "the money's symbol in the headings (default: $)")
        ->check(kCurrency)
        ->type_name("SYMBOL");
}

// ignore_case lets A4 through as well, and CLI11 then stores the list's own spelling, a4.
CLI::Option* SharedOptions::paper(CLI::App& command, std::string& paper, const std::string& what) {
    return command
        .add_option("--paper", paper,
                    what + " (default: the system's, from PAPERSIZE or /etc/papersize, else letter)")
        ->check(CLI::IsMember({"letter", "a4"}, CLI::ignore_case).description(""))
        ->type_name("letter|a4");
}

CLI::Option* SharedOptions::format(CLI::App& command, std::string& format,
                                   std::initializer_list<const char*> formats, const std::string& what) {
    std::vector<std::string> names(formats.begin(), formats.end());
    std::string type;
    // The bar goes before each name but the first: text and csv give text|csv.
    for (const std::string& name : names) type += (type.empty() ? "" : "|") + name;
    return command.add_option("--format", format, what)
        ->check(CLI::IsMember(names).description(""))
        ->type_name(type);
}
