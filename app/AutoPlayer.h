#pragma once
// The built-in player behind --autoplay. Called once after every frame, it looks at the game
// as a player sees it (screens, the course ahead, the squad) and appends the finger events
// for the next frame: it taps the title once it can be tapped, holds the finger through the
// level while dragging sideways, lifts at the end and taps the result button once it shows.
//
// Steering: every frame each reachable squad position across the road is scored against what
// lies ahead, nearest row first. A row of gates scores the gate the squad's front tanks would
// drive through (tank, triple, plus gates good; minus gates bad; a gate the squad cannot gain
// from is worth nothing). A drum costs every tank that would hit it unless the squad's bullets,
// from that position and with its present guns, wear it down before the first tank arrives;
// losing the last tank costs most. A drum it can break pays out its rider: a better tank kind
// is sought, a worse one shunned. Loose riders and money are picked up when nothing else
// matters. The finger then moves the squad toward the best position at a thumb's speed.
//
// Other player models (app/players/PlayerModel.h) reuse this player with a handicap: the
// gates it picks, a delay on what it sees, or no steering of its own at all.
//
// Nothing here reads a clock, and the models that draw random numbers draw them from their
// own generator seeded from --seed, so a run replays exactly.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/FingerEvent.h"
#include "app/players/PlayerModel.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace convoy {
class GameManager;
class NeoPlayer;
class StageManager;
} // namespace convoy

namespace engine {
class Button;
}

namespace convoy::app {

class AutoPlayer {
public:
    AutoPlayer() = default;
    // A player who drives through the worse gate of every row on purpose (and steers as
    // well as ever otherwise): the stage data is meant to let such a player lose.
    explicit AutoPlayer(bool takeWorseGates);
    explicit AutoPlayer(const PlayerModel& model, std::uint64_t seed = 1);

    // On the title, before the tap that starts a level, buy the cheapest upgrade the wallet
    // can pay for (one a level), as a player who saves up for the next cheapest thing would.
    void SetShopping(bool shopping) { m_Shopping = shopping; }
    bool IsShopping() const { return m_Shopping; }

    void Decide(std::vector<FingerEvent>& out);

private:
    enum class Phase { WaitTitle, ShopDown, TitleDown, WaitPlay, Playing, WaitResult, ResultDown, Done };

    // The squad's live tanks relative to the squad root, with their guns.
    struct Tank {
        float ox = 0, oz = 0;       // offset from the squad root
        float halfW = 0, halfL = 0; // half the footprint across and along
        float interval = 0;         // seconds between volleys as the gun really fires
        float firstShot = 0;        // seconds until its next volley
        float range = 0;
        int power = 0;
        // Sideways travel per unit forward of each bullet of a volley, and the length of path
        // flown per unit forward.
        std::array<float, 5> slopes{};
        std::array<float, 5> paths{};
        int directions = 0;
    };
    // A bullet on its way.
    struct Shot {
        float x = 0, z = 0;
        float slope = 0;
        float reach = 0; // forward distance it still flies
        int power = 0;
    };
    // One frame's results of a drum's cost, by the tanks that crash and the bullets that aim.
    struct DrumMemo {
        struct Entry {
            std::uint32_t crashMask = 0;
            std::uint64_t aims = 0;
            std::uint32_t lost = 0;
            float cost = 0;
        };
        std::array<Entry, 8> entries{};
        int used = 0;
    };
    struct Drum {
        float x = 0, halfW = 0;
        float zNear = 0, zFar = 0;
        int count = 0;
        float riderGain = 0; // what breaking it and driving over the rider is worth
        float flying = 0;    // the power of the shots on their way that hit it
        DrumMemo* memo = nullptr;
        float crashLo = 0, crashHi = 0; // no tank touches it from outside these root positions
        bool levelEnd = false;
        int row = 0;
    };
    struct Gate {
        float areaA = 0, areaB = 0; // the contact area across
        float postL = 0, postR = 0; // a tank counts only between the posts
        float gain = 0;
        int row = 0;
    };
    struct Pickup {
        float a = 0, b = 0;
        float gain = 0;
        int row = 0;
    };
    struct RowZ {
        float zNear = 0;
        float zFar = 0;
        bool decides = false; // holds gates or drums, not only things to pick up
    };

    void Steer(GameManager& game, std::vector<FingerEvent>& out);
    // The best position across the road for the squad's root.
    float BestTarget();
    // What the model steers for this frame, or false when it leaves the finger where it is.
    bool ModelTarget(float& target);
    // Moves the finger a thumb's step toward putting the squad at `target`.
    void DragToward(const NeoPlayer& squad, float target, std::vector<FingerEvent>& out);
    // Whether the model takes the worse gate of the row at `z`, drawn once per row.
    bool TakesWorseGate(float z);
    float NextRandom(); // in [0, 1)
    bool Gather(StageManager& stage, NeoPlayer& squad);
    float Cost(float x) const;
    // What the drum costs from x; `lost` gains the tanks it would take.
    float DrumCost(const Drum& drum, float x, std::uint32_t& lost) const;
    // The reckoning itself, once the crashing tanks are known.
    float DrumCostOf(const Drum& drum, float x, bool guns, float tCrash, int crashing, std::uint32_t mask,
                     std::uint32_t& lost) const;
    float GateRowGain(int row, float x) const;
    int RowOf(float zNear, float zFar, bool decides);

    // A tap point (top-left pixels) on a button that a touch there would reach; false while
    // the button is hidden, locked or covered.
    bool TapPoint(engine::Button* button, engine::Vector2& topLeft);
    // The tap point of the cheapest card the wallet can pay for; false when there is none.
    bool ShopTapPoint(GameManager& game, engine::Vector2& topLeft);

    PlayerModel m_Model;
    std::uint64_t m_RandomState = 0;
    // The gates:P model's draw for each row of gates met this level, by the row's z.
    std::vector<std::pair<float, bool>> m_RowChoices;
    // The lag:S model's targets of the last frames, oldest first from m_SeenHead.
    std::vector<float> m_Seen;
    std::size_t m_SeenHead = 0, m_SeenCount = 0;
    // The random:S model's present target and the seconds until it picks another.
    float m_WanderTarget = 0, m_WanderLeft = 0;
    bool m_Shopping = false;
    bool m_ShoppedThisTitle = false;
    Phase m_Phase = Phase::WaitTitle;
    engine::Ref<GameManager> m_Game;
    engine::Vector2 m_TapAt;
    bool m_FingerDown = false;
    float m_FingerX = 0, m_FingerY = 0;
    // A re-grip: the finger was lifted at a screen edge and goes down again next frame.
    bool m_Regrip = false;
    float m_LastTarget = 0;

    // This frame's picture of the course, reused from frame to frame.
    std::vector<Tank> m_Tanks;
    std::vector<Shot> m_Shots;
    std::vector<Drum> m_Drums;
    std::vector<DrumMemo> m_DrumMemos;
    std::vector<Gate> m_Gates;
    std::vector<Pickup> m_Pickups;
    std::vector<RowZ> m_Rows;
    std::vector<int> m_RowRank;
    std::vector<float> m_RowWeight;
    std::vector<engine::RaycastResult> m_Hits;
    float m_SquadX = 0, m_SquadZ = 0;
    float m_MinX = 0, m_MaxX = 0;
    float m_Speed = 0, m_BulletSpeed = 0;
    int m_TankCount = 0;
    int m_Kind = 0;
};

} // namespace convoy::app
