#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<AudioListener*>& Listeners() {
    // Never destroyed, so listeners freed at program exit can still leave it.
    static auto* listeners = new std::vector<AudioListener*>;
    return *listeners;
}
} // namespace

AudioListener::AudioListener() { Listeners().push_back(this); }

AudioListener::~AudioListener() { std::erase(Listeners(), this); }

AudioListener* AudioListener::Current() {
    for (AudioListener* l : Listeners())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

} // namespace engine
