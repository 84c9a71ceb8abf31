// rowguard_campaign: one simulated player's campaign on the real game, headless, written as one
// JSON document (see campaign/Campaign.h). tools/campaign.sh runs it for several seeds and both
// skill levels at once and turns the documents into tables and a picture.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "campaign/Campaign.h"
#include "campaign/HeadlessGame.h"
#include "engine/base/Log.h"

namespace {

// The two players the campaign is tuned for: the same placement judgement, but the weaker
// one looks longer, steers more slowly and now and then lands a piece a column off.
rg::BoardBot::Skill SkillNamed(const std::string& name) {
    // Any name but "weak" gets the stronger values; the option's own check lets only the two names
    // through.
    rg::BoardBot::Skill skill;
    if (name == "weak") {
        skill.commandsPerSecond = 5.0f;
        skill.thinkSeconds = 0.5f;
        skill.mistakeChance = 0.03f;
    } else {
        skill.commandsPerSecond = 6.0f;
        skill.thinkSeconds = 0.35f;
        skill.mistakeChance = 0.0f;
    }
    return skill;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"A simulated player's whole campaign on the real game, headless, as JSON."};
    // The options below write straight into these variables, so each initial value is the default
    // when its option is left out.
    std::uint64_t seed = 1;
    std::string skillName = "strong";
    std::string spend = "loss";
    bool probe = false;
    int lastStage = -1;
    int maxAttempts = 8;
    std::string dataDir, out;
    // Negative means not given. Zero could not serve as the mark, because a mistake chance of 0 is
    // a real choice.
    float mistakes = -1.0f, pace = -1.0f;
    app.add_option("--seed", seed, "the game's seed");
    app.add_option("--skill", skillName, "the player: strong or weak")
        ->check(CLI::IsMember({"strong", "weak"}));
    app.add_option("--mistakes", mistakes,
                   "chance per piece of landing it a column off (overrides the skill's)");
    app.add_option("--pace", pace, "piece commands per second (overrides the skill's)");
    app.add_option("--spend", spend, "when to spend: loss (after a lost battle), always, never")
        ->check(CLI::IsMember({"loss", "always", "never"}));
    bool noRevive = false;
    app.add_flag("--no-revive", noRevive, "turn the revive down (the computer player's own way)");
    app.add_flag("--probe", probe, "play every stage once with no purchase (difficulty at equal purchases)");
    int skillsOwned = 0;
    app.add_option("--skills", skillsOwned, "with --probe: the first N skills bought (gold and levels given)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--last-stage", lastStage, "the last stage to play (default: the last there is)");
    app.add_option("--max-attempts", maxAttempts, "attempts at one stage before giving up");
    app.add_option("--data", dataDir, "authored data from a folder laid out like data/");
    app.add_option("--out", out, "write the JSON here instead of standard output");
    // Returns from main at once on a bad option or on --help, before any game is set up.
    CLI11_PARSE(app, argc, argv);

    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    rg::HeadlessGameSettings gs;
    gs.seed = seed;
    // Left unset when no folder is named, so that an empty string is not taken for a path.
    if (!dataDir.empty()) gs.dataDir = dataDir;
    gs.skill = SkillNamed(skillName);
    gs.takeRevive = !noRevive;
    // These overrides come after the named skill so that they win. With --skill weak, --mistakes 0
    // turns 0.03 into 0, while --pace 0 leaves the skill's 5 commands per second as they are.
    if (mistakes >= 0.0f) gs.skill.mistakeChance = mistakes;
    if (pace > 0.0f) gs.skill.commandsPerSecond = pace;

    rg::CampaignSettings cs;
    cs.spend = spend == "always"  ? rg::SpendMode::Always
               : spend == "never" ? rg::SpendMode::Never
                                  : rg::SpendMode::AfterLoss;
    cs.everyStageOnce = probe;
    cs.skillsOwned = skillsOwned;
    cs.lastStage = lastStage;
    cs.maxAttempts = maxAttempts;

    // Mistakes and pace are taken from the final skill, overrides included, so the document shows
    // what was really played. A probe is written down as "never" whatever --spend said.
    nlohmann::json doc = {{"seed", seed},
                          {"skill", skillName},
                          {"mistakes", gs.skill.mistakeChance},
                          {"pace", gs.skill.commandsPerSecond},
                          {"spend", probe ? "never" : spend},
                          {"probe", probe},
                          {"skills", skillsOwned}};
    // Exit codes: 0 for a finished campaign, 1 when the campaign reported an error, 2 when the
    // game did not start or the output file could not be written.
    int code = 0;
    {
        // The game lives only in this block, so its world is torn down and its temporary save
        // folder removed before the document is written.
        rg::HeadlessGame game(gs);
        std::string error;
        if (!game.Start(error)) {
            doc["error"] = error;
            code = 2;
        } else {
            rg::Campaign campaign(game, cs);
            const rg::CampaignReport report = campaign.Run();
            // Adds the report to the run's settings in the same object; a key found in both would
            // take the report's value.
            doc.update(report.ToJson());
            if (!report.error.empty()) code = 1;
        }
    }
    const std::string text = doc.dump(1);
    if (out.empty()) {
        std::cout << text << "\n";
    } else {
        std::ofstream file(out);
        file << text << "\n";
        // One test covers both cases, since writing to a file that did not open also puts the
        // stream in a failed state. This return takes the place of any earlier code.
        if (!file) {
            std::fprintf(stderr, "rowguard_campaign: %s cannot be written\n", out.c_str());
            return 2;
        }
    }
    // Repeated on standard error so that the reason is seen even when the JSON goes to a file or
    // into another program. The document is written first and holds the same text.
    if (doc.contains("error"))
        std::fprintf(stderr, "rowguard_campaign: %s\n", doc["error"].get<std::string>().c_str());
    return code;
}
