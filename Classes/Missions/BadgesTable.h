// The five badges earned by score, and the rule by which they are earned: in
// order, never lost, each new one stored in `sfxst` and unlocking the host's
// achievement of the same number.
#pragma once

struct BadgeTier {
    int number;  // 1-5, also the host's achievement number
    const char* name;
    int targetScore;
    const char* titlePicture;
    const char* textPicture;
};

class BadgesTable {
public:
    static constexpr int kBadgeCount = 5;

    // Badge `n` (1-5); null outside that range.
    static const BadgeTier* getTier(int n);
    // The target of badge `n`, or `outOfRange` for n outside 1-5. The
    // game-over screen and the badges popup answer 0 there, the main menu 10000000.
    static int getTargetScore(int n, int outOfRange);

    // Earning rule: up to `passes` times, while fewer than five badges are
    // earned and `score` reaches the next target, earn the next badge (store
    // its number in `sfxst`, unlock its achievement). The game-over screen and
    // the main menu make five passes, the badges popup one. Returns the number
    // of badges earned afterwards.
    static int earnBadges(int score, int passes);
};
