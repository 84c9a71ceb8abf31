#pragma once
// Game-wide constants: the board size, the economy of a battle, the starter army and the names
// of the novice-guide events. Plain values only; nothing here changes at run time. The board's
// wall-kick tables join these when the board is built.

namespace rg {

struct Defines {
    Defines() = delete;

    // The board: rows counted from the bottom, columns from the left.
    static constexpr int RowCount = 18;
    static constexpr int ColCount = 10;

    // Wall kicks a turning piece tries when it does not fit where it turned: one row per
    // orientation turned INTO (0 ... 3), five (columns right, rows up) offsets tried in order
    // from where the piece's root stood. The I piece has its own table.
    static constexpr int wallKickDataI[4][5][2] = {
        {{0, 0}, {-1, 0}, {2, 0}, {-1, 2}, {2, -1}},
        {{0, 0}, {-2, 0}, {1, 0}, {-2, -1}, {1, 2}},
        {{0, 0}, {1, 0}, {-2, 0}, {1, -2}, {-2, 1}},
        {{0, 0}, {2, 0}, {-1, 0}, {2, 1}, {-1, -2}},
    };
    static constexpr int wallKickData[4][5][2] = {
        {{0, 0}, {-1, 0}, {-1, 1}, {0, -2}, {-1, -2}},
        {{0, 0}, {1, 0}, {1, -1}, {0, 2}, {1, 2}},
        {{0, 0}, {1, 0}, {1, 1}, {0, -2}, {1, -2}},
        {{0, 0}, {-1, 0}, {-1, -1}, {0, 2}, {-1, 2}},
    };

    // Battle experience for every block a row clear destroys.
    // Army cards that can be on stage at once.
    static constexpr int maxOnStageArmyCount = 2;
    static constexpr int baseExp = 15;
    // Extra share of the battle's gold paid when the battle is won.
    static constexpr float goldBonus = 0.3f;
    // Extra share of the player experience paid when the battle is won.
    static constexpr float playerExpBonus = 0.3f;
    // Gold for each point of a killed enemy's maximum hit points.
    static constexpr float healthAmountToGold = 0.05f;

    // The first soldier kind: a new player gets its card at this level and on stage.
    static constexpr int starterArmyCardId = 1001;
    static constexpr int starterArmyLevel = 1;

    // Stamina: the most points held (a new record starts full), and the cost of a battle.
    static constexpr int MaxTiLi = 25;

    // Reward item identifiers; any other identifier is an army card, its amount fragments.
    static constexpr int GoldRewardId = 2001;
    static constexpr int PlayerExpRewardId = 2002;
    static constexpr int TiLiRewardId = 2003;

    // The drop interval of a piece being dropped fast: seconds per row.
    static constexpr float FastDropInterval = 0.01f;

    // Novice-guide events; each text is its own name.
    static constexpr const char* EnterSkilPanel = "EnterSkilPanel";
    static constexpr const char* ClickFirstSkillBtn = "ClickFirstSkillBtn";
    static constexpr const char* ClickSkillDetailBtn = "ClickSkillDetailBtn";
    static constexpr const char* ClickBottomArmyBtn = "ClickBottomArmyBtn";
    static constexpr const char* GuideArmy = "GuideArmy";
    static constexpr const char* moveLeft = "moveLeft";
    static constexpr const char* moveRight = "moveRight";
    static constexpr const char* drop = "drop";
    static constexpr const char* rotate = "rotate";
};

}  // namespace rg
