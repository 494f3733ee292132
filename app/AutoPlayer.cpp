#include "app/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/character/Bullet.h"
#include "game/character/BulletGenerator.h"
#include "game/character/BulletShooter.h"
#include "game/character/NeoPlayer.h"
#include "game/character/TankUnit.h"
#include "game/character/UnitArrangementSystem.h"
#include "game/flow/GameManager.h"
#include "game/meta/WalletManager.h"
#include "game/stage/StageManager.h"
#include "game/stage/levelend/LeSGenerator.h"
#include "game/stage/object/gimmick/DrumGimmick.h"
#include "game/stage/object/gimmick/MoneyDrumRiding.h"
#include "game/stage/object/gimmick/TankDrumRiding.h"
#include "game/stage/object/item/MoneyItem.h"
#include "game/stage/object/panel/DistancePanel.h"
#include "game/stage/object/panel/FireRatePanel.h"
#include "game/stage/object/panel/TankPanel.h"
#include "game/stage/object/panel/TriplePanel.h"
#include "game/ui/UIResult.h"
#include "game/ui/UIShop.h"
#include "game/ui/UITitle.h"

namespace convoy::app {

namespace {

using State = GameManager::GameState;

// How the player plays, in one place.
struct Play {
    // A thumb's sideways speed: pixels of a default-width screen the finger moves per frame at most.
    static constexpr float kMaxDragPixels = 24.0f;
    // The finger stays this far inside the screen; at the edge it lets go and grips again.
    static constexpr float kEdgePixels = 8.0f;
    // Where the finger holds during play, as a share of the screen height from the top.
    static constexpr float kHoldHeight = 0.72f;
    // Positions across the road that are weighed each frame.
    static constexpr int kCandidates = 41;
    // How far ahead the course is read; beyond the longest gun range.
    static constexpr float kLookAhead = 64.0f;
    // Objects within this distance along the road form one row.
    static constexpr float kRowGap = 1.0f;
    // The nearest row counts fully, the ones behind it less: the squad can still move later.
    static constexpr std::array<float, 4> kRowWeights{1.0f, 0.12f, 0.04f, 0.01f};
    static constexpr float kLaterRowCap = 300.0f;

    static constexpr float kLoseLastTank = 100000.0f;
    static constexpr float kLoseTank = 1500.0f;
    // Behind the goal every drum pays money and the last crash clears the stage anyway.
    static constexpr float kLevelEndCrash = 30.0f;
    static constexpr float kLevelEndBreak = 40.0f;
    static constexpr float kPerKindStep = 120.0f;
    static constexpr float kMoney = 5.0f;
    static constexpr float kMoveCost = 3.0f;
    static constexpr float kChangeCost = 2.0f;
    // Bullets must line up inside the drum's edge to count.
    static constexpr float kAimShare = 0.85f;
    // Of the shots of each further tank lined up on a drum, the share counted on: bullets of
    // tanks side by side arrive together, and a drum takes them one at a time, so some fly through.
    static constexpr float kCrowdHitShare = 0.6f;
    // Room kept from what a tank must not touch, and inside a gate's posts.
    static constexpr float kMargin = 0.1f;
};

float Clamp(float v, float lo, float hi) {
    return std::max(lo, std::min(hi, v));
}

bool Overlaps(float a0, float a1, float b0, float b1) {
    return a0 < b1 && b0 < a1;
}

// Union of the hit areas' boxes across the road and along it; false without a collider.
template <class Areas> bool AreaSpan(const Areas& areas, float& x0, float& x1, float& z0, float& z1) {
    bool any = false;
    for (const auto& area : areas) {
        const HitArea* a = area.Get();
        engine::Collider* c = a ? a->Collider() : nullptr;
        if (!c) continue;
        const engine::Bounds b = c->bounds();
        if (!any) {
            x0 = b.min().x, x1 = b.max().x, z0 = b.min().z, z1 = b.max().z;
        } else {
            x0 = std::min(x0, b.min().x), x1 = std::max(x1, b.max().x);
            z0 = std::min(z0, b.min().z), z1 = std::max(z1, b.max().z);
        }
        any = true;
    }
    return any;
}

// The engine's screen point of a UI rectangle's centre.
bool ScreenCentre(const engine::RectTransform& rect, engine::Vector2& centre) {
    const auto corners = rect.GetWorldCorners();
    engine::Vector3 sum;
    for (const auto& c : corners)
        sum = sum + c;
    engine::Vector3 world = sum * 0.25f;
    const engine::Canvas* canvas = rect.GetComponentInParent<engine::Canvas>();
    if (canvas) canvas = canvas->rootCanvas();
    if (canvas && canvas->renderMode() != engine::RenderMode::ScreenSpaceOverlay) {
        const engine::Camera* camera = canvas->worldCamera();
        if (!camera) camera = engine::Camera::main();
        if (!camera) return false;
        world = camera->WorldToScreenPoint(world);
    }
    centre = {world.x, world.y};
    return std::isfinite(centre.x) && std::isfinite(centre.y);
}

bool IsUnder(const engine::SceneObject* object, const engine::SceneObject& root) {
    for (const engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (&t->sceneObject() == &root) return true;
    return false;
}

FingerEvent Event(FingerEvent::Type type, float x, float y) {
    FingerEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    return e;
}

} // namespace

AutoPlayer::AutoPlayer(bool takeWorseGates)
    : AutoPlayer(PlayerModel{takeWorseGates ? PlayerModel::Kind::Worse : PlayerModel::Kind::Best, 0}) {}

AutoPlayer::AutoPlayer(const PlayerModel& model, std::uint64_t seed) : m_Model(model), m_RandomState(seed) {}

bool AutoPlayer::TapPoint(engine::Button* button, engine::Vector2& topLeft) {
    if (!button || !button->sceneObject().activeInHierarchy() || !button->IsInteractable()) return false;
    const auto* rect = button->sceneObject().GetComponent<engine::RectTransform>();
    engine::Vector2 centre;
    if (!rect || !ScreenCentre(*rect, centre)) return false;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (centre.x < 0 || centre.y < 0 || centre.x > w || centre.y > h) return false;
    // Only what a touch there would really reach: the button itself, not something over it.
    engine::EventSystem::RaycastAll(centre, m_Hits);
    if (m_Hits.empty() || !IsUnder(m_Hits.front().object.Get(), button->sceneObject())) return false;
    topLeft = {centre.x, h - centre.y};
    return true;
}

bool AutoPlayer::ShopTapPoint(GameManager& game, engine::Vector2& topLeft) {
    const WalletManager* wallet = WalletManager::Instance();
    UITitle* title = game.m_UiTitle.Get();
    const UIShop* shop = title ? title->sceneObject().GetComponentInChildren<UIShop>() : nullptr;
    if (!wallet || !shop || !shop->IsOpen()) return false;
    UIShopCard* cheapest = nullptr;
    int cheapestPrice = 0;
    for (const auto& ref : shop->Cards()) {
        UIShopCard* card = ref.Get();
        if (!card || !wallet->CanBuy(card->Upgrade())) continue;
        const int price = wallet->PriceOfNext(card->Upgrade());
        if (!cheapest || price < cheapestPrice) cheapest = card, cheapestPrice = price;
    }
    return cheapest && TapPoint(cheapest->Button(), topLeft);
}

void AutoPlayer::Decide(std::vector<FingerEvent>& out) {
    GameManager* game = GameManager::Instance();
    if (game != m_Game.Get()) {
        // A new scene: a new level from its title on.
        if (m_FingerDown) out.push_back(Event(FingerEvent::Type::Up, m_FingerX, m_FingerY));
        m_FingerDown = false;
        m_Regrip = false;
        m_Game = game;
        m_Phase = Phase::WaitTitle;
        m_RowChoices.clear();
        m_SeenHead = m_SeenCount = 0;
        m_WanderLeft = 0;
        m_ShoppedThisTitle = false;
    }
    if (!game) return;
    const State state = game->CurrentState();

    switch (m_Phase) {
    case Phase::WaitTitle: {
        UITitle* title = game->m_UiTitle.Get();
        if (state != State::TitleWait || !title || title->IsClicked() || title->IsWaiting()) break;
        if (m_Shopping && !m_ShoppedThisTitle) {
            m_ShoppedThisTitle = true;
            if (ShopTapPoint(*game, m_TapAt)) {
                out.push_back(Event(FingerEvent::Type::Down, m_TapAt.x, m_TapAt.y));
                m_Phase = Phase::ShopDown;
                break;
            }
        }
        if (TapPoint(title->Button(), m_TapAt)) {
            out.push_back(Event(FingerEvent::Type::Down, m_TapAt.x, m_TapAt.y));
            m_Phase = Phase::TitleDown;
        }
        break;
    }
    case Phase::ShopDown:
        out.push_back(Event(FingerEvent::Type::Up, m_TapAt.x, m_TapAt.y));
        m_Phase = Phase::WaitTitle;
        break;
    case Phase::TitleDown:
        out.push_back(Event(FingerEvent::Type::Up, m_TapAt.x, m_TapAt.y));
        m_Phase = Phase::WaitPlay;
        break;
    case Phase::WaitPlay: {
        StageManager* stage = game->m_Stage.Get();
        if (state == State::GameWait && stage && stage->IsUpdateActive()) {
            m_FingerX = static_cast<float>(engine::Screen::width()) * 0.5f;
            m_FingerY = static_cast<float>(engine::Screen::height()) * Play::kHoldHeight;
            out.push_back(Event(FingerEvent::Type::Down, m_FingerX, m_FingerY));
            m_FingerDown = true;
            m_LastTarget = stage->m_NeoPlayer ? stage->m_NeoPlayer->transform().position().x : 0.0f;
            m_Phase = Phase::Playing;
        }
        break;
    }
    case Phase::Playing:
        if (state != State::GameWait) {
            if (m_FingerDown) out.push_back(Event(FingerEvent::Type::Up, m_FingerX, m_FingerY));
            m_FingerDown = false;
            m_Regrip = false;
            m_Phase = Phase::WaitResult;
            break;
        }
        Steer(*game, out);
        break;
    case Phase::WaitResult: {
        UIResult* result = game->m_UiResult.Get();
        if (state != State::ResultWait || !result) break;
        engine::Button* win = result->UiWin() ? result->UiWin()->Button() : nullptr;
        engine::Button* lose = result->UiLose() ? result->UiLose()->Button() : nullptr;
        for (engine::Button* button : {win, lose}) {
            if (TapPoint(button, m_TapAt)) {
                out.push_back(Event(FingerEvent::Type::Down, m_TapAt.x, m_TapAt.y));
                m_Phase = Phase::ResultDown;
                break;
            }
        }
        break;
    }
    case Phase::ResultDown:
        out.push_back(Event(FingerEvent::Type::Up, m_TapAt.x, m_TapAt.y));
        m_Phase = Phase::Done;
        break;
    case Phase::Done:
        break;
    }
}

void AutoPlayer::Steer(GameManager& game, std::vector<FingerEvent>& out) {
    StageManager* stage = game.m_Stage.Get();
    NeoPlayer* squad = stage ? stage->m_NeoPlayer.Get() : nullptr;
    const float w = static_cast<float>(engine::Screen::width());
    if (m_Regrip) {
        m_Regrip = false;
        out.push_back(Event(FingerEvent::Type::Down, m_FingerX, m_FingerY));
        m_FingerDown = true;
        return;
    }
    if (m_Model.kind == PlayerModel::Kind::Lazy) return;
    if (m_Model.kind == PlayerModel::Kind::Lane) {
        // One drag at a thumb's speed, then the finger holds wherever the squad ends up.
        const float scale = NeoPlayer::DragScale();
        const float goal = Clamp(w * 0.5f + m_Model.value / scale, Play::kEdgePixels, w - Play::kEdgePixels);
        const float maxDrag = Play::kMaxDragPixels / scale;
        const float next = Clamp(goal, m_FingerX - maxDrag, m_FingerX + maxDrag);
        if (next != m_FingerX) {
            m_FingerX = next;
            out.push_back(Event(FingerEvent::Type::Move, m_FingerX, m_FingerY));
        }
        return;
    }
    if (!stage || !squad || !Gather(*stage, *squad)) return;
    float target = 0;
    if (ModelTarget(target)) DragToward(*squad, target, out);
}

float AutoPlayer::BestTarget() {
    m_DrumMemos.resize(m_Drums.size());
    for (std::size_t i = 0; i < m_Drums.size(); ++i) {
        Drum& d = m_Drums[i];
        m_DrumMemos[i].used = 0;
        d.memo = &m_DrumMemos[i];
        // Where across the squad's root could stand and have a tank touch it, widened well
        // beyond any rounding of the test itself: outside, no candidate needs the test.
        d.crashLo = std::numeric_limits<float>::max();
        d.crashHi = -d.crashLo;
        for (const Tank& t : m_Tanks) {
            const float reach = t.halfW + Play::kMargin;
            d.crashLo = std::min(d.crashLo, d.x - d.halfW - reach - t.ox);
            d.crashHi = std::max(d.crashHi, d.x + d.halfW + reach - t.ox);
        }
        const float slack = 1e-3f * (1.0f + std::fabs(d.x) + d.halfW + std::fabs(m_MinX) + std::fabs(m_MaxX));
        d.crashLo -= slack;
        d.crashHi += slack;
    }
    // The best position across the road; ties keep the squad where it is.
    float best = Clamp(m_SquadX, m_MinX, m_MaxX);
    float bestCost = Cost(best);
    const auto consider = [&](float x) {
        const float c = Cost(x);
        if (c < bestCost - 1e-3f) best = x, bestCost = c;
    };
    consider(Clamp(m_LastTarget, m_MinX, m_MaxX));
    for (int i = 0; i < Play::kCandidates; ++i)
        consider(m_MinX +
                 (m_MaxX - m_MinX) * static_cast<float>(i) / static_cast<float>(Play::kCandidates - 1));
    m_LastTarget = best;
    return best;
}

bool AutoPlayer::ModelTarget(float& target) {
    float dt = engine::Time::deltaTime();
    if (dt <= 0) dt = 1.0f / 60.0f;
    switch (m_Model.kind) {
    case PlayerModel::Kind::Random:
        m_WanderLeft -= dt;
        if (m_WanderLeft <= 0) {
            m_WanderLeft += m_Model.value;
            if (m_WanderLeft <= 0) m_WanderLeft = m_Model.value;
            m_WanderTarget = m_MinX + (m_MaxX - m_MinX) * NextRandom();
        }
        target = m_WanderTarget;
        return true;
    case PlayerModel::Kind::Lag: {
        // What it decided on the frame `delay` frames ago is what it steers for now; until
        // then it has seen nothing and keeps still.
        const std::size_t delay = static_cast<std::size_t>(std::lround(m_Model.value / dt));
        if (m_Seen.size() != delay + 1) {
            m_Seen.assign(delay + 1, 0.0f);
            m_SeenHead = m_SeenCount = 0;
        }
        m_Seen[(m_SeenHead + m_SeenCount) % m_Seen.size()] = BestTarget();
        if (m_SeenCount < m_Seen.size()) ++m_SeenCount;
        if (m_SeenCount < m_Seen.size()) return false;
        target = m_Seen[m_SeenHead];
        m_SeenHead = (m_SeenHead + 1) % m_Seen.size();
        --m_SeenCount;
        return true;
    }
    default:
        target = BestTarget();
        return true;
    }
}

void AutoPlayer::DragToward(const NeoPlayer& squad, float best, std::vector<FingerEvent>& out) {
    const float w = static_cast<float>(engine::Screen::width());
    const PlayerParam& param = squad.Param();
    float dt = engine::Time::deltaTime();
    if (dt <= 0) dt = 1.0f / 60.0f;
    const float unitsPerPixel =
        param.LeftAndRightMoveSpeed() * param.LeftAndRightMoveSpeedMag() * dt * NeoPlayer::DragScale();
    if (unitsPerPixel <= 0) return;
    const float dx = best - m_SquadX;
    const float maxDrag = Play::kMaxDragPixels / NeoPlayer::DragScale();
    const float pixels = Clamp(dx / unitsPerPixel, -maxDrag, maxDrag);
    const float wanted = m_FingerX + pixels;
    const float next = Clamp(wanted, Play::kEdgePixels, w - Play::kEdgePixels);
    if (next != wanted && std::fabs(next - m_FingerX) < std::fabs(pixels) * 0.5f && std::fabs(dx) > 0.3f) {
        // Out of screen on this side: let go and grip again on the other.
        out.push_back(Event(FingerEvent::Type::Up, m_FingerX, m_FingerY));
        m_FingerDown = false;
        m_Regrip = true;
        m_FingerX = dx > 0 ? w * 0.2f : w * 0.8f;
        return;
    }
    if (next != m_FingerX) {
        m_FingerX = next;
        out.push_back(Event(FingerEvent::Type::Move, m_FingerX, m_FingerY));
    }
}

bool AutoPlayer::TakesWorseGate(float z) {
    switch (m_Model.kind) {
    case PlayerModel::Kind::Worse:
        return true;
    case PlayerModel::Kind::Gates: {
        // The gates of one row stand at one z: the coin is thrown once for the row.
        for (const auto& [rowZ, worse] : m_RowChoices)
            if (std::fabs(rowZ - z) < Play::kRowGap) return worse;
        const bool worse = NextRandom() >= m_Model.value;
        m_RowChoices.emplace_back(z, worse);
        return worse;
    }
    default:
        return false;
    }
}

float AutoPlayer::NextRandom() {
    // splitmix64: small, and the same on every platform.
    std::uint64_t z = (m_RandomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

int AutoPlayer::RowOf(float zNear, float zFar, bool decides) {
    for (std::size_t i = 0; i < m_Rows.size(); ++i) {
        RowZ& r = m_Rows[i];
        if (zNear <= r.zFar + Play::kRowGap && zFar >= r.zNear - Play::kRowGap) {
            r.zNear = std::min(r.zNear, zNear);
            r.zFar = std::max(r.zFar, zFar);
            r.decides = r.decides || decides;
            return static_cast<int>(i);
        }
    }
    m_Rows.push_back({zNear, zFar, decides});
    return static_cast<int>(m_Rows.size()) - 1;
}

bool AutoPlayer::Gather(StageManager& stage, NeoPlayer& squad) {
    const LaneManager* lanes = stage.LaneManager();
    if (!lanes) return false;
    const engine::Vector3 root = squad.transform().position();
    m_SquadX = root.x;
    m_SquadZ = root.z;
    const PlayerParam& param = squad.Param();
    m_Speed = param.ForwardMoveSpeed() * param.ForwardMoveSpeedMag();
    m_BulletSpeed = param.FireSpeed();
    m_TankCount = squad.TankCount();
    m_Kind =
        static_cast<int>(squad.CharacterType() != GameDefine::CharacterType{} ? squad.CharacterType()
                                                                              : squad.m_InitCharacterType);
    float dt = engine::Time::deltaTime();
    if (dt <= 0) dt = 1.0f / 60.0f;

    m_Tanks.clear();
    const TankUnit* lead = nullptr;
    for (const auto& ref : squad.m_TankUnitList) {
        const TankUnit* unit = ref.Get();
        if (!unit || !unit->IsActive() || !unit->sceneObject().activeInHierarchy()) continue;
        if (!lead) lead = unit;
        const engine::Vector3 p = unit->transform().position();
        const engine::Vector3 size = unit->Size();
        Tank t;
        t.ox = p.x - root.x;
        t.oz = p.z - root.z;
        t.halfW = size.x * 0.5f;
        t.halfL = size.z * 0.5f;
        // The gun fires on the first frame that finds the interval reached, and that frame's
        // time is dropped: the real interval is one frame longer, in whole frames.
        const float rate = unit->GetFireRate();
        t.interval = (std::ceil(rate / dt - 1e-3f) + 1.0f) * dt;
        t.firstShot = t.interval;
        if (const BulletShooter* gun = unit->m_BulletShooter.Get()) {
            t.firstShot =
                (std::max(0.0f, std::ceil((gun->Rate() - gun->TimeCount()) / dt - 1e-3f)) + 1.0f) * dt;
            if (const BulletShooter::DirectionData* pattern = gun->CurrentDirectionData()) {
                for (const engine::Vector3& d : pattern->DirectionList()) {
                    if (t.directions >= static_cast<int>(t.slopes.size()) || d.z <= 0.01f) continue;
                    const float slope = d.x / d.z;
                    t.slopes[static_cast<std::size_t>(t.directions)] = slope;
                    t.paths[static_cast<std::size_t>(t.directions++)] = std::sqrt(1.0f + slope * slope);
                }
            }
        }
        t.range = unit->GetFireDistance();
        t.power = unit->CurrentData() ? unit->CurrentData()->BulletAttackPower : 0;
        m_Tanks.push_back(t);
    }
    if (m_Tanks.empty()) return false;

    float h = 0;
    if (const UnitArrangementSystem* formation = squad.m_UnitArrangementSystem.Get())
        h = formation->Width() * 0.5f;
    m_MinX = lanes->LeftEdge() + h;
    m_MaxX = lanes->RightEdge() - h;
    if (m_MinX > m_MaxX) m_MaxX = m_MinX;

    float rearZ = std::numeric_limits<float>::max(), frontZ = -rearZ;
    for (const Tank& t : m_Tanks) {
        rearZ = std::min(rearZ, root.z + t.oz - t.halfL);
        frontZ = std::max(frontZ, root.z + t.oz + t.halfL);
    }
    const float horizon = frontZ + Play::kLookAhead;
    const bool tanksLeft = m_TankCount < static_cast<int>(squad.m_TankUnitList.size());

    // Bullets already flying forward still count against the drums in their way.
    m_Shots.clear();
    if (const BulletGenerator* generator = BulletGenerator::Instance()) {
        for (const BulletGenerator::BulletData& data : generator->m_BulletDataList) {
            const BulletGenerator::Pool* pool = generator->FindPool(data.m_Type);
            if (!pool) continue;
            for (const Bullet* bullet : pool->ActiveList()) {
                if (!bullet || !bullet->IsDrumAttackPossible() || bullet->Direction().z <= 0.01f) continue;
                const engine::Vector3 p = bullet->transform().position();
                Shot shot;
                shot.x = p.x;
                shot.z = p.z;
                shot.slope = bullet->Direction().x / bullet->Direction().z;
                shot.reach = (bullet->Distance() - bullet->CurrentDistance()) * bullet->Direction().z;
                shot.power = bullet->DrumAttackPower();
                m_Shots.push_back(shot);
            }
        }
    }

    m_Drums.clear();
    m_Gates.clear();
    m_Pickups.clear();
    m_Rows.clear();

    const auto addDrum = [&](const DrumGimmick& drum, bool levelEnd) {
        if (drum.IsBroken() || !drum.sceneObject().activeInHierarchy()) return;
        Drum d;
        float x0 = 0, x1 = 0;
        if (!AreaSpan(drum.m_HitAreaList, x0, x1, d.zNear, d.zFar)) return;
        if (d.zFar < rearZ || d.zNear > horizon) return;
        d.x = (x0 + x1) * 0.5f;
        d.halfW = (x1 - x0) * 0.5f;
        d.count = drum.Value();
        d.levelEnd = levelEnd;
        // The same from every position across: reckoned once here instead of for each candidate.
        if (d.count > 0 && m_Speed > 0) {
            for (const Shot& s : m_Shots) {
                const float ahead = d.zNear - s.z;
                if (ahead < 0 || ahead > s.reach) continue;
                if (std::fabs(s.x + s.slope * ahead - d.x) <= d.halfW * Play::kAimShare)
                    d.flying += static_cast<float>(s.power);
            }
        }
        if (levelEnd) {
            d.riderGain = Play::kLevelEndBreak;
        } else if (const auto* tank = dynamic_cast<const TankDrumRiding*>(drum.RidingObject())) {
            d.riderGain = Play::kPerKindStep *
                          static_cast<float>(static_cast<int>(tank->ChangeCharacterType()) - m_Kind);
        } else if (dynamic_cast<const MoneyDrumRiding*>(drum.RidingObject())) {
            d.riderGain = Play::kMoney;
        }
        d.row = RowOf(d.zNear, d.zFar, true);
        m_Drums.push_back(d);
    };

    const float lastPanelZ = stage.LastPassingPanelPosZ().z;
    for (const auto& ref : stage.CreateStageObjectList()) {
        const StageObjectBase* object = ref.Get();
        if (!object || !object->IsActive()) continue;
        if (const auto* drum = dynamic_cast<const DrumGimmick*>(object)) {
            addDrum(*drum, false);
            // A rider set free by a broken drum lies on the road until a tank drives over it.
            const DrumRiding* rider = drum->RidingObject();
            if (drum->IsBroken() && rider && rider->sceneObject().activeInHierarchy() && rider->m_HitArea &&
                rider->m_HitArea->IsActive()) {
                Pickup p;
                float z0 = 0, z1 = 0;
                if (!AreaSpan(std::array<engine::Ref<HitArea>, 1>{rider->m_HitArea}, p.a, p.b, z0, z1))
                    continue;
                if (z1 < rearZ || z0 > horizon) continue;
                if (const auto* tank = dynamic_cast<const TankDrumRiding*>(rider))
                    p.gain = Play::kPerKindStep *
                             static_cast<float>(static_cast<int>(tank->ChangeCharacterType()) - m_Kind);
                else
                    p.gain = Play::kMoney;
                p.row = RowOf(z0, z1, false);
                m_Pickups.push_back(p);
            }
        } else if (const auto* panel = dynamic_cast<const Panel*>(object)) {
            // A panel at or behind the last one taken is refused by every tank.
            const float z = panel->transform().position().z;
            if (panel->IsHit() || z <= lastPanelZ || !panel->m_LeftObj || !panel->m_RightObj) continue;
            Gate g;
            float z0 = 0, z1 = 0;
            if (!AreaSpan(std::array<engine::Ref<HitArea>, 1>{panel->m_HitArea}, g.areaA, g.areaB, z0, z1))
                continue;
            if (z1 < rearZ || z0 > horizon) continue;
            g.postL = panel->m_LeftObj->position().x;
            g.postR = panel->m_RightObj->position().x;
            if (lead) {
                const CharacterDataTable::Data* row = lead->CurrentData();
                if (const auto* fire = dynamic_cast<const FireRatePanel*>(panel)) {
                    const float amount = fire->RateValue();
                    const float delta = fire->OpeType() == NumberPanel::OperatorType::Plus    ? -amount
                                        : fire->OpeType() == NumberPanel::OperatorType::Minus ? amount
                                                                                              : 0.0f;
                    const float now = lead->GetFireRate();
                    const float then = row ? Clamp(now + delta, row->MinFireRate, row->MaxFireRate) : now;
                    if (now > 0 && then > 0) g.gain = 100.0f * (now / then - 1.0f);
                } else if (const auto* distance = dynamic_cast<const DistancePanel*>(panel)) {
                    const float amount = distance->DistanceValue();
                    const float delta = distance->OpeType() == NumberPanel::OperatorType::Plus    ? amount
                                        : distance->OpeType() == NumberPanel::OperatorType::Minus ? -amount
                                                                                                  : 0.0f;
                    const float now = lead->GetFireDistance();
                    const float then =
                        row ? Clamp(now + delta, row->MinFireDistance, row->MaxFireDistance) : now;
                    if (now > 0) g.gain = 60.0f * (then / now - 1.0f);
                } else if (const auto* triple = dynamic_cast<const TriplePanel*>(panel)) {
                    const int index = triple->Value() == 0 ? 1 : triple->DirectionDataIndex();
                    g.gain = index != 0 && index != lead->GetDirectionDataIndex() ? 45.0f : 0.0f;
                } else if (dynamic_cast<const TankPanel*>(panel)) {
                    g.gain = tanksLeft ? 90.0f + 60.0f / static_cast<float>(std::max(1, m_TankCount)) : 0.0f;
                }
            }
            if (TakesWorseGate(z)) g.gain = -g.gain;
            g.row = RowOf(z0, z1, true);
            m_Gates.push_back(g);
        } else if (const auto* item = dynamic_cast<const MoneyItem*>(object)) {
            if (!item->sceneObject().activeInHierarchy()) continue;
            Pickup p;
            float z0 = 0, z1 = 0;
            if (!AreaSpan(item->m_HitAreaList, p.a, p.b, z0, z1)) continue;
            if (z1 < rearZ || z0 > horizon) continue;
            p.gain = Play::kMoney;
            p.row = RowOf(z0, z1, false);
            m_Pickups.push_back(p);
        }
    }
    if (const LeSGenerator* levelEnd = stage.m_LeSGenerator.Get(); levelEnd && levelEnd->IsActive()) {
        for (const auto& ref : levelEnd->CreateDrumGimmickList())
            if (const DrumGimmick* drum = ref.Get()) addDrum(*drum, true);
        if (const DrumGimmick* barrier = levelEnd->EndBarrier()) addDrum(*barrier, true);
    }

    // Rows of gates and drums, nearest first, get the most say. Things to pick up count fully
    // before the nearest of those rows, and little after it.
    float nearest = std::numeric_limits<float>::max();
    for (const RowZ& r : m_Rows)
        if (r.decides) nearest = std::min(nearest, r.zNear);
    m_RowRank.assign(m_Rows.size(), 0);
    m_RowWeight.assign(m_Rows.size(), 0.0f);
    for (std::size_t i = 0; i < m_Rows.size(); ++i) {
        if (!m_Rows[i].decides) {
            m_RowRank[i] = m_Rows[i].zNear <= nearest ? 0 : 1;
            m_RowWeight[i] = m_Rows[i].zNear <= nearest ? 1.0f : Play::kRowWeights[1];
            continue;
        }
        int rank = 0;
        for (std::size_t j = 0; j < m_Rows.size(); ++j) {
            if (!m_Rows[j].decides) continue;
            if (m_Rows[j].zNear < m_Rows[i].zNear || (m_Rows[j].zNear == m_Rows[i].zNear && j < i)) ++rank;
        }
        m_RowRank[i] = rank;
        m_RowWeight[i] = rank < static_cast<int>(Play::kRowWeights.size()) ? Play::kRowWeights[rank] : 0.0f;
    }
    return true;
}

float AutoPlayer::DrumCost(const Drum& drum, float x, std::uint32_t& lost) const {
    if (drum.memo && (x < drum.crashLo || x > drum.crashHi)) return 0.0f; // no tank reaches it
    // Which tanks would drive into it from here, and how soon the first of them would.
    int crashing = 0;
    std::uint32_t mask = 0;
    float tCrash = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < m_Tanks.size(); ++i) {
        const Tank& t = m_Tanks[i];
        const float tx = x + t.ox;
        const float reach = t.halfW + Play::kMargin;
        if (!Overlaps(tx - reach, tx + reach, drum.x - drum.halfW, drum.x + drum.halfW)) continue;
        ++crashing;
        mask |= std::uint32_t{1} << (i % 32);
        const float gap = drum.zNear - (m_SquadZ + t.oz + t.halfL);
        tCrash = std::min(tCrash, m_Speed > 0 ? gap / m_Speed : 0.0f);
    }
    if (crashing == 0) return 0.0f;

    // What the guns take off before then: the shots on their way, then every bullet of the
    // coming volleys whose path crosses it within range, in whole volleys.
    const bool guns = drum.count > 0 && tCrash > 0 && m_Speed > 0;
    // Which bullets of the coming volleys cross it: with the tanks that crash, all the rest of
    // the reckoning depends on. Positions across that give the same two sets share one result.
    std::uint64_t aims = 0;
    int bit = 0;
    if (guns) {
        for (const Tank& t : m_Tanks) {
            if (t.interval <= 0) continue;
            const float gap = drum.zNear - (m_SquadZ + t.oz + t.halfL);
            for (int k = 0; k < t.directions; ++k, ++bit) {
                const float slope = t.slopes[static_cast<std::size_t>(k)];
                // Where this bullet crosses the drum's front, fired from here at distance `gap`.
                if (std::fabs(x + t.ox + slope * gap - drum.x) <= drum.halfW * Play::kAimShare)
                    aims |= std::uint64_t{1} << (bit % 64);
            }
        }
    }
    const bool memo = drum.memo && m_Tanks.size() <= 32 && bit <= 64;
    if (memo) {
        for (int i = 0; i < drum.memo->used; ++i) {
            const DrumMemo::Entry& e = drum.memo->entries[static_cast<std::size_t>(i)];
            if (e.crashMask == mask && e.aims == aims) {
                lost |= e.lost;
                return e.cost;
            }
        }
    }
    std::uint32_t lostHere = 0;
    const float cost = DrumCostOf(drum, x, guns, tCrash, crashing, mask, lostHere);
    lost |= lostHere;
    if (memo && drum.memo->used < static_cast<int>(drum.memo->entries.size()))
        drum.memo->entries[static_cast<std::size_t>(drum.memo->used++)] = {mask, aims, lostHere, cost};
    return cost;
}

float AutoPlayer::DrumCostOf(const Drum& drum, float x, bool guns, float tCrash, int crashing,
                             std::uint32_t mask, std::uint32_t& lost) const {
    float flying = 0, streams = 0, most = 0;
    if (guns) {
        flying = drum.flying;
        for (const Tank& t : m_Tanks) {
            if (t.interval <= 0) continue;
            const float gap = drum.zNear - (m_SquadZ + t.oz + t.halfL);
            for (int k = 0; k < t.directions; ++k) {
                const float slope = t.slopes[static_cast<std::size_t>(k)];
                if (std::fabs(x + t.ox + slope * gap - drum.x) > drum.halfW * Play::kAimShare) continue;
                const float path = t.paths[static_cast<std::size_t>(k)];
                // A shot at time s reaches the drum if the drum is then within range, and must
                // arrive before the first tank does.
                const float start = std::max(0.0f, (gap - t.range / path) / m_Speed);
                float end = tCrash;
                if (m_BulletSpeed > m_Speed)
                    end = (tCrash - gap * path / m_BulletSpeed) / (1.0f - m_Speed * path / m_BulletSpeed);
                if (end < t.firstShot || end <= start) continue;
                const float first = std::max(0.0f, std::ceil((start - t.firstShot) / t.interval));
                const float volleys = std::floor((end - t.firstShot) / t.interval) - first + 1.0f;
                if (volleys <= 0) continue;
                const float shots = volleys * static_cast<float>(t.power);
                streams += shots;
                most = std::max(most, shots);
            }
        }
    }
    // Bullets of several guns arrive together, and a drum takes them one at a time.
    const float damage = flying + most + (streams - most) * Play::kCrowdHitShare;
    const float count = static_cast<float>(drum.count);
    if (drum.count > 0 && damage >= count) return -drum.riderGain;
    if (!drum.levelEnd) lost |= mask;
    // Short of breaking it, the closer the guns come the better the bet: the count may fall
    // faster than reckoned.
    const float shortfall = drum.count > 0 ? std::min(1.0f, (count - damage) / count) : 1.0f;
    const float loss = drum.levelEnd             ? Play::kLevelEndCrash * static_cast<float>(crashing)
                       : crashing >= m_TankCount ? Play::kLoseLastTank
                                                 : Play::kLoseTank * static_cast<float>(crashing);
    return loss * (0.5f + 0.5f * shortfall);
}

float AutoPlayer::GateRowGain(int row, float x) const {
    // The first tanks to reach the row decide which gate it is: front rank first, then the
    // next rank if the front one drives past every gate.
    constexpr float kRank = 0.05f;
    float previous = std::numeric_limits<float>::max();
    for (;;) {
        float front = -std::numeric_limits<float>::max();
        for (const Tank& t : m_Tanks)
            if (t.oz + t.halfL < previous - kRank) front = std::max(front, t.oz + t.halfL);
        if (front == -std::numeric_limits<float>::max()) return 0.0f;
        // Tanks of one rank arrive together: the worst gate any of them touches is what counts.
        bool touched = false;
        float worst = std::numeric_limits<float>::max();
        for (const Tank& t : m_Tanks) {
            if (std::fabs(t.oz + t.halfL - front) > kRank) continue;
            const float tx = x + t.ox;
            for (const Gate& g : m_Gates) {
                const float reach = t.halfW + Play::kMargin;
                if (g.row != row || !Overlaps(tx - reach, tx + reach, g.areaA, g.areaB)) continue;
                touched = true;
                // Touched outside the posts, the gate is used up for nothing.
                const bool inside = tx >= g.postL + Play::kMargin && tx <= g.postR - Play::kMargin;
                worst = std::min(worst, inside ? g.gain : 0.0f);
            }
        }
        if (touched) return worst;
        previous = front;
    }
}

float AutoPlayer::Cost(float x) const {
    float cost = Play::kMoveCost * std::fabs(x - m_SquadX) + Play::kChangeCost * std::fabs(x - m_LastTarget);
    // Tanks lost in the nearest row, whichever drums take them: all of them ends the run.
    std::uint32_t lostNearest = 0;
    for (const Drum& d : m_Drums) {
        const float weight = m_RowWeight[d.row];
        std::uint32_t lost = 0;
        const float c = DrumCost(d, x, lost);
        if (m_RowRank[d.row] == 0) {
            lostNearest |= lost;
            cost += c;
        } else {
            // Later rows only lean the choice: the squad can still move before it gets there.
            cost += std::clamp(c, -Play::kLaterRowCap, Play::kLaterRowCap) * weight;
        }
    }
    if (m_TankCount > 0 && std::popcount(lostNearest) >= m_TankCount) cost += Play::kLoseLastTank;
    for (std::size_t row = 0; row < m_Rows.size(); ++row) {
        bool hasGate = false;
        for (const Gate& g : m_Gates)
            hasGate = hasGate || g.row == static_cast<int>(row);
        if (hasGate) cost -= GateRowGain(static_cast<int>(row), x) * m_RowWeight[row];
    }
    for (const Pickup& p : m_Pickups) {
        for (const Tank& t : m_Tanks) {
            const float tx = x + t.ox;
            if (Overlaps(tx - t.halfW, tx + t.halfW, p.a, p.b)) {
                cost -= p.gain * m_RowWeight[p.row];
                break;
            }
        }
    }
    return cost;
}

} // namespace convoy::app
