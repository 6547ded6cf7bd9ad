#pragma once
// The click every menu button makes (and the menus' other sounds), played only while the sound
// service is up.
#include "audio/AudioController.h"
#include "core/MenuScreens.h"

namespace vk::MenuSounds {

inline void Play(const char* sound) {
    if (AudioController::IsQuitting()) return;
    if (AudioController* audio = AudioController::instance()) audio->Play(sound);
}

inline void PlayButton() {
    Play("snd_button");
}

// A button for a screen of a folder above: clicks and opens it, or does nothing without one.
inline void OpenScreen(MenuScreen screen) {
    if (!MenuScreens::Has(screen)) return;
    PlayButton();
    MenuScreens::Open(screen);
}

}  // namespace vk::MenuSounds
