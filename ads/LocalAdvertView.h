#pragma once
// The full-screen creative the local ad network shows: a card promoting part of the game, a
// countdown and a close button. An interstitial may be closed once its countdown ends; a rewarded
// advert may be closed at any time but pays only when its countdown has run out. Time is real
// time, so a paused game does not stop the advert.
//
//   view->Begin(LocalAdvertView::Kind::Rewarded, 8.0f, autoClose, card,
//               [] { /* watched to the end */ }, [](bool watched) { /* closed */ });
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class Image;
class Text;

class LocalAdvertView : public Component {
    VK_COMPONENT(LocalAdvertView)
public:
    enum class Kind { Interstitial, Rewarded };
    // A card's picture, an emblem over it (or none), and the string ids of its title and body.
    struct Card {
        std::string picture;
        std::string emblem;
        std::string title;
        std::string body;
    };

    Ref<Text> titleText;
    Ref<Text> bodyText;
    Ref<Text> countdownText;
    Ref<Image> picture;
    Ref<Image> emblem;
    Ref<GameObject> closeButton;

    // Cards the network rotates through.
    static const std::vector<Card>& Cards();

    void Begin(Kind kind, float seconds, bool autoClose, const Card& card, std::function<void()> onWatched,
               std::function<void(bool watched)> onClosed);
    // The close button. Ignored while an interstitial's countdown runs.
    void Close();
    // Forgets the callbacks (the network is going away first).
    void Detach() {
        onWatched_ = nullptr;
        onClosed_ = nullptr;
    }
    bool Closable() const { return kind_ == Kind::Rewarded || finished_; }
    bool Watched() const { return finished_; }
    int SecondsLeft() const { return secondsLeft_; }

    void OnDestroy() override;
    void Reflect(Reflector& r) override;

private:
    Routine Countdown();
    void ShowCountdown();

    Kind kind_ = Kind::Interstitial;
    bool autoClose_ = false;
    bool finished_ = false;
    bool closed_ = false;
    int secondsLeft_ = 0;
    std::function<void()> onWatched_;
    std::function<void(bool)> onClosed_;
};

}  // namespace vk
