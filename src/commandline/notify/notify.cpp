/*
 * Fetches the notification module once per process: the outcome, a module or the reason there is
 * none, sits in static variables, so later calls repeat the first answer without trying again.
 */
#include "notify/notify.h"

#include "platform/modules.h"

NotifyModule* NotifyModule::get(std::string& problem) {
    static std::string why;
    static NotifyModule* const module = [] () -> NotifyModule* {
        const Modules::Loaded loaded = Modules::load("notify", "rpt1_notify_module");
        if (!loaded.entry) {
            why = loaded.problem;
            return nullptr;
        }
        using Entry = NotifyModule* (*)(int);
        NotifyModule* found = reinterpret_cast<Entry>(loaded.entry)(Interface);
        if (!found) why = Modules::notOurs("notify", loaded.path);
        return found;
    }();
    if (!module) problem = why;
    return module;
}
