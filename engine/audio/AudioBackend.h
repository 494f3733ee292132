#pragma once
// Where mixed sound goes. The mixer runs on the main thread once a frame and hands the
// backend the stereo frames for the real time that frame took; a device backend queues
// them, the null one drops them. Voices advance the same way whatever the backend, so
// playback state never depends on having a device.
namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Output frames per second.
    virtual int sampleRate() const = 0;
    // False lets the mixer skip rendering and only advance its voices.
    virtual bool needsSamples() const = 0;
    // `frames` interleaved stereo frames (left, right).
    virtual void Submit(const float* stereo, int frames) = 0;
};

} // namespace engine
