/*
 * Gathers a frame's commands and blob shadows into arrays shared by the passes, each of which
 * records index ranges into them. The order is Clear, then for each camera BeginPass, the
 * renderers' additions and EndPass. A pass's ranges stay empty until EndPass sorts its commands
 * and fills them in.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <tuple>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {
// Sprites, texts and other non-mesh kinds go to the transparent range whatever their queue.
bool IsOpaque(const DrawCommand& c) {
    return c.kind == DrawKind::Mesh && c.renderQueue <= RenderQueue::GeometryLast;
}

// Equal keys end up next to each other, which is what instancing needs.
bool OpaqueBefore(const DrawCommand& a, const DrawCommand& b) {
    // The queue leads because it sets the drawing order; the fields after it group equal state.
    // Shader and mesh compare by address, so the order among groups has no meaning. Creation index
    // comes last to settle ties.
    const auto key = [](const DrawCommand& c) {
        return std::make_tuple(c.renderQueue, c.material ? c.material->shader().get() : nullptr,
                               c.material ? c.material->instanceId() : 0u, c.mesh, c.subMesh,
                               c.renderer ? c.renderer->creationIndex() : 0u);
    };
    return key(a) < key(b);
}

// std::sort does not keep the order of equals, so creation index and submesh settle equal depths
// and stop such draws from swapping between frames.
bool TransparentBefore(const DrawCommand& a, const DrawCommand& b) {
    if (a.renderQueue != b.renderQueue) return a.renderQueue < b.renderQueue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.viewDepth != b.viewDepth) return a.viewDepth > b.viewDepth; // far first
    const auto ia = a.renderer ? a.renderer->creationIndex() : 0u;
    const auto ib = b.renderer ? b.renderer->creationIndex() : 0u;
    if (ia != ib) return ia < ib;
    return a.subMesh < b.subMesh;
}
} // namespace

// The span points into the shared array, so adding commands can invalidate it; read it once the
// list is built.
std::span<const DrawCommand> DrawList::Opaque(const CameraPass& pass) const {
    return {m_Commands.data() + pass.opaqueBegin, pass.opaqueEnd - pass.opaqueBegin};
}

std::span<const DrawCommand> DrawList::Transparent(const CameraPass& pass) const {
    return {m_Commands.data() + pass.transparentBegin, pass.transparentEnd - pass.transparentBegin};
}

std::span<const BlobShadowDraw> DrawList::BlobShadows(const CameraPass& pass) const {
    return {m_BlobShadows.data() + pass.blobShadowBegin, pass.blobShadowEnd - pass.blobShadowBegin};
}

void DrawList::Clear(int screenWidth, int screenHeight) {
    m_Passes.clear();
    m_Commands.clear();
    m_BlobShadows.clear();
    m_PassBegin = 0;
    m_PassBlobBegin = 0;
    m_ScreenWidth = screenWidth;
    m_ScreenHeight = screenHeight;
}

void DrawList::BeginPass(const RenderView& view) {
    CameraPass& pass = m_Passes.emplace_back();
    pass.view = view;
    // Starts are kept as indices because growth of the arrays would invalidate iterators.
    m_PassBegin = m_Commands.size();
    m_PassBlobBegin = m_BlobShadows.size();
}

void DrawList::EndPass() {
    if (m_Passes.empty()) return;
    CameraPass& pass = m_Passes.back();
    const auto begin = m_Commands.begin() + static_cast<std::ptrdiff_t>(m_PassBegin);
    // Only this pass's tail is rearranged, leaving earlier ranges intact. If it starts at 10 with
    // three opaque and two other commands, the ranges become 10 to 13 and 13 to 15, ends excluded.
    const auto middle = std::partition(begin, m_Commands.end(), IsOpaque);
    std::sort(begin, middle, OpaqueBefore);
    std::sort(middle, m_Commands.end(), TransparentBefore);
    pass.opaqueBegin = m_PassBegin;
    pass.opaqueEnd = static_cast<std::size_t>(middle - m_Commands.begin());
    pass.transparentBegin = pass.opaqueEnd;
    pass.transparentEnd = m_Commands.size();
    pass.blobShadowBegin = m_PassBlobBegin;
    pass.blobShadowEnd = m_BlobShadows.size();
}

} // namespace engine
