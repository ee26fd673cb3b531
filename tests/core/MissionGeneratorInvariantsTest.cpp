/*
 * These tests run the whole generator over a grid of option sets and seeds and check only what has
 * to hold whatever the random draws were. For each run a fresh model, choice table, random source
 * and generator are wired together, then test::GenerateThenWrite fills the model and writes it to
 * the scratch game folder that all runs share. ExpectMissionHangsTogether then walks the finished
 * model, with a context string that names the options and the seed of a failing run.
 */
#include "core/ChoiceTable.h"
#include "core/MissionGenerator.h"
#include "core/MissionModel.h"
#include "core/RandomSource.h"
#include "tests/core/MissionGeneratorTestKit.h"
#include "tests/support/RecordingPrompts.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace tiefensang {
namespace {

// Every name that a record uses resolves, and no list goes past its last free entry.
void ExpectMissionHangsTogether(const MissionModel& model, const std::string& context) {
    // All names are gathered before any reference is looked up, so a record may name one that
    // stands later in its list.
    std::set<std::string> groups;
    std::set<std::string> units;
    std::set<std::string> locations;
    for (const GroupRecord& g : model.Groups) {
        // The second member of what insert returns is false when the name was already in the set,
        // so this fails on duplicates.
        EXPECT_TRUE(groups.insert(g.Name).second) << context << ": group " << g.Name << " twice";
    }
    for (const UnitRecord& u : model.Units) {
        EXPECT_TRUE(units.insert(u.Name).second) << context << ": unit " << u.Name << " twice";
    }
    for (const LocationRecord& l : model.Locations) {
        EXPECT_TRUE(locations.insert(l.Name).second) << context << ": location " << l.Name << " twice";
    }
    for (const GroupRecord& g : model.Groups) {
        EXPECT_TRUE(locations.count(g.Location)) << context << ": " << g.Name << " at " << g.Location;
        // An empty Division marks a group that belongs to no other, so it is not looked up.
        if (!g.Division.empty()) {
            EXPECT_TRUE(groups.count(g.Division)) << context << ": " << g.Name << " in " << g.Division;
        }
    }
    for (const UnitRecord& u : model.Units) {
        EXPECT_TRUE(groups.count(u.Group)) << context << ": " << u.Name << " of " << u.Group;
        EXPECT_TRUE(locations.count(u.Location)) << context << ": " << u.Name << " at " << u.Location;
        EXPECT_FALSE(u.Class.empty()) << context << ": " << u.Name;
    }
    for (const OrderRecord& o : model.Orders) {
        EXPECT_TRUE(groups.count(o.Group)) << context << ": order for " << o.Group;
        if (o.Type == "Waypoint") {
            EXPECT_TRUE(locations.count(o.Data1)) << context << ": waypoint " << o.Data1;
        }
        if (o.Type == "Formation") {
            // Data2 of a formation order is the lead ship's index in model.Units, as text: "3"
            // means Units[3]. Text that is no number makes stoul throw, which also fails the test.
            const std::size_t lead = std::stoul(o.Data2);
            // This check is fatal because the next two index with the value. It leaves only this
            // helper, so the remaining checks of the run are skipped while the caller goes on.
            ASSERT_LT(lead, model.Units.Count()) << context;
            EXPECT_EQ(model.Units[lead].Group, o.Group) << context;
            EXPECT_TRUE(model.Units[lead].Lead) << context;
        }
    }
    for (const ObjectiveRecord& o : model.Objectives) {
        EXPECT_EQ(o.Type, "Reach") << context;
        EXPECT_TRUE(locations.count(o.Data1)) << context << ": objective " << o.Data1;
    }
    // The limits are inclusive: a list filled to exactly its limit still passes. The radio list
    // must hold exactly one message.
    EXPECT_LE(model.Units.Count(), 500u) << context;
    EXPECT_LE(model.Groups.Count(), 100u) << context;
    EXPECT_LE(model.Locations.Count(), 1000u) << context;
    EXPECT_LE(model.Orders.Count(), 500u) << context;
    EXPECT_LE(model.Objectives.Count(), 500u) << context;
    EXPECT_EQ(model.RadioMessages.Count(), 1u) << context;
}

TEST(MissionGeneratorInvariants, EveryRunHangsTogetherWithinTheLists) {
    struct Options {
        const char* vessels;
        const char* escorts;
        const char* number;
        const char* size;
        bool zigZag;
    };
    const std::vector<Options> optionSets = {
        {"Random", "Random", "Medium", "Medium", false}, {"Merchants", "Large", "Large", "Large", false},
        {"Warships", "Large", "Large", "Large", false},  {"Random", "None", "One", "Small", false},
        {"Merchants", "Small", "One", "Large", false},   {"Random", "Random", "Large", "Large", true},
        {"Merchants", "Large", "Large", "Large", true},  {"Merchants", "Medium", "One", "Small", true},
    };
    test::ScratchGame game;
    for (const Options& options : optionSets) {
        // Eight option sets with twelve seeds each give 96 runs.
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            MissionModel model;
            model.Header.FileName = "Invariants";
            model.Header.GamePath = game.Path();
            const ChoiceTable choices = test::Choices({{"Enemy vessels", options.vessels},
                                                       {"Escorts", options.escorts},
                                                       {"Number of groups", options.number},
                                                       {"Size of groups", options.size},
                                                       {"Scope", "Huge"}});
            MersenneRandomSource random(seed);
            test::RecordingPrompts prompts;
            MissionGenerator generator(model, choices, random, prompts);
            // Zig-zag is a setting of the generator, not of the choice table, so it has to be set
            // before the run starts.
            if (options.zigZag) {
                generator.SetZigZag({true, 0.05, 0.5});
            }
            const std::string context = std::string(options.vessels) + "/" + options.escorts + "/" +
                                        options.number + "/" + options.size + (options.zigZag ? "/zig" : "") +
                                        " seed " + std::to_string(seed);
            // The result speaks for the generation alone; GenerateThenWrite returns true whatever
            // the write report says.
            ASSERT_TRUE(test::GenerateThenWrite(generator, model, prompts, game.Path())) << context;
            // Fatal, because back() on an empty log would be undefined.
            ASSERT_FALSE(prompts.Log.empty());
            EXPECT_EQ(prompts.Log.back(), "Status: Mission generated.") << context;
            ExpectMissionHangsTogether(model, context);
        }
    }
}

} // namespace
} // namespace tiefensang
