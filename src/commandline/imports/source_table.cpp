/*
 * Gathers the descriptors defined in the separate source files into one list, which the lookup by
 * name and the text of --source's values both walk.
 */
#include "imports/source_table.h"

// The table's rows: each defined in its own NAME_source.cpp.
namespace ImportSourceRows {
extern const Import::ImportSource rpt1, lubelogger, fuelly, fuelio, drivvo, acar, spritmonitor;
}  // namespace ImportSourceRows

const std::vector<const Import::ImportSource*>& Import::ImportSources::all() {
    // Order matters: Import::choose settles a full tie for the earlier entry. A new source needs a
    // line here and in the extern declaration above.
    static const std::vector<const ImportSource*> sources{
        &ImportSourceRows::rpt1,
        &ImportSourceRows::lubelogger,
        &ImportSourceRows::fuelly,
        &ImportSourceRows::fuelio,
        &ImportSourceRows::drivvo,
        &ImportSourceRows::acar,
        &ImportSourceRows::spritmonitor,
    };
    return sources;
}

const Import::ImportSource* Import::ImportSources::named(std::string_view name) {
    for (const ImportSource* source : all())
        if (source->name == name) return source;
    return nullptr;
}

std::string Import::ImportSources::names(std::string_view separator) {
    std::string out = "auto";
    for (const ImportSource* source : all()) {
        out += separator;
        out += source->name;
    }
    return out;
}
