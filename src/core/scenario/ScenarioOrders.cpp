#include "core/Prompts.h"
#include "core/TextFormat.h"
#include "core/scenario/ScenarioBlocks.h"

#include <utility>

namespace tiefensang::scenario {

namespace {

constexpr std::pair<std::string_view, std::string_view> kTelegraphSpeeds[] = {
    {"One third", "ONE_THIRD"}, {"Two thirds", "TWO_THIRDS"}, {"Standard", "STANDARD"},
    {"Full", "FULL"},           {"Flank", "FLANK"},
};

// The line of one order, or its message; false after the message of a stop.
bool WriteOrder(ScenarioContext& context, const GroupRecord& group, const OrderRecord& order) {
    ScenarioOutput& out = context.out;
    const std::string key = "Order" + order.Number;
    if (order.Type == "Waypoint") {
        const std::ptrdiff_t found = context.FindLocation(order.Data1);
        if (found < 0) {
            context.prompts.ErrorBox("Group '" + group.Name + "' has waypoint order for invalid location: '" +
                                     order.Data1 + "'");
            return false;
        }
        const LocationRecord& location = context.model.Locations[static_cast<std::size_t>(found)];
        out.Key(key, "WayPt2," + FormatDecimal(location.Longitude) + "," + FormatDecimal(location.Latitude) +
                         ",-1,-1");
    } else if (order.Type == "Speed (telegraph)") {
        std::string_view word;
        bool known = false;
        for (const auto& [setting, speedWord] : kTelegraphSpeeds) {
            if (setting == order.Data1) {
                word = speedWord;
                known = true;
            }
        }
        if (!known) {
            context.prompts.ErrorBox("Group '" + group.Name +
                                     "' has telegraph speed order for invalid speed: '" + order.Data1 + "'");
        }
        out.Key(key, "Speed,TELEGRAPH," + std::string(word) + ",-1,-1");
    } else if (order.Type == "Speed (exact)") {
        out.Key(key, "Speed,EXACT," + TrimBlanks(order.Data1) + ",-1,-1");
    } else if (order.Type == "Formation") {
        if (order.Data1 == "Keep as are") {
            out.Key(key, "Formation,Form_As_Are,1000," + FormatShortest(LeadingNumber(order.Data2) + 1.0) +
                             ",-1,-1");
        } else if (order.Data1 == "Column") {
            out.Key(key, "Formation,COLUMN," + TrimBlanks(order.Data2) + ",2");
        } else if (order.Data1 == "Line abreast") {
            context.prompts.InfoBox("can't do 'line abreast' formation");
        }
    } else if (order.Type == "Rules of engagement") {
        out.Key(key, "ROE," + TrimBlanks(order.Data1) + ",-1,-1");
    } else if (order.Type == "Attack") {
        context.prompts.InfoBox("can't do attack");
    } else if (order.Type == "Resupply") {
        context.prompts.InfoBox("can't do resupply ");
    } else if (order.Type == "Loop") {
        out.Key(key, "LoopPatrol,1,99,-1,-1");
    }
    return true;
}

} // namespace

bool WriteGroupOrders(ScenarioContext& context, const GroupRecord& group) {
    for (const OrderRecord& order : context.model.Orders) {
        if (order.Group == group.Name && !WriteOrder(context, group, order)) {
            return false;
        }
    }
    return true;
}

} // namespace tiefensang::scenario
