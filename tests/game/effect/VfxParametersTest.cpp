/*
 * Checks that named colour and gradient parameters reach a visual effect through a changer, and
 * that a switcher picks which set of them is applied. Data runs from a parameter set to the
 * changer, which writes to the effect or logs a warning when the effect has no property of that
 * name and kind. The switcher calls the same changer by set index and again on each enable. The
 * last test follows the values on to the colour of the spawned particles.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "game/effect/VfxParametersChanger.h"
#include "game/effect/VfxParametersSwitcher.h"
#include "support/TestWorld.h"

using namespace convoy::Vfx;
using engine::Color;
using engine::Gradient;
using testing_support::TestWorld;

namespace {

// Effect and changer sit on one scene object and are wired by hand. The effect accepts just the
// names declared in SetUp, each with one kind, and the tests for missing and mismatched parameters
// depend on that.
class VfxParametersTest : public ::testing::Test {
protected:
    TestWorld world;
    engine::VisualEffect* effect = nullptr;
    VfxParametersChanger* changer = nullptr;

    void SetUp() override {
        engine::SceneObject& o = engine::SceneObject::Create("level vfx");
        effect = &o.AddComponent<engine::VisualEffect>();
        effect->DeclareVector4("MainColor", {1, 1, 1, 1});
        effect->DeclareVector4("SubColor", {1, 1, 1, 1});
        effect->DeclareGradient("Ramp", Gradient());
        changer = &o.AddComponent<VfxParametersChanger>();
        changer->m_VisualEffect = effect;
    }
    static int Id(const char* name) { return engine::Shader::PropertyToID(name); }
    // Builds a set in memory; it is shared so that the test can compare it with what the changer
    // reports as its data.
    static std::shared_ptr<VfxParametersData> Set(std::vector<Parameter> parameters) {
        auto data = std::make_shared<VfxParametersData>();
        data->m_ParameterList = std::move(parameters);
        return data;
    }
};

} // namespace

TEST_F(VfxParametersTest, AppliesEveryParameterItCanAndWarnsOnceForTheMissingOne) {
    const Gradient ramp = Gradient::Linear(Color(4, 0, 0, 1), Color(0, 0, 1, 1)); // HDR
    // The unknown name stands between two good ones, so the gradient arriving shows that a failed
    // parameter does not end the loop.
    auto data = Set({Parameter("MainColor", ParameterType::Color, Color(2, 0.5f, 0, 1)),
                     Parameter("NoSuchColor", ParameterType::Color, Color::red),
                     Parameter("Ramp", ParameterType::Gradation, Color::white, ramp)});
    changer->Change(data);
    EXPECT_EQ(changer->Data(), data);
    EXPECT_EQ(effect->GetVector4(Id("MainColor")), engine::Vector4(2, 0.5f, 0, 1));
    EXPECT_EQ(effect->GetGradient(Id("Ramp")), ramp);
    ASSERT_EQ(world.log().Entries().size(), 1u);
    EXPECT_EQ(world.log().Entries()[0].level, engine::LogLevel::Warning);
    // The id is looked up at run time, so the expected text is put together here and not written
    // as a literal.
    EXPECT_EQ(world.log().Entries()[0].message,
              "NoSuchColor(" + std::to_string(Id("NoSuchColor")) + ") の色を変更できません。");
    EXPECT_EQ(data->m_ParameterList[1].NameId(), Id("NoSuchColor"));
}

// Both names exist, but as the other kind. The lookup goes by name and kind together, so each
// gives the same warning as a missing name and the old value stays.
TEST_F(VfxParametersTest, AParameterOfTheWrongKindIsNotApplied) {
    Parameter asGradient("MainColor", ParameterType::Gradation);
    Parameter asColor("Ramp", ParameterType::Color, Color::red);
    changer->SetParameter(asGradient);
    changer->SetParameter(asColor);
    EXPECT_TRUE(world.log().Contains("MainColor(" + std::to_string(Id("MainColor")) + ") のグラデーションを変更できません。"));
    EXPECT_TRUE(world.log().Contains("Ramp(" + std::to_string(Id("Ramp")) + ") の色を変更できません。"));
    EXPECT_EQ(effect->GetVector4(Id("MainColor")), engine::Vector4(1, 1, 1, 1));
}

TEST_F(VfxParametersTest, SwitcherAppliesBySetIndexAndOnEveryEnable) {
    engine::SceneObject& o = engine::SceneObject::Create("switcher");
    o.SetActive(false); // wire before it wakes
    auto& switcher = o.AddComponent<VfxParametersSwitcher>();
    switcher.m_Changer = changer;
    switcher.m_DataList = {Set({Parameter("MainColor", ParameterType::Color, Color::red)}),
                           Set({Parameter("MainColor", ParameterType::Color, Color::green)})};
    switcher.m_PlayOnAwake = true;
    // Set 1 is green and not the first in the list, so a switcher that ignored the start index and
    // took set 0 would show red.
    switcher.m_AwakeDataIndex = 1;
    // Activation enables the component within this call; the checks follow without a world step.
    o.SetActive(true);
    EXPECT_EQ(switcher.Index(), 1);
    EXPECT_EQ(effect->GetVector4(Id("MainColor")), engine::Vector4(0, 1, 0, 1));

    switcher.Change(0);
    EXPECT_EQ(effect->GetVector4(Id("MainColor")), engine::Vector4(1, 0, 0, 1));
    // With two sets, -1 and 2 lie just outside the range. Neither the index nor the colour may
    // move, so the index stays on the set last applied.
    for (int bad : {-1, 2}) {
        switcher.Change(bad);
        EXPECT_EQ(switcher.Index(), 0);
    }
    EXPECT_EQ(effect->GetVector4(Id("MainColor")), engine::Vector4(1, 0, 0, 1));

    switcher.SetEnabled(false);
    switcher.SetEnabled(true); // enabling applies the start set again
    EXPECT_EQ(switcher.Index(), 1);
    EXPECT_EQ(effect->GetVector4(Id("MainColor")), engine::Vector4(0, 1, 0, 1));
}

TEST_F(VfxParametersTest, TheEffectColoursItsParticlesFromItsParameters) {
    world.SetFrameDt(0.1f);
    effect->look().colorGradient = "Ramp";
    effect->look().tint = "MainColor";
    // At 0.1 seconds a frame, a rate of 10 gives about one particle a frame, so three steps are
    // enough to have one alive.
    effect->look().spawnRate = 10;
    effect->SetGradient(Id("Ramp"), Gradient::Constant(Color(0.5f, 0.5f, 0.5f, 1)));
    effect->SetVector4(Id("MainColor"), {2, 0, 2, 1});
    EXPECT_FALSE(effect->HasGradient(Id("MainColor")));
    effect->SetGradient(Id("MainColor"), Gradient()); // wrong kind: ignored
    world.Step(3);
    ASSERT_GT(effect->aliveParticleCount(), 0);
    // Ramp times tint, channel by channel: 0.5 * 2 = 1, 0.5 * 0 = 0, 0.5 * 2 = 1, and alpha 1 * 1
    // = 1.
    EXPECT_EQ(effect->particles()[0].color, Color(1, 0, 1, 1));
    effect->Stop();
    // Particles already alive may live on after Stop, so the test gives them up to 30 frames,
    // three seconds, to run out.
    world.StepUntil([&] { return effect->aliveParticleCount() == 0; }, 30);
    EXPECT_EQ(effect->aliveParticleCount(), 0);
}
