#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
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
