#pragma once
// A GL 3.3 core context with no window and no display: EGL on Mesa's surfaceless platform,
// drawing into a framebuffer object of its own. How headless runs and tests render.
#include <memory>
#include <string>

namespace engine::gl {

class OffscreenContext {
public:
    enum class Api { DesktopCore33, Es30 };
    // Null with `error` set when there is no EGL device or no such context to be had. The
    // new context is current.
    static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string& error,
                                                    Api api = Api::DesktopCore33);
    void MakeCurrent() const;
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // (Re)allocates the framebuffer's storage when the size changes.
    void Resize(int width, int height);
    // Ends a frame as a swap would: hands its commands to the driver and waits until the frame
    // before it is done. Without it nothing retires, and the driver keeps the buffers of every
    // frame drawn so far.
    void EndFrame();
    unsigned framebuffer() const { return m_Framebuffer; }
    int width() const { return m_Width; }
    int height() const { return m_Height; }
    // e.g. "4.5 (Core Profile) Mesa 22.3.6 / llvmpipe"
    const std::string& description() const { return m_Description; }

private:
    OffscreenContext() = default;
    void* m_Display = nullptr;
    void* m_Context = nullptr;
    bool m_Es = false;
    unsigned m_Framebuffer = 0;
    unsigned m_Color = 0;
    unsigned m_Depth = 0;
    int m_Width = 0;
    int m_Height = 0;
    std::string m_Description;
    // The fence behind the last frame handed over, waited for at the end of the next one.
    void* m_PreviousFrame = nullptr;
};

} // namespace engine::gl
