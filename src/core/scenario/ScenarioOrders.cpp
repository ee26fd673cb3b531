/*
 * Turns the orders of one group into numbered lines of the scenario text. WriteGroupOrders walks
 * the model's whole order list as it is stored, picks the entries that carry the group's name and
 * hands them to WriteOrder, which chooses the line by the order's type text. The lines go to the
 * output that the context shares, so they land wherever the caller has got to in the text. A
 * waypoint at an unknown location ends the walk with false; the other messages let it go on.
 */
#include "core/Prompts.h"
#include "core/TextFormat.h"
#include "core/scenario/ScenarioBlocks.h"

#include <utility>

namespace tiefensang::scenario {

namespace {

// The setting as the order record holds it, then the word for the Speed line. The match is exact,
// so "full" would not find "Full".
constexpr std::pair<std::string_view, std::string_view> kTelegraphSpeeds[] = {
    {"One third", "ONE_THIRD"}, {"Two thirds", "TWO_THIRDS"}, {"Standard", "STANDARD"},
    {"Full", "FULL"},           {"Flank", "FLANK"},
};

// The line of one order, or its message; false after the message of a stop.
bool WriteOrder(ScenarioContext& context, const GroupRecord& group, const OrderRecord& order) {
    ScenarioOutput& out = context.out;
    if (order.Type == "Waypoint") {
        // The index is negative when no location has this name. It has to be tested before the
        // cast below, which would turn -1 into a huge index.
        const std::ptrdiff_t found = context.FindLocation(order.Data1);
        if (found < 0) {
            context.prompts.ErrorBox("Group '" + group.Name + "' has waypoint order for invalid location: '" +
                                     order.Data1 + "'");
            return false;
        }
        const LocationRecord& location = context.model.Locations[static_cast<std::size_t>(found)];
        out.NumberedKey("Order", order.Number)
            .Ascii("WayPt2,")
            .Decimal(location.Longitude)
            .Ascii(",")
            .Decimal(location.Latitude)
            .Ascii(",-1,-1")
            .End();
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
        out.NumberedKey("Order", order.Number).Ascii("Speed,TELEGRAPH,").Text(word).Ascii(",-1,-1").End();
    } else if (order.Type == "Speed (exact)") {
        out.NumberedKey("Order", order.Number)
            .Ascii("Speed,EXACT,")
            .Text(BlankTrimmed(order.Data1))
            .Ascii(",-1,-1")
            .End();
    } else if (order.Type == "Formation") {
        if (order.Data1 == "Keep as are") {
            // The number written is one more than the one read from Data2: a 4 there goes out as
            // 5.
            out.NumberedKey("Order", order.Number)
                .Ascii("Formation,Form_As_Are,1000,")
                .Number(NumberText::Shortest(LeadingNumber(order.Data2) + 1.0))
                .Ascii(",-1,-1")
                .End();
        } else if (order.Data1 == "Column") {
            out.NumberedKey("Order", order.Number)
                .Ascii("Formation,COLUMN,")
                .Text(BlankTrimmed(order.Data2))
                .Ascii(",2")
                .End();
        } else if (order.Data1 == "Line abreast") {
            context.prompts.InfoBox("can't do 'line abreast' formation");
        }
    } else if (order.Type == "Rules of engagement") {
        out.NumberedKey("Order", order.Number)
            .Ascii("ROE,")
            .Text(BlankTrimmed(order.Data1))
            .Ascii(",-1,-1")
            .End();
    } else if (order.Type == "Attack") {
        context.prompts.InfoBox("can't do attack");
    } else if (order.Type == "Resupply") {
        context.prompts.InfoBox("can't do resupply ");
    } else if (order.Type == "Loop") {
        out.NumberedKey("Order", order.Number).Ascii("LoopPatrol,1,99,-1,-1").End();
    }
    // A type that no branch knows, or one that only shows a message, writes no line but still
    // counts as done. Since the number comes from the record and not from a counter, such an order
    // leaves a gap: 1, 3 when order 2 is passed over.
    return true;
}

} // namespace

bool WriteGroupOrders(ScenarioContext& context, const GroupRecord& group) {
    for (const OrderRecord& order : context.model.Orders) {
        // The name is compared first, so orders of other groups neither write a line nor raise a
        // message here.
        if (order.Group == group.Name && !WriteOrder(context, group, order)) {
            return false;
        }
    }
    return true;
}

} // namespace tiefensang::scenario
