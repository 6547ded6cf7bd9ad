/*
 * Keeps one table from screen to opening function: Register and Replace write it, Has and Open
 * read it. An entry can exist with an empty function, so both readers check the function as well
 * as the key.
 */
#include "core/MenuScreens.h"

#include <map>

namespace vk {

namespace {
// Function-local, so registrations from static initialisers in any file find it built.
std::map<MenuScreen, MenuScreens::Opener>& Openers() {
    static std::map<MenuScreen, MenuScreens::Opener> openers;
    return openers;
}
}  // namespace

bool MenuScreens::Register(MenuScreen screen, Opener open) {
    Openers()[screen] = std::move(open);
    return true;
}

MenuScreens::Opener MenuScreens::Replace(MenuScreen screen, Opener open) {
    // Indexing creates an empty entry for an unregistered screen, so what comes back is empty and
    // can be put back later.
    Opener previous = std::move(Openers()[screen]);
    Openers()[screen] = std::move(open);
    return previous;
}

bool MenuScreens::Has(MenuScreen screen) {
    auto it = Openers().find(screen);
    return it != Openers().end() && it->second;
}

bool MenuScreens::Open(MenuScreen screen) {
    auto it = Openers().find(screen);
    if (it == Openers().end() || !it->second) return false;
    it->second();
    return true;
}

}  // namespace vk
