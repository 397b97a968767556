#pragma once
#include <memory>
#include <vector>

#include "tests/support/ShippedContentRoot.h"
#include "tests/support/WaveTown.h"

namespace engine {
class AnimatorControllerData;
}
namespace game {
class BuildingWeaponAttackManager;
class Projectile;
}  // namespace game

namespace benchsupport {

// The heavy wave on the town-sized fixture (tests/support/WaveTown.h): the
// wave manager spawns `enemies` raiders (three of them bosses) at eight
// points 45 m out, which march on the centre tower, while `villagers`
// villagers with agents and animators shelter and wander round it, and
// `towers` defence towers shoot the shipped arrow (its trail and damage
// numbers included) from pooled copies. The towers stand on two rings (18 m
// and 30 m out) on the building layer, built as the tower kit builds them: a
// body that fights the enemy layer and turns to face its target, a turret
// with the attack manager and a tilting head, a bow with one arrow point;
// each defends 9 m round it (a level-2 tower's radius of 18). Enemies take ten arrows to fall, so the town stays
// full while the towers shoot; buildings never fall.
class DefendedTown {
public:
    struct Options {
        int enemies = 300;
        int villagers = 200;
        int towers = 30;
    };

    explicit DefendedTown(const Options& options);
    ~DefendedTown();

    // The wave starts now; it spawns over the next frames.
    void StartWave();
    void Frame() { town.rt.Frame(testing_game::WaveTown::kFrame); }
    void Run(float seconds) { town.Run(seconds); }

    int AliveEnemies() const { return town.AliveWaveEnemies(); }
    int SpawnedEnemies() const;
    int Villagers() const;
    // Arrows out of their pool now, and living enemies an arrow has hurt.
    int ArrowsInFlight() const;
    int HurtEnemies() const;

private:
    void AddVillager(int index);
    void AddTower(int index, int count);
    void AddPools();

    // Quiet from the first object on: the town's set-up logs its meshes.
    struct QuietConsole {
        QuietConsole();
    };

    testsupport::ShippedContentRoot _content;
    QuietConsole _quiet;
    std::unique_ptr<engine::AnimatorControllerData> _controller;

public:
    testing_game::WaveTown town;

private:
    std::vector<game::BuildingWeaponAttackManager*> _towers;
    game::Projectile* _arrow = nullptr;
};

}  // namespace benchsupport
