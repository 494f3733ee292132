#pragma once
// The headless backend: draws nothing, needs no draw list, counts frames.
#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
public:
    std::string_view name() const override { return "null"; }
    bool needsDrawList() const override { return false; }
    void Render(const DrawList&) override { ++m_Frames; }
    long long framesRendered() const { return m_Frames; }

private:
    long long m_Frames = 0;
};

} // namespace engine
